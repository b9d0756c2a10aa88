/*
 * Checks the parsers that turn layout text into numbers and the formatter that writes floats back.
 * Each parser test sends a table of texts through expectParse, which compares either the returned
 * value or the kind and message of the exception. The formatter is held to fixed texts and then to
 * snprintf over random floats. The last test switches the C library to a decimal comma and shows
 * that parsing and writing keep the point.
 */
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <random>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "CommaDecimalLocale.h"
#include "uilib/layout/internal/ValueText.h"

namespace voskar::voskUI::internal {
namespace {

// How a parse ends: a value, std::invalid_argument when the text starts with no number, or
// std::out_of_range when the number read does not fit the type.
enum class Outcome { value, invalid, outOfRange };

// Runs a parser on a text and checks its value or the exception with its message.
template <typename Parse, typename Value>
void expectParse(Parse parse, const std::string& text, Outcome outcome, Value expected, const char* invalidText,
                 const char* rangeText)
{
    SCOPED_TRACE("text \"" + text + "\"");
    try {
        const auto value = parse(text);
        // Stops the helper when a value came back where an exception was due, since the 0 in such
        // a row is only a filler. The caller's loop still goes on to the next row.
        ASSERT_EQ(outcome, Outcome::value) << "read " << value;
        EXPECT_EQ(value, expected);
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(outcome, Outcome::invalid);
        EXPECT_STREQ(error.what(), invalidText);
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(outcome, Outcome::outOfRange);
        EXPECT_STREQ(error.what(), rangeText);
    }
}

TEST(ValueText, FloatsTakeTheLongestNumberAfterWhiteSpaceAndRejectWhatIsNoFiniteFloat)
{
    struct Case {
        const char* text;
        Outcome outcome;
        float value;
    };
    // The parser stops at the first character that cannot continue the number, so "3,5" gives 3,
    // "1.5e" gives 1.5 and "0x" gives the 0 before the x. The words for infinity and NaN count as
    // out of range, not as invalid, and so does 1e-40, which a float could hold only as a
    // subnormal.
    const Case cases[] = {
        {"16.000000", Outcome::value, 16.0f},
        {"-135.000000", Outcome::value, -135.0f},
        {"0.750000", Outcome::value, 0.75f},
        {" \t\n0.5", Outcome::value, 0.5f},
        {"+2.5", Outcome::value, 2.5f},
        {".25", Outcome::value, 0.25f},
        {"5.", Outcome::value, 5.0f},
        {"1e3", Outcome::value, 1000.0f},
        {"1.5e", Outcome::value, 1.5f},
        {"2.5px", Outcome::value, 2.5f},
        {"3,5", Outcome::value, 3.0f},
        {"0x10", Outcome::value, 16.0f},
        {"0x.8", Outcome::value, 0.5f},
        {"0x", Outcome::value, 0.0f},
        {"-0x1p-2", Outcome::value, -0.25f},
        {"3.4028234e38", Outcome::value, 3.4028234e38f},
        {"", Outcome::invalid, 0},
        {"   ", Outcome::invalid, 0},
        {"abc", Outcome::invalid, 0},
        {"-", Outcome::invalid, 0},
        {"+-1", Outcome::invalid, 0},
        {"--1", Outcome::invalid, 0},
        {".", Outcome::invalid, 0},
        {"- 1", Outcome::invalid, 0},
        {"1e39", Outcome::outOfRange, 0},
        {"-1e39", Outcome::outOfRange, 0},
        {"1e-50", Outcome::outOfRange, 0},
        {"1e-40", Outcome::outOfRange, 0},
        {"inf", Outcome::outOfRange, 0},
        {"-Infinity", Outcome::outOfRange, 0},
        {"nan", Outcome::outOfRange, 0},
        {"NAN(1)", Outcome::outOfRange, 0},
    };
    for (const auto& [text, outcome, value] : cases)
        expectParse(parseFloat, text, outcome, value, "invalid stof argument", "stof argument out of range");
}

TEST(ValueText, SignedIntegersHaveThe32BitRange)
{
    struct Case {
        const char* text;
        Outcome outcome;
        std::int32_t value;
    };
    // Only decimal digits count, so "0x10" gives 0 here although parseFloat reads 16, and "2.9" is
    // cut to 2, not rounded. The limits are tested on both sides: 2147483647 is read, 2147483648
    // is refused.
    const Case cases[] = {
        {"60", Outcome::value, 60},
        {"  -7", Outcome::value, -7},
        {"+7", Outcome::value, 7},
        {"12abc", Outcome::value, 12},
        {"2.9", Outcome::value, 2},
        {"2147483647", Outcome::value, 2147483647},
        {"-2147483648", Outcome::value, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", Outcome::outOfRange, 0},
        {"-2147483649", Outcome::outOfRange, 0},
        {"99999999999999999999999", Outcome::outOfRange, 0},
        {"yes", Outcome::invalid, 0},
        {"", Outcome::invalid, 0},
        {"-", Outcome::invalid, 0},
        {"+-1", Outcome::invalid, 0},
        {"0x10", Outcome::value, 0},
    };
    for (const auto& [text, outcome, value] : cases)
        expectParse(parseInt, text, outcome, value, "invalid stoi argument", "stoi argument out of range");
}

TEST(ValueText, UnsignedIntegersHaveThe32BitRangeAndNoNegatives)
{
    struct Case {
        const char* text;
        Outcome outcome;
        std::uint32_t value;
    };
    // A minus sign is accepted only before zero. "-1" must be refused and not wrap round to
    // 4294967295. 18446744073709551616 is 2 to the 64th, so it overflows even a 64-bit
    // intermediate.
    const Case cases[] = {
        {"3", Outcome::value, 3},
        {" 4294967295", Outcome::value, 4294967295u},
        {"+12", Outcome::value, 12},
        {"7 digits", Outcome::value, 7},
        {"-0", Outcome::value, 0},
        {"4294967296", Outcome::outOfRange, 0},
        {"99999999999", Outcome::outOfRange, 0},
        {"18446744073709551616", Outcome::outOfRange, 0},
        {"-1", Outcome::outOfRange, 0},
        {"-4294967295", Outcome::outOfRange, 0},
        {"abc", Outcome::invalid, 0},
        {"", Outcome::invalid, 0},
        {"--1", Outcome::invalid, 0},
    };
    for (const auto& [text, outcome, value] : cases)
        expectParse(parseUnsigned, text, outcome, value, "invalid stoul argument", "stoul argument out of range");
}

TEST(ValueText, FloatsAreWrittenAsTheCLibraryWritesPercentF)
{
    struct Case {
        float value;
        const char* text;
    };
    // 0.0078125 is exactly halfway between two six-digit results and goes to the even one,
    // 0.007812. 123.4567f prints as 123.456703 because the nearest float is slightly larger.
    // Negative zero keeps its sign.
    const Case cases[] = {
        {16.0f, "16.000000"},     {-135.0f, "-135.000000"}, {0.75f, "0.750000"},       {-0.0f, "-0.000000"},
        {0.0078125f, "0.007812"}, {1e-7f, "0.000000"},      {123.4567f, "123.456703"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(formatFloat(value), text);
    }

    // Against the C library itself (the test runs in the C locale) over random bit patterns.
    std::mt19937 random{5};
    // Without arguments the distribution spans the full 32 bits, so any float can come up,
    // subnormal and huge ones included.
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        float value;
        const auto pattern = bits(random);
        std::memcpy(&value, &pattern, sizeof value);
        // Infinities and NaNs are left out, so somewhat fewer than 20000 values are compared.
        if (!std::isfinite(value))
            continue;
        // The longest float needs 48 characters: a sign, 39 digits, the point, six decimals and
        // the terminator.
        char expected[64];
        std::snprintf(expected, sizeof expected, "%f", static_cast<double>(value));
        ASSERT_EQ(formatFloat(value), expected) << std::hexfloat << value;
    }
}

TEST(ValueText, NumbersKeepTheirPointUnderACommaDecimalLocale)
{
    testing::CommaDecimalLocale locale;
    // A machine without such a locale fails the test instead of skipping it.
    ASSERT_TRUE(locale.isInstalled()) << "no comma-decimal locale (Debian package locales)";
    // The C library itself now reads and writes a comma.
    char libraryText[32];
    std::snprintf(libraryText, sizeof libraryText, "%f", 0.75);
    ASSERT_STREQ(libraryText, "0,750000");
    // strtof stops at the point and returns 0, which proves the locale is active. Without this
    // check the expectations below could pass under the ordinary C locale.
    ASSERT_EQ(std::strtof("0.75", nullptr), 0.0f);

    EXPECT_EQ(parseFloat("0.750000"), 0.75f);
    EXPECT_EQ(parseFloat("0,75"), 0.0f);
    EXPECT_EQ(formatFloat(0.75f), "0.750000");
    EXPECT_EQ(formatFloat(-1234.5f), "-1234.500000");
    EXPECT_EQ(parseInt("1.234"), 1);
    EXPECT_EQ(parseUnsigned("4294967295"), 4294967295u);
}

} // namespace
} // namespace voskar::voskUI::internal
