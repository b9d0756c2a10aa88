#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

namespace voskar::testsupport {

// True when both hold the same floats bit for bit: -0 differs from 0, and a NaN matches only itself.
inline bool sameBits(std::span<const float> a, std::span<const float> b)
{
    return std::ranges::equal(a, b, [](float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); });
}

} // namespace voskar::testsupport
