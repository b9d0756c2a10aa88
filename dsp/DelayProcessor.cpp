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

// The same as delayOne on every sample, for one delay over the whole span, as block copies.
// Writing a run into the ring before reading it back gives what the per-sample order gives as
// long as no sample of the run overwrites a slot the run still has to read, that is for runs of
// at most length - delay samples.
void delayBlock(std::vector<float>& ring, std::uint64_t& writePosition, std::uint64_t delay, std::span<float> samples)
{
    const std::size_t length = ring.size();
    const std::size_t longestRun = length - static_cast<std::size_t>(delay);
    while (!samples.empty()) {
        const auto run = samples.first(std::min(longestRun, samples.size()));
        samples = samples.subspan(run.size());
        const auto write = static_cast<std::size_t>(writePosition);
        const std::size_t writeFirst = std::min(run.size(), length - write);
        std::copy_n(run.begin(), writeFirst, ring.begin() + static_cast<std::ptrdiff_t>(write));
        std::copy(run.begin() + static_cast<std::ptrdiff_t>(writeFirst), run.end(), ring.begin());

        const std::size_t read = write >= delay ? write - delay : write + length - delay;
        const std::size_t readFirst = std::min(run.size(), length - read);
        std::copy_n(ring.begin() + static_cast<std::ptrdiff_t>(read), readFirst, run.begin());
        std::copy_n(ring.begin(), run.size() - readFirst, run.begin() + static_cast<std::ptrdiff_t>(readFirst));

        const std::size_t next = write + run.size();
        writePosition = next >= length ? next - length : next;
    }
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
    delayBlock(ring_, writePosition_, delay_, samples);
}

DelayLine::DelayLine(std::uint64_t maxDelaySamples) : ring_(ringLength(maxDelaySamples), 0.0f) {}

void DelayLine::process(std::span<float> samples, std::span<const float> delaysSamples)
{
    const std::uint64_t maxDelay = ring_.size() - 1;
    // A delay that holds over the block (an ear whose delay ramp has settled) is a fixed delay.
    const auto used = delaysSamples.first(std::min(samples.size(), delaysSamples.size()));
    if (used.empty() || std::all_of(used.begin(), used.end(), [first = used.front()](float d) { return d == first; })) {
        delayBlock(ring_, writePosition_, used.empty() ? 0 : clampedDelay(used.front(), maxDelay), samples);
        return;
    }
    const float fallbackDelay = delaysSamples.empty() ? 0.0f : delaysSamples.back();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float wanted = i < delaysSamples.size() ? delaysSamples[i] : fallbackDelay;
        samples[i] = delayOne(ring_, writePosition_, clampedDelay(wanted, maxDelay), samples[i]);
    }
}

} // namespace voskar::vkcl
