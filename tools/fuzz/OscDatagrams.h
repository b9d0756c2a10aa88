#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

// OSC 1.0 datagrams built byte by byte, sound or damaged on purpose, for the receiver's tests and
// the fuzzer.
namespace voskar::fuzz::osc {

using Datagram = std::vector<std::uint8_t>;

inline void appendBigEndian32(Datagram& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The text, its terminator and zeros up to a multiple of four bytes.
inline void appendString(Datagram& bytes, std::string_view text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    do
        bytes.push_back(0);
    while (bytes.size() % 4 != 0);
}

inline void appendFloat(Datagram& bytes, float value)
{
    appendBigEndian32(bytes, std::bit_cast<std::uint32_t>(value));
}

// A message whose argument bytes are given as they stand.
inline Datagram message(std::string_view address, std::string_view typeTags, const Datagram& arguments = {})
{
    Datagram bytes;
    appendString(bytes, address);
    appendString(bytes, typeTags);
    bytes.insert(bytes.end(), arguments.begin(), arguments.end());
    return bytes;
}

// Yaw, pitch and roll as three float32 arguments.
inline Datagram floatArguments(float yaw, float pitch = 0.0f, float roll = 0.0f)
{
    Datagram arguments;
    for (const auto value : {yaw, pitch, roll})
        appendFloat(arguments, value);
    return arguments;
}

inline Datagram ypr(float yaw, float pitch = 0.0f, float roll = 0.0f)
{
    return message("/ypr", ",fff", floatArguments(yaw, pitch, roll));
}

// A bundle with a zero time tag ("at once") and each element behind its size.
inline Datagram bundle(const std::vector<Datagram>& elements)
{
    Datagram bytes;
    appendString(bytes, "#bundle");
    appendBigEndian32(bytes, 0);
    appendBigEndian32(bytes, 1);
    for (const auto& element : elements) {
        appendBigEndian32(bytes, static_cast<std::uint32_t>(element.size()));
        bytes.insert(bytes.end(), element.begin(), element.end());
    }
    return bytes;
}

// The element inside `depth` bundles, each holding the next alone.
inline Datagram nestedBundles(const Datagram& element, int depth)
{
    // Built from the inside out in one buffer: every level adds 16 header bytes and a size word in
    // front, so deep nesting stays linear in time.
    Datagram reversed(element.rbegin(), element.rend());
    for (int level = 0; level < depth; ++level) {
        const auto size = static_cast<std::uint32_t>(reversed.size());
        for (int shift = 0; shift <= 24; shift += 8)
            reversed.push_back(static_cast<std::uint8_t>(size >> shift));
        Datagram header;
        appendString(header, "#bundle");
        appendBigEndian32(header, 0);
        appendBigEndian32(header, 1);
        reversed.insert(reversed.end(), header.rbegin(), header.rend());
    }
    return {reversed.rbegin(), reversed.rend()};
}

} // namespace voskar::fuzz::osc
