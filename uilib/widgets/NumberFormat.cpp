#include "uilib/widgets/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace voskar::voskUI {

int toDecimals(std::uint64_t count) noexcept
{
    return static_cast<int>(std::min<std::uint64_t>(count, maxFormatDecimals));
}

unsigned toDigits(std::uint64_t count) noexcept
{
    return static_cast<unsigned>(std::min<std::uint64_t>(count, std::numeric_limits<unsigned>::max()));
}

std::string formatFixed(double value, int decimals)
{
    // The largest double has 309 integer digits; a sign, a point and the decimals fit besides.
    std::array<char, 320 + maxFormatDecimals> buffer{};
    const auto clamped = std::clamp(decimals, 0, maxFormatDecimals);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, clamped);
    return {buffer.data(), result.ptr};
}

std::string formatSignificant(double value, unsigned digits)
{
    // Integer digits in floating point, so that neither a non-finite value nor a huge digit
    // count passes through an integer conversion; log10 of 0 or a negative value gives 1.
    auto integerDigits = std::log10(value) + 1.0;
    integerDigits = std::isnan(integerDigits) || integerDigits < 1.0 ? 1.0 : std::trunc(integerDigits);
    const auto decimals = std::clamp(static_cast<double>(digits) - integerDigits, 0.0, static_cast<double>(maxFormatDecimals));
    return formatFixed(value, static_cast<int>(decimals));
}

std::string formatKilo(double value, unsigned digits)
{
    if (!std::isfinite(value))
        return formatFixed(value, 0);

    const auto divided = value >= 1000.0;
    auto text = formatSignificant(divided ? value / 1000.0 : value, digits);
    const auto shownDigits = static_cast<std::size_t>(text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '.')));

    double shown = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), shown);

    // Rounding carried into a new integer digit (999.96 -> "1000"): format the rounded value again,
    // in thousands if it reached 1000 and was not in thousands already.
    if (shownDigits > digits)
        text = formatSignificant(shown >= 1000.0 && !divided ? shown / 1000.0 : shown, digits);
    return divided || shown >= 1000.0 ? text + "k" : text;
}

} // namespace voskar::voskUI
