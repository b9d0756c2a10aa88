#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Seeded damage to bytes, shared by every kind of input.
namespace voskar::fuzz {

using Bytes = std::vector<std::uint8_t>;
using Random = std::mt19937;

// A random whole number in [low, high].
std::size_t pick(Random& random, std::size_t low, std::size_t high);

// The bytes cut short at a random length.
Bytes truncated(const Bytes& bytes, Random& random);
// One to eight single-bit flips at random places.
Bytes withFlippedBits(const Bytes& bytes, Random& random);
// A random range set to zero.
Bytes withZeroedRange(const Bytes& bytes, Random& random);
// A 32-bit word at a random place (aligned) set to a huge or negative size.
Bytes withHugeWord(const Bytes& bytes, Random& random);
// One of the above, picked at random.
Bytes damaged(const Bytes& bytes, Random& random);

// Text of random length that is mostly not valid UTF-8: truncated and overlong sequences, lone
// continuation bytes, surrogates and code points above U+10FFFF among plain characters.
std::string invalidUtf8(Random& random, std::size_t maximumLength);

// The float bits at an aligned place replaced by NaN, an infinity, a denormal or a huge value.
Bytes withExtremeFloat(const Bytes& bytes, Random& random);

} // namespace voskar::fuzz
