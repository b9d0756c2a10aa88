/*
 * Table-driven checks of small conversions for angles, powers of two, sample counts, decibels and
 * float comparison. The tests walk tables of inputs with expected results, and a trace names the
 * row when one fails. No state passes between rows or tests. Many rows sit at limits such as ties,
 * zero, NaN and values too large for the result type.
 */
#include "dsp/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace vkcl = voskar::vkcl;

// Results lie in (-180, 180], so the grid angle -180 is reported as 180: -170 with step 30 is
// nearest to -180 and gives 180.
TEST(Units, QuantizeAngleSnapsToTheNearestGridAngle)
{
    struct Case {
        std::int32_t angle, step, expected;
    };
    // The smallest int32 has no positive counterpart in its own type, so its magnitude needs a
    // wider one. A step that large leaves 0 as the sole grid angle.
    const Case cases[] = {
        {44, 30, 30},
        {45, 30, 30}, // a tie: the earlier candidate stays
        {-170, 30, 180},
        {10, 30, 0},
        {-45, 90, 0},   // a tie between 0 and -90
        {179, 90, 180}, // across the seam at 180
        {-180, 90, 180},
        {-100, 45, -90},
        {-20, 30, -30},
        {60, -30, 60}, // the step's sign does not matter
        {0, 360, 0},
        {135, 1000, 0}, // a step beyond the circle leaves 0 alone
        {90, std::numeric_limits<std::int32_t>::min(), 0},
        {7, 0, 7}, // a step of 0 returns the angle instead of never ending
        {-123, 0, -123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " step " << c.step);
        EXPECT_EQ(vkcl::quantizeAngle(c.angle, c.step), c.expected);
    }
}

// The next power is strictly greater than the input: 2 gives 4 and 512 gives 1024. The value 1
// does not count as a power of two here.
TEST(Units, PowersOfTwoSaturateForHugeInputs)
{
    struct Case {
        std::uint64_t n;
        bool isPower;
        std::int64_t next;
    };
    constexpr auto huge = std::numeric_limits<std::uint64_t>::max();
    const Case cases[] = {
        {0, false, 1},
        {1, false, 2},
        {2, true, 4},
        {3, false, 4},
        {512, true, 1024},
        {1024, true, 2048},
        {1025, false, 2048},
        {std::uint64_t{1} << 30, true, std::int64_t{1} << 31},
        // Beyond int32 the input saturates to 2^31 - 1 instead of an undefined conversion.
        {std::uint64_t{1} << 31, false, std::int64_t{1} << 31},
        {std::uint64_t{1} << 40, false, std::int64_t{1} << 31},
        {huge, false, std::int64_t{1} << 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(vkcl::isPowerOfTwo(c.n), c.isPower);
        EXPECT_EQ(vkcl::nextPowerOfTwo(c.n), c.next);
    }
}

// The count is ms * rate / 1000 without its fraction: 0.5 ms at 44100 Hz is 22.05, so 22. Negative
// and NaN durations give 0, and a product beyond uint64 gives that type's maximum, because
// converting such a float is undefined.
TEST(Units, MsToSamplesTruncatesAndNeverConvertsOutOfRange)
{
    struct Case {
        float ms;
        double rate;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {1000.0f, 48000.0, 48000},
        {0.5f, 44100.0, 22},
        {100.0f, 48000.0, 4800},
        {1.0f, 44100.0, 44},
        {0.0f, 48000.0, 0},
        {-5.0f, 48000.0, 0},
        {std::numeric_limits<float>::quiet_NaN(), 48000.0, 0},
        {std::numeric_limits<float>::max(), 1e9, std::numeric_limits<std::uint64_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms at " << c.rate);
        EXPECT_EQ(vkcl::msToSamples(c.ms, c.rate), c.expected);
    }
}

// Gains are amplitudes, so decibels are 20 * log10(gain). Zero and negative gains have no real
// logarithm and give the caller's floor instead.
TEST(Units, DecibelConversions)
{
    struct Case {
        float gain, floorDb, expectedDb;
    };
    const Case cases[] = {
        {1.0f, -150.0f, 0.0f},    {10.0f, -150.0f, 20.0f},   {0.5f, -150.0f, -6.0206f},
        {0.0f, -150.0f, -150.0f}, {-1.0f, -150.0f, -150.0f}, {0.0f, -90.0f, -90.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        EXPECT_NEAR(vkcl::gainToDecibels(c.gain, c.floorDb), c.expectedDb, 1e-4f);
    }
    EXPECT_FLOAT_EQ(vkcl::decibelsToGain(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(vkcl::decibelsToGain(20.0f), 10.0f);
    EXPECT_FLOAT_EQ(vkcl::decibelsToGain(-40.0f), 0.01f);
    EXPECT_NEAR(vkcl::decibelsToGain(-150.0f), 3.1623e-8f, 1e-11f);
}

// Ten float epsilons are about 1.19e-6, scaled by the values: near 1000 a difference of 0.001 fits
// within 0.00119, while near 1 a difference of 0.00001 does not. There is no absolute allowance,
// so 0 and 1e-30 differ.
TEST(Units, ApproximatelyEqualUsesTenEpsilonsOfEitherValue)
{
    struct Case {
        float a, b;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true},    {1.0f, 1.000001f, true},   {1.0f, 1.00001f, false}, {0.0f, 0.0f, true},
        {0.0f, 1e-30f, false}, {-2.0f, -2.000002f, true}, {-2.0f, 2.0f, false},    {1000.0f, 1000.001f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(vkcl::approximatelyEqual(c.a, c.b), c.expected);
        EXPECT_EQ(vkcl::approximatelyEqual(c.b, c.a), c.expected);
    }
}
