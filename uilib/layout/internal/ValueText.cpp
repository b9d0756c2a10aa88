#include "uilib/layout/internal/ValueText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace voskar::voskUI::internal {

namespace {

// White space as the C locale classifies it.
constexpr std::string_view whiteSpace = " \t\n\v\f\r";

struct Messages {
    const char* invalid;
    const char* outOfRange;
};

constexpr Messages floatMessages{"invalid stof argument", "stof argument out of range"};
constexpr Messages intMessages{"invalid stoi argument", "stoi argument out of range"};
constexpr Messages unsignedMessages{"invalid stoul argument", "stoul argument out of range"};

[[noreturn]] void fail(std::errc error, const Messages& messages)
{
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range(messages.outOfRange);
    throw std::invalid_argument(messages.invalid);
}

// The text after leading white space and one optional sign (std::from_chars takes neither).
struct Signed {
    bool negative = false;
    std::string_view rest;
};

Signed splitSign(std::string_view text)
{
    const auto start = text.find_first_not_of(whiteSpace);
    if (start == std::string_view::npos)
        return {};
    text.remove_prefix(start);
    Signed result{false, text};
    if (text.front() == '+' || text.front() == '-') {
        result.negative = text.front() == '-';
        result.rest.remove_prefix(1);
        // A second sign is no number (from_chars would take a '-' here).
        if (!result.rest.empty() && (result.rest.front() == '+' || result.rest.front() == '-'))
            result.rest = {};
    }
    return result;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "0x" followed by a hexadecimal mantissa; otherwise the "0" alone is the number.
bool startsHexFloat(std::string_view text)
{
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    return isHexDigit(text[2]) || (text[2] == '.' && text.size() > 3 && isHexDigit(text[3]));
}

// The magnitude of a base-10 integer and its sign.
struct Integer {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

Integer parseInteger(std::string_view text, const Messages& messages)
{
    const auto [negative, rest] = splitSign(text);
    Integer result{negative, 0};
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), result.magnitude);
    if (error != std::errc{})
        fail(error, messages);
    return result;
}

} // namespace

float parseFloat(std::string_view text)
{
    const auto [negative, rest] = splitSign(text);
    float value = 0.0f;
    const auto* const first = rest.data();
    const auto* const last = first + rest.size();
    const auto [end, error] = startsHexFloat(rest) ? std::from_chars(first + 2, last, value, std::chars_format::hex)
                                                   : std::from_chars(first, last, value);
    if (error != std::errc{})
        fail(error, floatMessages);
    // Non-finite values would poison the sizes and times they stand for; subnormal ones are
    // reported as out of range by the C library too.
    if (!std::isfinite(value) || (value != 0.0f && !std::isnormal(value)))
        throw std::out_of_range(floatMessages.outOfRange);
    return negative ? -value : value;
}

std::int32_t parseInt(std::string_view text)
{
    const auto [negative, magnitude] = parseInteger(text, intMessages);
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (magnitude > largest + (negative ? 1 : 0))
        throw std::out_of_range(intMessages.outOfRange);
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude)) : static_cast<std::int32_t>(magnitude);
}

std::uint32_t parseUnsigned(std::string_view text)
{
    const auto [negative, magnitude] = parseInteger(text, unsignedMessages);
    if ((negative && magnitude != 0) || magnitude > std::numeric_limits<std::uint32_t>::max())
        throw std::out_of_range(unsignedMessages.outOfRange);
    return static_cast<std::uint32_t>(magnitude);
}

std::string formatFloat(float value)
{
    // printf promotes a float to double; 6 decimals of the largest float need 46 characters.
    char text[64];
    const auto [end, error] =
        std::to_chars(std::begin(text), std::end(text), static_cast<double>(value), std::chars_format::fixed, 6);
    return {text, end};
}

} // namespace voskar::voskUI::internal
