/*
 * Checks that host floats are clamped to their range before they become an index, an int or a
 * gain, including fractions, both infinities and NaN.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "plugin/ValueConversion.h"

namespace voskar::halvix::core {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// A float to int or index conversion outside the target's range is undefined; these never are.
TEST(ValueConversion, ClampsHostValuesBeforeTheyBecomeIndices)
{
    struct Case {
        float value;
        std::uint64_t expected;
    };
    // With a count of 5 the highest index is 4, so 5.0 gives 4. Fractions are cut off, 2.9 giving
    // 2, and NaN falls to 0.
    const Case cases[] = {{0.0f, 0},     {2.9f, 2},  {4.0f, 4},      {5.0f, 4}, {1e30f, 4},
                          {infinity, 4}, {-1.0f, 0}, {-infinity, 0}, {nan, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toClampedIndex(c.value, 5), c.expected);
    }
}

TEST(ValueConversion, ClampsHostValuesBeforeTheyBecomeIntsOrGains)
{
    // Fractions are cut toward zero, so -37.9 gives -37 and not -38. The last argument is the
    // result for NaN.
    EXPECT_EQ(toClampedInt(-37.9f, -100, 100, 0), -37);
    EXPECT_EQ(toClampedInt(1e30f, -180, 180, 0), 180);
    EXPECT_EQ(toClampedInt(-infinity, -180, 180, 0), -180);
    EXPECT_EQ(toClampedInt(nan, 70, 130, 100), 100);
    EXPECT_EQ(toClampedFloat(nan, -96.0f, 12.0f, 0.0f), 0.0f);
    EXPECT_EQ(toClampedFloat(20.0f, -96.0f, 12.0f, 0.0f), 12.0f);
    EXPECT_EQ(toClampedFloat(-1.5f, -96.0f, 12.0f, 0.0f), -1.5f);
}

} // namespace
} // namespace voskar::halvix::core
