#pragma once

#include "dsp/ChannelProcessor.h"

#include <cstdint>

// Detectors that watch a channel without changing it; the owner reads the level once per block.
namespace voskar::vkcl {

// Holds the largest magnitude for holdSamples samples, then takes the current one.
class PeakDetector final : public IInPlaceChannelProcessor {
public:
    explicit PeakDetector(std::uint64_t holdSamples) : holdSamples_(holdSamples) {}

    // Real-time safe.
    void process(std::span<float> samples) override;
    // Linear magnitude.
    float getPeak() const { return peak_; }

private:
    float peak_ = 0.0f;
    std::uint64_t holdSamples_;
    std::uint64_t counter_ = 0;
};

// RMS over consecutive, non-overlapping windows; the value changes once per completed window.
class RmsDetector final : public IInPlaceChannelProcessor {
public:
    explicit RmsDetector(std::uint64_t windowSamples) : windowSamples_(windowSamples) {}

    // Real-time safe.
    void process(std::span<float> samples) override;
    // Linear RMS of the last completed window.
    float getRms() const { return rms_; }

private:
    std::uint64_t windowSamples_;
    std::uint64_t counted_ = 0;
    float sumOfSquares_ = 0.0f;
    float rms_ = 0.0f;
};

} // namespace voskar::vkcl
