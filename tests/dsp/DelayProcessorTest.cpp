/*
 * Checks the fixed delay and the delay with one value per sample, first against short hand-written
 * sequences and then against a plain ring that handles one sample at a time. Shared block plans
 * drive both comparisons, with a rising ramp as input so that each output value tells which input
 * sample was read. Rings start silent and persist between blocks, so the reference must see the
 * same samples and delays in the same order as the processor under test.
 */
#include "dsp/DelayProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vkcl = voskar::vkcl;

namespace {

// The ring written and read one sample at a time: store, then read `delay` samples back.
class SampleBySampleRing {
public:
    // One slot more than the longest delay: the current sample is stored before reading, and the
    // one maxDelay back must not have been overwritten by it.
    explicit SampleBySampleRing(std::size_t maxDelay) : ring_(maxDelay + 1, 0.0f) {}

    // The delay must not exceed maxDelay, as nothing is clamped here. Delay 0 returns x itself.
    float next(float x, std::size_t delay)
    {
        ring_[write_] = x;
        // The ring size is added first so the unsigned subtraction can't go below zero. With 4
        // slots, write_ 0 and delay 1 this reads slot 3, the newest sample before x.
        const float y = ring_[(write_ + ring_.size() - delay) % ring_.size()];
        write_ = (write_ + 1) % ring_.size();
        return y;
    }

private:
    std::vector<float> ring_;
    std::size_t write_ = 0;
};

// Blocks of many lengths (single samples, runs longer than the ring) through one delay per block.
struct BlockPlan {
    std::size_t maxDelay;
    std::vector<std::size_t> lengths;
    std::vector<std::size_t> delays; // one per block
};

// Each plan needs as many delays as lengths, and at least one, because the tests index both by
// block. The first has a ring of a single slot, the fourth sends 1024 samples through 121 slots,
// and the last supplies 3072 samples to 24001 slots, so its longest delays yield only silence.
std::vector<BlockPlan> blockPlans()
{
    return {
        {0, {1, 3, 2, 5}, {0, 0, 0, 0}},
        {1, {1, 4, 2, 3, 1}, {1, 0, 1, 1, 0}},
        {5, {3, 6, 13, 1, 2, 7}, {5, 4, 0, 5, 1, 3}},
        {120, {64, 64, 1024, 32, 7, 250}, {27, 120, 119, 0, 60, 27}},
        {24000, {1024, 1024, 1024}, {24000, 100, 23999}},
    };
}

} // namespace

TEST(DelayProcessor, DelaysByItsFixedNumberOfSamples)
{
    struct Case {
        const char* name;
        std::uint64_t maxDelay, delay;
        std::vector<float> input, expected;
    };
    const Case cases[] = {
        {"delay 2", 4, 2, {1, 2, 3, 4, 5}, {0, 0, 1, 2, 3}},
        {"a delay equal to the maximum", 4, 4, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 1, 2}},
        {"delay 0 passes through", 4, 0, {1, 2, 3}, {1, 2, 3}},
        {"no room at all", 0, 0, {1, 2, 3}, {1, 2, 3}},
        {"a delay above the maximum is clamped to it", 3, 10, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 1, 2, 3}},
        {"wraps around the ring many times", 2, 1, {1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vkcl::DelayProcessor delay(c.maxDelay, c.delay);
        // Processing is in place, so the table's input is copied first. Every input needs at least
        // the two samples the first block takes.
        auto samples = c.input;
        // Two blocks: the ring and write position carry over.
        delay.process(std::span(samples).first(2));
        delay.process(std::span(samples).subspan(2));
        EXPECT_EQ(samples, c.expected);
    }
}

TEST(DelayProcessor, ChangingTheDelayBetweenBlocksSkipsOrRepeatsStoredSamples)
{
    struct Case {
        const char* name;
        std::uint64_t before, after;
        std::vector<float> expected;
    };
    // The change lands on input 5. Going from 2 to 1, the output moves from 2 straight to 4; going
    // from 1 to 2, it reads 3 again; 99 becomes 3 and reads back to 2.
    const Case cases[] = {
        {"2 to 1 skips one sample", 2, 1, {0, 0, 1, 2, 4, 5, 6}},
        {"1 to 2 repeats one sample", 1, 2, {0, 1, 2, 3, 3, 4, 5}},
        {"above the maximum is clamped", 1, 99, {0, 1, 2, 3, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vkcl::DelayProcessor delay(3, c.before);
        std::vector<float> samples{1, 2, 3, 4, 5, 6, 7};
        delay.process(std::span(samples).first(4));
        delay.setDelay(c.after);
        EXPECT_EQ(delay.getDelay(), std::min<std::uint64_t>(c.after, 3));
        delay.process(std::span(samples).subspan(4));
        EXPECT_EQ(samples, c.expected);
    }
}

TEST(DelayProcessor, MatchesTheSampleBySampleRingForEveryDelayAndBlockLength)
{
    for (const auto& plan : blockPlans()) {
        SCOPED_TRACE(plan.maxDelay);
        vkcl::DelayProcessor delay(plan.maxDelay, plan.delays.front());
        SampleBySampleRing reference(plan.maxDelay);
        float next = 1.0f;
        for (std::size_t b = 0; b < plan.lengths.size(); ++b) {
            SCOPED_TRACE(b);
            std::vector<float> samples(plan.lengths[b]);
            // The counter is captured by reference and continues across blocks, so no value occurs
            // twice. It starts at 1, which keeps real samples distinct from the initial zeros.
            std::for_each(samples.begin(), samples.end(), [&next](float& x) { x = next++; });
            auto expected = samples;
            for (auto& x : expected)
                x = reference.next(x, plan.delays[b]);
            // Set before every block, even when unchanged, so repeated equal delays must not
            // disturb the ring either.
            delay.setDelay(plan.delays[b]);
            delay.process(samples);
            ASSERT_EQ(samples, expected);
        }
    }
}

TEST(DelayLine, DelaysEverySampleByItsOwnClampedDelay)
{
    struct Case {
        const char* name;
        std::uint64_t maxDelay;
        std::vector<float> delays, input, expected;
    };
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // In the first case input 4 asks for 9, gets 4 and reads the silence before the start. NaN and
    // minus infinity act as delay 0, while infinity and 1e30 act as the maximum of 3. In the ramp
    // the delay grows as fast as the input, so the read position stays on sample 1.
    const Case cases[] = {
        {"9 is clamped to the maximum, -3 to 0", 4, {1, 1, 2, 9, -3}, {1, 2, 3, 4, 5}, {0, 1, 1, 0, 5}},
        {"fractions are truncated", 4, {0.9f, 1.9f, 2.5f, 3.99f}, {1, 2, 3, 4}, {1, 1, 1, 1}},
        {"non-finite delays stay inside the ring", 3, {nan, inf, -inf, 1e30f}, {1, 2, 3, 4}, {1, 0, 3, 1}},
        {"a ramp of delays", 8, {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1}},
        {"missing delays repeat the last one", 4, {2}, {1, 2, 3, 4}, {0, 0, 1, 2}},
        {"no delays at all pass through", 4, {}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vkcl::DelayLine line(c.maxDelay);
        auto samples = c.input;
        line.process(samples, c.delays);
        EXPECT_EQ(samples, c.expected);
    }
}

TEST(DelayLine, KeepsItsRingAcrossBlocks)
{
    vkcl::DelayLine line(4);
    std::vector<float> first{1, 2, 3};
    std::vector<float> second{4, 5, 6};
    // As long as a whole block, so everything the second block returns was stored by the first.
    const std::vector<float> delays(3, 3.0f);
    line.process(first, delays);
    line.process(second, delays);
    EXPECT_EQ(first, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(second, (std::vector<float>{1, 2, 3}));
}

TEST(DelayLine, MatchesTheSampleBySampleRingWhetherTheDelayHoldsOrMovesWithinABlock)
{
    for (const auto& plan : blockPlans()) {
        SCOPED_TRACE(plan.maxDelay);
        vkcl::DelayLine line(plan.maxDelay);
        SampleBySampleRing reference(plan.maxDelay);
        float next = 1.0f;
        for (std::size_t b = 0; b < plan.lengths.size(); ++b) {
            SCOPED_TRACE(b);
            const std::size_t n = plan.lengths[b];
            std::vector<float> samples(n);
            std::for_each(samples.begin(), samples.end(), [&next](float& x) { x = next++; });
            // Odd blocks hold one delay (with a fraction, which is truncated), even ones move
            // towards it by one sample per sample, from a value that may lie beyond the ring.
            const float target = static_cast<float>(plan.delays[b]);
            std::vector<float> delays(n, target + 0.5f);
            // For 13 samples and target 0 the delays run from 12 down to 0. While they exceed the
            // maximum of 5 the clamped delay holds still; below it the read position advances two
            // samples per output.
            if (b % 2 == 0)
                for (std::size_t k = 0; k < n; ++k)
                    delays[k] = target + static_cast<float>(n - 1 - k);
            auto expected = samples;
            for (std::size_t k = 0; k < n; ++k) {
                const auto wanted = static_cast<std::size_t>(std::trunc(delays[k]));
                // The reference doesn't clamp, so the limit is applied here, after truncation. The
                // delays in these plans are never negative, which keeps the conversion to an
                // unsigned type valid.
                expected[k] = reference.next(samples[k], std::min(wanted, plan.maxDelay));
            }
            line.process(samples, delays);
            ASSERT_EQ(samples, expected);
        }
    }
}
