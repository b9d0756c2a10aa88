/*
 * Damages copies of valid inputs and makes malformed text for the fuzz kinds. Every random choice
 * goes through one helper that draws from the caller's generator, so the same generator state
 * leads to the same damage. This lets a case be made again from its seed, and it also means that
 * adding or reordering draws changes the cases that follow.
 */
#include "tools/fuzz/Mutations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace voskar::fuzz {

// Both bounds are inclusive and low must not exceed high, so callers pass size - 1 for an index
// and rule out empty input first.
std::size_t pick(Random& random, std::size_t low, std::size_t high)
{
    return std::uniform_int_distribution<std::size_t>(low, high)(random);
}

Bytes truncated(const Bytes& bytes, Random& random)
{
    if (bytes.empty())
        return bytes;
    // Keeps between 0 and size - 1 bytes, so at least one byte is lost.
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(pick(random, 0, bytes.size() - 1))};
}

Bytes withFlippedBits(const Bytes& bytes, Random& random)
{
    auto result = bytes;
    if (result.empty())
        return result;
    // Flips may hit the same bit twice and cancel each other.
    for (auto flips = pick(random, 1, 8); flips > 0; --flips)
        result[pick(random, 0, result.size() - 1)] ^= static_cast<std::uint8_t>(1u << pick(random, 0, 7));
    return result;
}

Bytes withZeroedRange(const Bytes& bytes, Random& random)
{
    auto result = bytes;
    if (result.empty())
        return result;
    const auto begin = pick(random, 0, result.size() - 1);
    // The end is exclusive, so 1 to 64 bytes are cleared. With 10 bytes and a begin of 9, only the
    // last byte is.
    const auto end = pick(random, begin + 1, std::min(result.size(), begin + 64));
    std::fill(result.begin() + static_cast<std::ptrdiff_t>(begin), result.begin() + static_cast<std::ptrdiff_t>(end), 0);
    return result;
}

Bytes withHugeWord(const Bytes& bytes, Random& random)
{
    auto result = bytes;
    if (result.size() < 4)
        return result;
    constexpr std::array<std::uint32_t, 5> words{0x7fffffffu, 0xffffffffu, 0x80000000u, 0x40000000u, 0x00ffffffu};
    const auto word = words[pick(random, 0, words.size() - 1)];
    // Picks an offset that is a multiple of four: 10 bytes allow 0 or 4, and the last two bytes
    // stay untouched.
    const auto at = pick(random, 0, result.size() / 4 - 1) * 4;
    // Writes the low byte first whatever the host's byte order, so 0x40000000 becomes 00 00 00 40.
    for (std::size_t k = 0; k < 4; ++k)
        result[at + k] = static_cast<std::uint8_t>(word >> (8 * k));
    return result;
}

Bytes withExtremeFloat(const Bytes& bytes, Random& random)
{
    auto result = bytes;
    if (result.size() < 4)
        return result;
    constexpr std::array<float, 6> values{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
                                          std::numeric_limits<float>::max(), 1e26f};
    // Takes the float's bit pattern, not its converted value, so infinity is stored as 00 00 80
    // 7f.
    const auto bits = std::bit_cast<std::uint32_t>(values[pick(random, 0, values.size() - 1)]);
    const auto at = pick(random, 0, result.size() / 4 - 1) * 4;
    for (std::size_t k = 0; k < 4; ++k)
        result[at + k] = static_cast<std::uint8_t>(bits >> (8 * k));
    return result;
}

Bytes damaged(const Bytes& bytes, Random& random)
{
    switch (pick(random, 0, 3)) {
    case 0:
        return truncated(bytes, random);
    case 1:
        return withFlippedBits(bytes, random);
    case 2:
        return withZeroedRange(bytes, random);
    default:
        return withHugeWord(bytes, random);
    }
}

std::string invalidUtf8(Random& random, std::size_t maximumLength)
{
    static const std::array<std::string, 9> pieces{
        "a", "/", "\xc3\xa9", "\xe2\x82", "\x80", "\xbf\xbf", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
    std::string text;
    const auto length = pick(random, 1, maximumLength);
    // Whole pieces are appended, so the text can exceed the drawn length by up to three bytes.
    while (text.size() < length) {
        // Now and then any byte above 0x7f on its own.
        if (pick(random, 0, 3) == 0)
            text += static_cast<char>(pick(random, 0x80, 0xff));
        else
            text += pieces[pick(random, 0, pieces.size() - 1)];
    }
    return text;
}

} // namespace voskar::fuzz
