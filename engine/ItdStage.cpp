/*
 * Makes three delayed copies of a mono block: left and right with ramped delays, centre with a
 * fixed one. setItd and setScale each store their value and recompute both ear targets from the
 * stored pair, so their order does not matter. process then moves the ramps on and feeds their
 * values to the delay lines.
 */
#include "engine/ItdStage.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace voskar::halvix::engine {

namespace {

constexpr std::uint64_t maxEarDelaySamples = 120;
constexpr float initialEarDelaySamples = 30.0f;
constexpr std::chrono::milliseconds earDelayRamp{1};

} // namespace

float itdBaseDelay(std::int32_t sampleRate)
{
    // At 44100 Hz, 13.348 is cut to 13.
    return std::trunc(static_cast<float>(sampleRate) * 0.00028f + 1.0f);
}

EarDelays itdDelayTargets(float baseDelay, float itd, float scale)
{
    // With base 14 and itd 10, 150 percent (scale 0.5) gives the left ear 9, widening the
    // difference by 5 samples; 50 percent (scale -0.5) gives 19, narrowing it by 5.
    if (itd > 0.0f)
        return {std::trunc(baseDelay - scale * itd), baseDelay};
    if (itd < 0.0f)
        return {baseDelay, std::trunc(baseDelay + scale * itd)};
    return {baseDelay, baseDelay};
}

// baseDelay_ must stay declared before centreDelay_, which is built from it. The ramps start at 30
// samples and take up the base delay with the first setItd or setScale.
ItdStage::ItdStage(std::int32_t sampleRate, std::uint64_t blockSize)
    : leftLine_(maxEarDelaySamples), rightLine_(maxEarDelaySamples), leftRamp_(earDelayRamp, initialEarDelaySamples, sampleRate),
      rightRamp_(earDelayRamp, initialEarDelaySamples, sampleRate), leftDelays_(blockSize), rightDelays_(blockSize),
      baseDelay_(itdBaseDelay(sampleRate)), centreDelay_(maxEarDelaySamples, static_cast<std::uint64_t>(baseDelay_))
{
}

void ItdStage::setItd(float itdSamples)
{
    itd_ = itdSamples;
    retarget();
}

void ItdStage::setScale(float percent)
{
    scale_ = (percent - 100.0f) / 100.0f;
    retarget();
}

void ItdStage::retarget()
{
    const auto targets = itdDelayTargets(baseDelay_, itd_, scale_);
    leftRamp_.setTarget(targets.left);
    rightRamp_.setTarget(targets.right);
}

void ItdStage::process(std::span<const float> input, std::span<float> left, std::span<float> right, std::span<float> centre)
{
    const auto n = input.size();
    std::copy(input.begin(), input.end(), left.begin());
    std::copy(input.begin(), input.end(), right.begin());
    std::copy(input.begin(), input.end(), centre.begin());

    // A settled ramp holds one delay, and the delay line lets its last delay serve the samples
    // the span does not reach: one value stands for the whole block.
    const auto nextDelays = [n](vkcl::RampGenerator& ramp, std::vector<float>& buffer) {
        // An empty block yields an empty span even when settled.
        const std::span<float> delays(buffer.data(), ramp.isIdle() ? std::min<std::size_t>(n, 1) : n);
        ramp.process(delays);
        return delays;
    };
    leftLine_.process(left, nextDelays(leftRamp_, leftDelays_));
    rightLine_.process(right, nextDelays(rightRamp_, rightDelays_));
    centreDelay_.process(centre);
}

} // namespace voskar::halvix::engine
