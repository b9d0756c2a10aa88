/*
 * Converts between decibels, gains, milliseconds and samples, and answers small questions about
 * powers of two, angles and near-equality. No function keeps state, and most stand alone. The two
 * power-of-two helpers share one saturating rounding to int32, so both judge the same number for
 * the same input.
 */
#include "dsp/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace voskar::vkcl {

namespace {

// n converted to double, rounded to nearest and narrowed to int32; saturates instead of
// the undefined behaviour of an out-of-range conversion.
std::int32_t toInt32Rounded(std::uint64_t n)
{
    const double rounded = std::nearbyint(static_cast<double>(n));
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

} // namespace

float decibelsToGain(float gainDb)
{
    return std::pow(10.0f, gainDb / 20.0f);
}

float gainToDecibels(float gain, float floorDb)
{
    return gain > 0.0f ? 20.0f * std::log10(gain) : floorDb;
}

std::uint64_t msToSamples(const float& durationMs, double sampleRate)
{
    const double samples = static_cast<double>(durationMs) * sampleRate / 1000.0;
    // Negative, NaN and out-of-range products would make the conversion undefined.
    if (!(samples > 0.0))
        return 0;
    constexpr auto longest = std::numeric_limits<std::uint64_t>::max();
    // As a double the largest uint64 rounds up to 2^64, so the comparison must be strict to keep
    // that first unrepresentable value out of the cast.
    return samples < static_cast<double>(longest) ? static_cast<std::uint64_t>(samples) : longest;
}

bool isPowerOfTwo(std::uint64_t n)
{
    const auto r = toInt32Rounded(n);
    // Clearing the lowest set bit leaves 0 only for a single-bit number: 8 & 7 is 0, while 12 & 11
    // is 8.
    return r >= 2 && (r & (r - 1)) == 0;
}

std::int64_t nextPowerOfTwo(std::uint64_t n)
{
    // Held in 64 bits because a saturated r of 2^31 - 1 drives power up to 2^31, which int32
    // cannot hold.
    const std::int64_t r = toInt32Rounded(n);
    std::int64_t power = 1;
    while (power <= r)
        power <<= 1;
    return power;
}

std::int32_t quantizeAngle(std::int32_t angleDeg, std::int32_t stepDeg)
{
    if (stepDeg == 0)
        return angleDeg;
    const std::int64_t a = angleDeg;
    // Widened before taking the absolute value, since the magnitude of the smallest int32 does not
    // fit in int32.
    const std::int64_t step = std::llabs(static_cast<std::int64_t>(stepDeg));
    std::int64_t best = 360;
    std::int64_t bestDistance = 360;
    for (std::int64_t k = 0; k < 360; k += step) {
        // Maps the upward count to signed angles: a step of 90 visits 0, 90, 180 and -90.
        const std::int64_t g = k <= 180 ? k : k - 360;
        if (g == a)
            return static_cast<std::int32_t>(g);
        const bool sameSide = (g < 0 && (a < 0 || a >= 180)) || (g >= 0 && g < 180 && a >= 0 && a <= 179);
        // On one side the distance is a plain difference; otherwise it is the shorter way through
        // 0 or through 180. For -170 and a step of 90 the distances are 170, 100, 10 and 80, so
        // 180 wins.
        const std::int64_t d =
            sameSide ? std::llabs(a - g) : std::min(std::llabs(g) + std::llabs(a), 360 - std::llabs(g) - std::llabs(a));
        if (d < bestDistance) {
            best = g;
            bestDistance = d;
        }
    }
    return static_cast<std::int32_t>(best);
}

bool approximatelyEqual(float a, float b)
{
    constexpr float tolerance = 1.1920929e-6f;
    const float difference = std::abs(a - b);
    // Passing against either operand means the larger magnitude sets the tolerance. Zero therefore
    // matches only zero, and a NaN matches nothing, itself included.
    return difference <= std::abs(a) * tolerance || difference <= std::abs(b) * tolerance;
}

} // namespace voskar::vkcl
