#pragma once

#include "dsp/DelayProcessor.h"
#include "dsp/RampGenerator.h"

#include <cstdint>
#include <span>
#include <vector>

namespace voskar::halvix::engine {

// Delay of the centre copy in samples, trunc(rate * 0.00028 + 1) in single precision
// (14 at 48000 Hz): the most by which an ear can be advanced.
float itdBaseDelay(std::int32_t sampleRate);

// Per-ear delay targets in samples. itd > 0 means the left ear leads: its delay becomes
// trunc(base - scale * itd) and the right ear keeps the base delay; a negative itd mirrors
// this on the right ear, trunc(base + scale * itd). scale is (percent - 100) / 100, so
// 100 percent keeps both ears at the base delay and the measured difference stays as it is.
struct EarDelays {
    float left;
    float right;
};
EarDelays itdDelayTargets(float baseDelay, float itd, float scale);

// Rescales the interaural delay measured in the responses: each ear runs through a delay line
// driven by a 1 ms ramp towards its target, the centre copy through the fixed base delay.
class ItdStage final {
public:
    ItdStage(std::int32_t sampleRate, std::uint64_t blockSize);

    void setItd(float itdSamples);
    void setScale(float percent);

    // Real-time safe. Writes the left, right and centre copies of input (all of one length).
    void process(std::span<const float> input, std::span<float> left, std::span<float> right, std::span<float> centre);

    float getBaseDelay() const { return baseDelay_; }

private:
    void retarget();

    vkcl::DelayLine leftLine_;
    vkcl::DelayLine rightLine_;
    vkcl::RampGenerator leftRamp_;
    vkcl::RampGenerator rightRamp_;
    std::vector<float> leftDelays_;
    std::vector<float> rightDelays_;
    float baseDelay_;
    vkcl::DelayProcessor centreDelay_;
    float itd_ = 0.0f;
    float scale_ = 0.0f;
};

} // namespace voskar::halvix::engine
