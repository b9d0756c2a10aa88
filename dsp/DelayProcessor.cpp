#include "dsp/DelayProcessor.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace voskar::vkcl {

namespace {

std::size_t ringLength(std::uint64_t maxDelaySamples)
{
    if (maxDelaySamples >= std::numeric_limits<std::size_t>::max())
        throw std::length_error("delay ring too long");
    return static_cast<std::size_t>(maxDelaySamples) + 1;
}

// Stores x at the write position and returns the sample written `delay` samples earlier
// (delay < ring length); advances the write position.
float delayOne(std::vector<float>& ring, std::uint64_t& writePosition, std::uint64_t delay, float x)
{
    const std::uint64_t length = ring.size();
    ring[writePosition] = x;
    const std::uint64_t readPosition = writePosition >= delay ? writePosition - delay : writePosition + length - delay;
    writePosition = writePosition + 1 == length ? 0 : writePosition + 1;
    return ring[readPosition];
}

// Truncates towards zero and clamps to [0, maxDelay] before converting, so that no value
// (negative, huge or NaN) makes the float-to-integer conversion undefined.
std::uint64_t clampedDelay(float delaySamples, std::uint64_t maxDelaySamples)
{
    if (!(delaySamples >= 1.0f))
        return 0;
    if (static_cast<double>(delaySamples) >= static_cast<double>(maxDelaySamples))
        return maxDelaySamples;
    return static_cast<std::uint64_t>(delaySamples);
}

} // namespace

DelayProcessor::DelayProcessor(std::uint64_t maxDelaySamples, std::uint64_t delaySamples)
    : ring_(ringLength(maxDelaySamples), 0.0f), delay_(std::min(delaySamples, maxDelaySamples))
{
}

void DelayProcessor::setDelay(std::uint64_t delaySamples)
{
    delay_ = std::min<std::uint64_t>(delaySamples, ring_.size() - 1);
}

void DelayProcessor::process(std::span<float> samples)
{
    for (float& sample : samples)
        sample = delayOne(ring_, writePosition_, delay_, sample);
}

DelayLine::DelayLine(std::uint64_t maxDelaySamples) : ring_(ringLength(maxDelaySamples), 0.0f) {}

void DelayLine::process(std::span<float> samples, std::span<const float> delaysSamples)
{
    const std::uint64_t maxDelay = ring_.size() - 1;
    const float fallbackDelay = delaysSamples.empty() ? 0.0f : delaysSamples.back();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float wanted = i < delaysSamples.size() ? delaysSamples[i] : fallbackDelay;
        samples[i] = delayOne(ring_, writePosition_, clampedDelay(wanted, maxDelay), samples[i]);
    }
}

} // namespace voskar::vkcl
