/*
 * Pins the exact text produced by three number formatters: one with a given number of decimals,
 * one with a given count of digits, and one that also divides thousands and appends a k. Tables
 * pair inputs with expected strings, and the two digit-counting formatters share a loop through a
 * function pointer. The last test repeats samples under a comma-decimal locale, because the output
 * must keep its point there.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/uilib/layout/CommaDecimalLocale.h"
#include "uilib/widgets/NumberFormat.h"

namespace voskar::voskUI {
namespace {

constexpr auto inf = std::numeric_limits<double>::infinity();
constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
// Checks that an enormous count is capped: the result has twenty decimals, as with formatFixed.
constexpr auto hugeCount = std::numeric_limits<unsigned>::max();

struct Case {
    double value;
    unsigned count;
    const char* expected;
};

void expectCases(std::string (*format)(double, unsigned), std::initializer_list<Case> cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " at " << c.count);
        EXPECT_EQ(format(c.value, c.count), c.expected);
    }
}

TEST(NumberFormat, FixedWritesExactlyTheDecimalsRoundedToNearest)
{
    // A negative number of decimals acts as 0, so 0.125 at -4 gives "0". Rounding may add an
    // integer digit: 99.6 at 0 gives "100".
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {57.3, 1, "57.3"}, {99.6, 0, "100"},  {1.25, 3, "1.250"}, {-2.5, 2, "-2.50"}, {0.0, 0, "0"},
        {0.125, -4, "0"},  {inf, 2, "inf"},   {-inf, 0, "-inf"},  {nan, 1, "nan"},
        // Decimals past a double's precision are clamped, not written by the billion.
        {0.5, std::numeric_limits<int>::max(), "0.50000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " at " << c.decimals);
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected);
    }
    // 1e300 has 301 integer digits, so the result must not be cut to a short buffer.
    EXPECT_EQ(formatFixed(1e300, 0).size(), 301u);
}

TEST(NumberFormat, SignificantCountsIntegerDigitsAndNeverShortensThem)
{
    // Integer digits are taken from the count and the rest become decimals: 12.345 at 3 leaves
    // one, and the zero of 0.5 counts as a digit, leaving two. The string behind the last row's
    // c_str() is a temporary that lives until this whole call ends, so the pointer stays valid
    // inside the helper.
    expectCases(formatSignificant, {{12.345, 3, "12.3"},
                                    {0.5, 3, "0.50"},
                                    {123456.0, 3, "123456"},
                                    {0.05, 3, "0.05"},
                                    {-2.5, 3, "-2.50"},
                                    {0.0, 3, "0.00"},
                                    {999.96, 3, "1000"},
                                    {5.0, 0, "5"},
                                    {inf, 3, "inf"},
                                    {-inf, 3, "-inf"},
                                    {nan, 3, "nan"},
                                    {1.5, hugeCount, "1.50000000000000000000"},
                                    {1.5e300, 3, formatFixed(1.5e300, 0).c_str()}});
}

TEST(NumberFormat, KiloShowsThousandsWithAK)
{
    // The choice is made on the rounded value: 999.96 rounds to 1000 and becomes "1.00k". Likewise
    // 9.996 would round to "10.00", so one decimal is dropped to keep three digits. Negative
    // thousands stay undivided, as -1500 shows.
    expectCases(formatKilo, {{999.96, 3, "1.00k"},
                             {9.996, 3, "10.0"},
                             {1234.0, 3, "1.23k"},
                             {-1500.0, 3, "-1500.00"},
                             {1000.0, 3, "1.00k"},
                             {999.0, 3, "999"},
                             // Rounded into a new digit after the division: still thousands.
                             {999999.5, 3, "1000k"},
                             {1234567.0, 3, "1235k"},
                             {inf, 3, "inf"},
                             {-inf, 3, "-inf"},
                             {nan, 3, "nan"},
                             {2500.0, hugeCount, "2.50000000000000000000k"}});
}

TEST(NumberFormat, WritesAPointUnderACommaDecimalLocale)
{
    testing::CommaDecimalLocale locale;
    // Without the comma locale in place, the checks below would pass and prove nothing.
    ASSERT_TRUE(locale.isInstalled());
    EXPECT_EQ(formatFixed(57.25, 2), "57.25");
    EXPECT_EQ(formatSignificant(0.5, 3), "0.50");
    // The kilo text is parsed back to see whether rounding carried into a new digit.
    EXPECT_EQ(formatKilo(999.96, 3), "1.00k");
    EXPECT_EQ(formatKilo(9.996, 3), "10.0");
    EXPECT_EQ(formatKilo(1234.0, 3), "1.23k");
}

} // namespace
} // namespace voskar::voskUI
