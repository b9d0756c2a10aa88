#include "plugin/OscDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace voskar::halvix::osc {

namespace {

using Bytes = std::span<const std::uint8_t>;

// "/ypr" and ",fff", each with its terminator and padded with zeros to four bytes, then the
// three arguments.
constexpr std::array<std::uint8_t, 16> yprHeader{'/', 'y', 'p', 'r', 0, 0, 0, 0, ',', 'f', 'f', 'f', 0, 0, 0, 0};
constexpr std::size_t yprMessageSize = yprHeader.size() + 3 * sizeof(float);

// "#bundle" with its terminator, then the 8-byte time tag, which the receiver does not honour:
// messages take effect when they arrive.
constexpr std::array<std::uint8_t, 8> bundleTag{'#', 'b', 'u', 'n', 'd', 'l', 'e', 0};
constexpr std::size_t bundleHeaderSize = bundleTag.size() + 8;

std::uint32_t bigEndian32(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

bool startsWith(Bytes bytes, std::span<const std::uint8_t> prefix)
{
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::optional<int> yawOfMessage(Bytes message)
{
    if (message.size() != yprMessageSize || !startsWith(message, yprHeader))
        return std::nullopt;
    const auto yaw = std::trunc(static_cast<double>(std::bit_cast<float>(bigEndian32(message.data() + yprHeader.size()))));
    if (!std::isfinite(yaw) || yaw < std::numeric_limits<int>::min() || yaw > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(yaw);
}

// False for a bundle that is not sound; `yaw` keeps the last valid yaw met so far.
bool decodeElement(Bytes element, int depth, std::optional<int>& yaw)
{
    if (!startsWith(element, bundleTag)) {
        if (const auto found = yawOfMessage(element))
            yaw = found;
        return true;
    }
    if (depth >= maximumBundleDepth || element.size() < bundleHeaderSize)
        return false;
    auto rest = element.subspan(bundleHeaderSize);
    while (!rest.empty()) {
        if (rest.size() < 4)
            return false;
        // An element is a whole number of 4-byte words, at least one, inside the bundle.
        const auto size = bigEndian32(rest.data());
        rest = rest.subspan(4);
        if (size == 0 || size % 4 != 0 || size > rest.size())
            return false;
        if (!decodeElement(rest.first(size), depth + 1, yaw))
            return false;
        rest = rest.subspan(size);
    }
    return true;
}

} // namespace

std::optional<int> decodeYaw(Bytes datagram)
{
    std::optional<int> yaw;
    if (!decodeElement(datagram, 0, yaw))
        return std::nullopt;
    return yaw;
}

} // namespace voskar::halvix::osc
