#pragma once

#include "dsp/RampGenerator.h"

#include <cstdint>
#include <span>
#include <vector>

namespace voskar::halvix::engine {

// A linear gain ramp with its own buffer of one engine block of gain values.
class GainRamp final {
public:
    GainRamp(std::int64_t rampMs, float initialGain, std::int32_t sampleRate, std::uint64_t blockSize);

    // The ramp moves linearly from its current value to the target over its ramp time.
    void setTarget(float gain);

    // Real-time safe. The next numSamples gain values (at most one block).
    std::span<const float> next(std::size_t numSamples);

    // Real-time safe. Multiplies the samples by the next gain values.
    void apply(std::span<float> samples);

private:
    vkcl::RampGenerator ramp_;
    std::vector<float> values_;
};

} // namespace voskar::halvix::engine
