#include "engine/FiniteSamples.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace voskar::halvix::engine {

namespace {

// NaN and the infinities are exactly the floats whose exponent bits are all set.
constexpr std::uint32_t exponentBits = 0x7f800000u;

// Four samples' bits at a time: GCC keeps these vectors in the SSE2 registers every x86-64
// has, which the compiler's own vectoriser does not reach at -O2.
constexpr std::size_t lanes = 4;
typedef std::uint32_t BitLanes __attribute__((vector_size(lanes * sizeof(std::uint32_t))));

std::uint32_t bitsOf(float sample)
{
    return std::bit_cast<std::uint32_t>(sample);
}

bool isNonFinite(std::uint32_t bits)
{
    return (bits & exponentBits) == exponentBits;
}

BitLanes loadBits(const float* samples)
{
    BitLanes bits;
    std::memcpy(&bits, samples, sizeof(bits));
    return bits;
}

// All ones in the lanes that are not finite.
BitLanes nonFiniteMask(BitLanes bits)
{
    return reinterpret_cast<BitLanes>((bits & exponentBits) == exponentBits);
}

} // namespace

void zeroNonFinite(std::span<float> samples)
{
    std::size_t k = 0;
    for (; k + lanes <= samples.size(); k += lanes) {
        const BitLanes bits = loadBits(samples.data() + k);
        const BitLanes kept = bits & ~nonFiniteMask(bits);
        std::memcpy(samples.data() + k, &kept, sizeof(kept));
    }
    for (; k < samples.size(); ++k) {
        const auto bits = bitsOf(samples[k]);
        samples[k] = std::bit_cast<float>(isNonFinite(bits) ? 0u : bits);
    }
}

bool allFinite(std::span<const float> samples)
{
    BitLanes nonFinite{};
    std::size_t k = 0;
    for (; k + lanes <= samples.size(); k += lanes)
        nonFinite |= nonFiniteMask(loadBits(samples.data() + k));
    bool any = false;
    for (std::size_t lane = 0; lane < lanes; ++lane)
        any |= nonFinite[lane] != 0;
    for (; k < samples.size(); ++k)
        any |= isNonFinite(bitsOf(samples[k]));
    return !any;
}

} // namespace voskar::halvix::engine
