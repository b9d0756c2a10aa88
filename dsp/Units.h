#pragma once

#include <cstdint>

// Unit helpers shared by the whole system. All are pure and real-time safe.
namespace voskar::vkcl {

// 10^(dB/20).
float decibelsToGain(float gainDb);

// 20*log10(gain) for gain > 0, else floorDb (the engine passes -150).
float gainToDecibels(float gain, float floorDb);

// Truncates ms * rate / 1000, computed in double. Negative or NaN products give 0, huge ones saturate.
std::uint64_t msToSamples(const float& durationMs, double sampleRate);

// n is taken through double and a saturating int32 conversion; 1 is not a power of two.
bool isPowerOfTwo(std::uint64_t n);

// The smallest power of two strictly greater than n (0 gives 1, 512 gives 1024).
std::int64_t nextPowerOfTwo(std::uint64_t n);

// The grid angle nearest to angleDeg, among multiples of stepDeg in (-180, 180];
// on a tie the candidate met first (counting up from 0) wins. A step of 0 returns the angle.
std::int32_t quantizeAngle(std::int32_t angleDeg, std::int32_t stepDeg);

// Relative comparison with a tolerance of ten float epsilons.
bool approximatelyEqual(float a, float b);

} // namespace voskar::vkcl
