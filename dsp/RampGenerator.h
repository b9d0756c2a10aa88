#pragma once

#include "dsp/ChannelProcessor.h"

#include <chrono>
#include <cstdint>

namespace voskar::vkcl {

// A linear ramp whose output is a gain curve: process() REPLACES the samples with the ramp's
// values, and the caller multiplies them into its signal.
class RampGenerator final : public IInPlaceChannelProcessor {
public:
    // The length is converted here, in single precision (30 ms at 48 kHz gives 1439 samples);
    // a time of 0 ms (or less) makes every new target a jump.
    RampGenerator(const std::chrono::milliseconds& rampTime, float initialValue, std::int32_t sampleRate);

    // Real-time safe. Starts a fresh ramp of the full length from the current value towards the
    // target; a target equal to the current value stops any ramp there.
    void setTarget(float target);

    // Real-time safe. The last sample of a ramp is exactly the target; an idle generator writes its value.
    void process(std::span<float> samples) override;

    std::uint64_t getRampSamples() const { return rampSamples_; }
    // True when no ramp runs: process() then writes getValue() throughout.
    bool isIdle() const { return samplesToGo_ == 0; }
    float getValue() const { return current_; }

private:
    float current_;
    float target_;
    std::uint64_t rampSamples_;
    float increment_ = 0.0f;
    std::uint64_t samplesToGo_ = 0;
};

} // namespace voskar::vkcl
