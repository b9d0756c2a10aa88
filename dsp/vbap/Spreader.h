#pragma once

#include "dsp/Direction.h"

#include <memory>
#include <span>
#include <vector>

// Widens a panned source by adding the gains of directions spread around it.
namespace voskar::vkcl {
class IFactory;
}

namespace voskar::vkcl::vbap {

struct LoudspeakerMatrix;
class IAlgorithm;
class IGainAccumulator;

class ISpreader {
public:
    virtual ~ISpreader() = default;
    // Accumulates, into out (indexed by loudspeaker), the unit-power gains of the directions spread
    // by spreadDeg around the source.
    virtual void spread(const SphericalVector& direction, float spreadDeg, std::span<float> out) const = 0;
};

// Six horizontal directions at azimuth offsets of -4, -2, -1, 1, 2 and 4 quarters of the spread; the
// source itself is not among them.
class Spreader2D final : public ISpreader {
public:
    // The matrices stay owned by the caller and must outlive the spreader.
    Spreader2D(const std::vector<LoudspeakerMatrix>& matrices, const IFactory& factory);
    ~Spreader2D() override;

    void spread(const SphericalVector& direction, float spreadDeg, std::span<float> out) const override;

private:
    std::unique_ptr<IAlgorithm> algorithm_;
    std::unique_ptr<IGainAccumulator> accumulator_;
};

// Sixteen directions, each slid by the spread from the source toward one of sixteen points around it.
// A point that cannot be formed (spread 0, rounding) falls back to the source direction itself.
class Spreader3D final : public ISpreader {
public:
    Spreader3D(const std::vector<LoudspeakerMatrix>& matrices, const IFactory& factory);
    ~Spreader3D() override;

    void spread(const SphericalVector& direction, float spreadDeg, std::span<float> out) const override;

private:
    std::unique_ptr<IAlgorithm> algorithm_;
    std::unique_ptr<IGainAccumulator> accumulator_;
};

// The direction at angleDeg from `from` on the great circle toward `toward`, normalised. A target
// within 1 degree of the source is replaced by the horizontal direction 90 degrees to its side.
SphericalVector slideToward(const SphericalVector& from, SphericalVector toward, float angleDeg);

} // namespace voskar::vkcl::vbap
