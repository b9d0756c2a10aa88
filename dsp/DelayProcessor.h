#pragma once

#include "dsp/ChannelProcessor.h"

#include <cstdint>
#include <span>
#include <vector>

// Integer-sample delays on circular buffers of maxDelay + 1 samples, allocated once when built.
namespace voskar::vkcl {

// Delays a channel by one fixed number of samples, which may change between blocks (without a
// crossfade: a shorter delay skips stored samples, a longer one repeats them).
class DelayProcessor final : public IInPlaceChannelProcessor {
public:
    // The delay is clamped to [0, maxDelaySamples].
    DelayProcessor(std::uint64_t maxDelaySamples, std::uint64_t delaySamples);

    // Real-time safe. Clamped to the maximum given at construction.
    void setDelay(std::uint64_t delaySamples);
    std::uint64_t getDelay() const { return delay_; }

    // Real-time safe.
    void process(std::span<float> samples) override;

private:
    std::vector<float> ring_;
    std::uint64_t delay_;
    std::uint64_t writePosition_ = 0;
};

// Delays a channel by a separate number of samples for every sample, taken from a second span.
// Fractional delays are truncated, not interpolated.
class DelayLine final {
public:
    explicit DelayLine(std::uint64_t maxDelaySamples);

    // Real-time safe. delaysSamples holds one delay per sample, each clamped to [0, maxDelay]
    // (NaN counts as 0). Should it be shorter than samples, its last delay (or 0 when it is
    // empty) serves the remaining samples.
    void process(std::span<float> samples, std::span<const float> delaysSamples);

private:
    std::vector<float> ring_;
    std::uint64_t writePosition_ = 0;
};

} // namespace voskar::vkcl
