#pragma once

#include <random>

// Random number generators, each seeded once from the system's nondeterministic source.
// next() is real-time safe.
namespace voskar::vkcl::random {

class INumberGenerator {
public:
    virtual ~INumberGenerator() = default;
    virtual float next() = 0;
};

// Normal values by the polar method; every second call returns the stored partner of a pair.
class NormalDistributionNumberGenerator final : public INumberGenerator {
public:
    NormalDistributionNumberGenerator(float mean, float standardDeviation);

    float next() override;

private:
    std::mt19937 engine_;
    float mean_;
    float standardDeviation_;
    bool hasStoredValue_ = false;
    float storedValue_ = 0.0f;
};

// Uniform values in [lowerBound, upperBound): the upper bound itself is never returned.
class UniformDistributionNumberGenerator final : public INumberGenerator {
public:
    UniformDistributionNumberGenerator(float lowerBound, float upperBound);

    float next() override;

private:
    std::mt19937 engine_;
    float lowerBound_;
    float upperBound_;
};

} // namespace voskar::vkcl::random
