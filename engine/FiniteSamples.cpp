#include "engine/FiniteSamples.h"

#include <bit>
#include <cstdint>

namespace voskar::halvix::engine {

namespace {

// NaN and the infinities are exactly the floats whose exponent bits are all set.
constexpr std::uint32_t exponentBits = 0x7f800000u;

std::uint32_t bitsOf(float sample)
{
    return std::bit_cast<std::uint32_t>(sample);
}

bool isNonFinite(std::uint32_t bits)
{
    return (bits & exponentBits) == exponentBits;
}

} // namespace

void zeroNonFinite(std::span<float> samples)
{
    for (auto& sample : samples) {
        const auto bits = bitsOf(sample);
        const std::uint32_t keep = isNonFinite(bits) ? 0u : ~0u;
        sample = std::bit_cast<float>(bits & keep);
    }
}

bool allFinite(std::span<const float> samples)
{
    std::uint32_t nonFinite = 0;
    for (const auto sample : samples)
        nonFinite |= static_cast<std::uint32_t>(isNonFinite(bitsOf(sample)));
    return nonFinite == 0;
}

} // namespace voskar::halvix::engine
