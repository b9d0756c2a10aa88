/*
 * Checks zeroNonFinite and allFinite against a plain per-sample rule, nonFinite, on buffers that
 * hold one special value among ordinary ones. forEveryPlacement builds the buffers and hands each
 * to a check together with the place and the value. The first test compares the repaired buffer
 * with the original by bit pattern, the second only the yes-or-no answer.
 */
#include "engine/FiniteSamples.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace voskar::halvix::engine {
namespace {

using Limits = std::numeric_limits<float>;

// One value of every kind of float, non-finite ones among them.
const std::vector<float> kinds{0.5f,
                               -0.0f,
                               Limits::quiet_NaN(),
                               Limits::denorm_min(),
                               Limits::infinity(),
                               Limits::max(),
                               -Limits::infinity(),
                               -Limits::quiet_NaN(),
                               -Limits::max(),
                               std::bit_cast<float>(0x7f800001u), // signalling NaN
                               -Limits::denorm_min()};

// An infinity or a NaN minus itself is NaN, which compares unequal to 0, so the negation gives
// true. Every finite value, denormals and the largest float included, gives exactly 0.
bool nonFinite(float sample)
{
    return !(sample - sample == 0.0f);
}

// Every length up to three groups of eight and every starting place for each kind, so that
// each value lands in the bulk and in the remainder of the loops.
template <typename Check>
void forEveryPlacement(Check check)
{
    for (std::size_t length = 0; length <= 24; ++length)
        for (std::size_t place = 0; place < length; ++place)
            for (const float kind : kinds) {
                std::vector<float> samples(length);
                // The filler runs -1.0, -0.75, -0.5 and so on, all finite, so the value at place
                // alone decides what is expected.
                for (std::size_t k = 0; k < length; ++k)
                    samples[k] = 0.25f * float(k) - 1.0f;
                samples[place] = kind;
                check(samples, place, kind);
            }
}

TEST(FiniteSamples, ZeroesExactlyTheNonFiniteSamplesAndKeepsTheOthersBitForBit)
{
    forEveryPlacement([](std::vector<float> samples, std::size_t place, float kind) {
        SCOPED_TRACE(testing::Message() << "length " << samples.size() << " place " << place << " value " << kind);
        const auto before = samples;
        zeroNonFinite(samples);
        for (std::size_t k = 0; k < samples.size(); ++k) {
            const float expected = nonFinite(before[k]) ? 0.0f : before[k];
            // Compared as integers because float equality would take -0.0 for 0.0.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(samples[k]), std::bit_cast<std::uint32_t>(expected)) << k;
        }
    });
}

TEST(FiniteSamples, AllFiniteSeesOneNonFiniteSampleAnywhere)
{
    // Length 0 offers no place for a value, so forEveryPlacement never checks an empty buffer.
    EXPECT_TRUE(allFinite({}));
    forEveryPlacement([](const std::vector<float>& samples, std::size_t place, float kind) {
        SCOPED_TRACE(testing::Message() << "length " << samples.size() << " place " << place << " value " << kind);
        EXPECT_EQ(allFinite(samples), !nonFinite(kind));
    });
}

} // namespace
} // namespace voskar::halvix::engine
