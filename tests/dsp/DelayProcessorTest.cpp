#include "dsp/DelayProcessor.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vkcl = voskar::vkcl;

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

TEST(DelayLine, DelaysEverySampleByItsOwnClampedDelay)
{
    struct Case {
        const char* name;
        std::uint64_t maxDelay;
        std::vector<float> delays, input, expected;
    };
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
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
    const std::vector<float> delays(3, 3.0f);
    line.process(first, delays);
    line.process(second, delays);
    EXPECT_EQ(first, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(second, (std::vector<float>{1, 2, 3}));
}
