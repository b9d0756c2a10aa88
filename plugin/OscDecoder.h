#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The head tracker's datagrams, decoded without trusting a byte of them: the only message the
// receiver acts on is "/ypr" with the type tags ",fff" (yaw, pitch, roll as big-endian float32),
// alone or inside bundles.
namespace voskar::halvix::osc {

// Bundles inside bundles deeper than this are ignored whole.
constexpr int maximumBundleDepth = 8;

// The yaw, in whole degrees truncated toward zero, of the last valid "/ypr" message of a
// datagram, or nothing. The address must be "/ypr" itself (no pattern), the message exactly
// three float32 and the yaw finite and within the int range. A bundle whose element sizes do not
// fit it, or that nests too deeply, yields nothing; other messages inside a sound bundle are
// skipped. Work and stack are bounded by the datagram's length and the depth limit; no
// allocation, so the reading thread may call it for every datagram.
std::optional<int> decodeYaw(std::span<const std::uint8_t> datagram);

} // namespace voskar::halvix::osc
