#include "dsp/random/NumberGenerator.h"

#include <algorithm>
#include <cmath>

namespace voskar::vkcl::random {

namespace {

std::mt19937 makeSeededEngine()
{
    std::random_device source;
    return std::mt19937(source());
}

// One engine output in [0, 1). Only its top 24 bits are used, the precision of a float, so the value
// is exact and cannot round up to 1.
float nextUnit(std::mt19937& engine)
{
    return static_cast<float>(engine() >> 8) * 0x1.0p-24f;
}

} // namespace

NormalDistributionNumberGenerator::NormalDistributionNumberGenerator(float mean, float standardDeviation)
    : engine_(makeSeededEngine()), mean_(mean), standardDeviation_(standardDeviation)
{
}

float NormalDistributionNumberGenerator::next()
{
    if (hasStoredValue_) {
        hasStoredValue_ = false;
        return storedValue_ * standardDeviation_ + mean_;
    }
    float u = 0.0f;
    float v = 0.0f;
    float s = 0.0f;
    do {
        u = 2.0f * nextUnit(engine_) - 1.0f;
        v = 2.0f * nextUnit(engine_) - 1.0f;
        s = u * u + v * v;
    } while (s >= 1.0f || u == 0.0f || v == 0.0f);

    float logS = 0.0f;
    if (s > 0.0001f) {
        logS = std::log(s);
    } else {
        // Tiny pairs are scaled up by a power of two before the logarithm so s keeps its precision;
        // 1.3862944 is 2 ln 2, undoing the scale in the logarithm.
        int exponent = 0;
        std::frexp(std::max(std::abs(u), std::abs(v)), &exponent);
        u = std::ldexp(u, -exponent);
        v = std::ldexp(v, -exponent);
        s = u * u + v * v;
        logS = std::log(s) + static_cast<float>(exponent) * 1.3862944f;
    }
    const float f = std::sqrt(-2.0f * logS / s);
    storedValue_ = f * v;
    hasStoredValue_ = true;
    return f * u * standardDeviation_ + mean_;
}

UniformDistributionNumberGenerator::UniformDistributionNumberGenerator(float lowerBound, float upperBound)
    : engine_(makeSeededEngine()), lowerBound_(lowerBound), upperBound_(upperBound)
{
}

float UniformDistributionNumberGenerator::next()
{
    const float value = lowerBound_ + (upperBound_ - lowerBound_) * nextUnit(engine_);
    // The product can still round up to the bound itself; the interval stays half open.
    if (upperBound_ > lowerBound_ && value >= upperBound_) {
        return std::nextafter(upperBound_, lowerBound_);
    }
    return value;
}

} // namespace voskar::vkcl::random
