#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text forms of the numbers in layout documents. They follow the C library's conversions
// (white space skipped, the longest number prefix taken, trailing text ignored; floats written
// with six decimals) but never the process locale: a host running under a comma-decimal locale
// still reads "0.750000" as 0.75 and writes 0.75 as "0.750000".
namespace voskar::voskUI::internal {

// Decimal, hexadecimal ("0x1p-2") or exponent notation. No digits: std::invalid_argument
// "invalid stof argument"; beyond float's range, subnormal, infinite or NaN: std::out_of_range
// "stof argument out of range".
float parseFloat(std::string_view text);

// Base 10 with an optional sign. No digits: std::invalid_argument "invalid stoi argument"; outside
// the 32-bit signed range: std::out_of_range "stoi argument out of range".
std::int32_t parseInt(std::string_view text);

// Base 10. No digits: std::invalid_argument "invalid stoul argument"; negative or above
// 4294967295: std::out_of_range "stoul argument out of range".
std::uint32_t parseUnsigned(std::string_view text);

// Fixed notation with six decimals, as printf's "%f" writes it in the C locale.
std::string formatFloat(float value);

} // namespace voskar::voskUI::internal
