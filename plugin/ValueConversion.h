#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Host values can be anything a project file or a host sends (NaN, values outside the range), so
// every float that becomes an index, an int or a gain is clamped first. Real-time safe.
namespace voskar::halvix::core {

// Clamps into [minimum, maximum] and truncates toward zero; NaN gives fallback.
inline int toClampedInt(float value, int minimum, int maximum, int fallback) noexcept
{
    if (std::isnan(value))
        return fallback;
    return static_cast<int>(std::clamp(value, static_cast<float>(minimum), static_cast<float>(maximum)));
}

// An index below count (count > 0), truncated; NaN gives 0.
inline std::uint64_t toClampedIndex(float value, std::uint64_t count) noexcept
{
    if (std::isnan(value) || value <= 0.0f)
        return 0;
    const auto last = static_cast<float>(count - 1);
    return value >= last ? count - 1 : static_cast<std::uint64_t>(value);
}

// Clamps into [minimum, maximum]; NaN gives fallback.
inline float toClampedFloat(float value, float minimum, float maximum, float fallback) noexcept
{
    return std::isnan(value) ? fallback : std::clamp(value, minimum, maximum);
}

} // namespace voskar::halvix::core
