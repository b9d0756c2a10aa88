#pragma once

#include <cstdint>
#include <string>

// Value texts of the library's sliders and value labels. All three write the decimal point as
// "." whatever the process locale, since hosts may run the plug-in under a comma-decimal locale
// and the texts are parsed back. Non-finite values come out as "inf", "-inf" or "nan".
namespace voskar::voskUI {

// At most this many decimals are written; larger counts (layouts may hold any 32-bit count) are
// clamped, since a double carries no more.
inline constexpr int maxFormatDecimals = 20;

// Decimal and digit counts of the parameter sets (64-bit) as the formatting takes them.
int toDecimals(std::uint64_t count) noexcept;
unsigned toDigits(std::uint64_t count) noexcept;

// Fixed-point with exactly `decimals` digits after the point (0 .. maxFormatDecimals), rounded
// to nearest: formatFixed (99.6, 0) is "100".
std::string formatFixed(double value, int decimals);

// Fixed-point with enough decimals for `digits` digits in all, counting at least one integer
// digit and never shortening the integer part: 12.345 -> "12.3", 0.5 -> "0.50", 123456 ->
// "123456", -2.5 -> "-2.50" (at 3 digits).
std::string formatSignificant(double value, unsigned digits);

// As formatSignificant, with values from 1000 up shown in thousands and a "k": 1234 -> "1.23k",
// 999.96 -> "1.00k", 1234567 -> "1235k" (at 3 digits). Negative values are never divided.
std::string formatKilo(double value, unsigned digits);

} // namespace voskar::voskUI
