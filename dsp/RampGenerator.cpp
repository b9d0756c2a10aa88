#include "dsp/RampGenerator.h"

#include <algorithm>
#include <limits>

namespace voskar::vkcl {

namespace {

std::uint64_t rampLength(const std::chrono::milliseconds& rampTime, std::int32_t sampleRate)
{
    // The seconds are formed in float on purpose; only then is the product widened to double.
    const float seconds = static_cast<float>(rampTime.count()) / 1000.0f;
    const double samples = static_cast<double>(seconds) * sampleRate;
    // Negative times or rates would make the conversion undefined; they mean "no ramp".
    if (!(samples > 0.0))
        return 0;
    constexpr auto longest = std::numeric_limits<std::uint64_t>::max();
    return samples < static_cast<double>(longest) ? static_cast<std::uint64_t>(samples) : longest;
}

} // namespace

RampGenerator::RampGenerator(const std::chrono::milliseconds& rampTime, float initialValue, std::int32_t sampleRate)
    : current_(initialValue), target_(initialValue), rampSamples_(rampLength(rampTime, sampleRate))
{
}

void RampGenerator::setTarget(float target)
{
    target_ = target;
    if (rampSamples_ == 0) {
        current_ = target;
        samplesToGo_ = 0;
        increment_ = 0.0f;
    } else if (target != current_) { // also true when either is NaN
        samplesToGo_ = rampSamples_;
        increment_ = (target - current_) / static_cast<float>(rampSamples_);
    } else {
        samplesToGo_ = 0;
        increment_ = 0.0f;
    }
}

void RampGenerator::process(std::span<float> samples)
{
    if (samplesToGo_ == 0) {
        std::fill(samples.begin(), samples.end(), current_);
        return;
    }
    for (float& sample : samples) {
        if (samplesToGo_ > 0) {
            --samplesToGo_;
            // Counted back from the target, so the ramp lands on it exactly.
            current_ = target_ - static_cast<float>(samplesToGo_) * increment_;
        }
        sample = current_;
    }
}

} // namespace voskar::vkcl
