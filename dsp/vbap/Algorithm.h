#pragma once

#include "dsp/Direction.h"

#include <cstddef>
#include <memory>
#include <vector>

// Vector-base amplitude panning over loudspeaker pairs (2-D) or triplets (3-D).
namespace voskar::vkcl {
class IFactory;
}

namespace voskar::vkcl::vbap {

// One pair or triplet: its loudspeaker indices and the inverse of the matrix of their direction
// vectors, row-major; row i weighs the cartesian direction (x, y[, z]) into loudspeaker i's gain.
struct LoudspeakerMatrix {
    std::vector<std::size_t> loudspeakers;
    std::vector<float> inverse;
};

struct LoudspeakerGain {
    std::size_t loudspeaker = 0;
    float gain = 0.0f;
};

class IAlgorithm {
public:
    virtual ~IAlgorithm() = default;
    // The unnormalised gains of the pair or triplet chosen for the direction.
    virtual std::vector<LoudspeakerGain> computeGains(const SphericalVector& direction) const = 0;
};

// Chooses, in list order, the pair or triplet with the largest smallest gain among those with no
// more (nearly) negative gains than the best found before it.
class Algorithm final : public IAlgorithm {
public:
    // The matrices stay owned by the caller and must outlive the algorithm. Throws std::runtime_error
    // for an empty list and std::out_of_range unless every entry has 2 or 3 loudspeakers like the
    // first, with as many rows of as many weights.
    explicit Algorithm(const std::vector<LoudspeakerMatrix>& matrices);

    std::vector<LoudspeakerGain> computeGains(const SphericalVector& direction) const override;

private:
    const std::vector<LoudspeakerMatrix>& matrices_;
    std::size_t numLoudspeakers_;
};

// The inner algorithm's gains, or none when any of them is below -0.01.
class AvoidNegativeAlgorithm final : public IAlgorithm {
public:
    AvoidNegativeAlgorithm(const std::vector<LoudspeakerMatrix>& matrices, const IFactory& factory);

    std::vector<LoudspeakerGain> computeGains(const SphericalVector& direction) const override;

private:
    std::unique_ptr<IAlgorithm> algorithm_;
};

} // namespace voskar::vkcl::vbap
