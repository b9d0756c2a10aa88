#include "engine/GainRamp.h"

#include "dsp/BlockArithmetic.h"

#include <chrono>

namespace voskar::halvix::engine {

GainRamp::GainRamp(std::int64_t rampMs, float initialGain, std::int32_t sampleRate, std::uint64_t blockSize)
    : ramp_(std::chrono::milliseconds(rampMs), initialGain, sampleRate), values_(blockSize, initialGain)
{
}

void GainRamp::setTarget(float gain)
{
    ramp_.setTarget(gain);
}

std::span<const float> GainRamp::next(std::size_t numSamples)
{
    const std::span<float> values(values_.data(), numSamples);
    ramp_.process(values);
    return values;
}

void GainRamp::apply(std::span<float> samples)
{
    // A settled ramp gives the same products with one value, and with a gain of 1 none at all: most
    // blocks of most ramps (one per strip and late path) are settled.
    if (ramp_.isIdle()) {
        const float gain = ramp_.getValue();
        if (gain != 1.0f)
            vkcl::scaleInPlace(samples, gain);
        return;
    }
    vkcl::multiplyInPlace(samples, next(samples.size()));
}

} // namespace voskar::halvix::engine
