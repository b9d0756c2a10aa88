/*
 * Spreads a source by panning several directions around it and summing their gains. Both spreaders
 * pass each direction through an algorithm that may reject it with an empty result, then to the
 * accumulator, which scales the gains to unit power before adding them to out. The output is added
 * to, never cleared, so the caller prepares it and normalises the sum if it needs that.
 */
#include "dsp/vbap/Spreader.h"

#include "dsp/IFactory.h"
#include "dsp/vbap/Algorithm.h"
#include "dsp/vbap/Gains.h"

#include <array>
#include <cmath>

namespace voskar::vkcl::vbap {

namespace {

constexpr float pi = 3.1415927f;

float sinDeg(float degrees)
{
    return std::sin(degrees * pi / 180.0f);
}

float cosDeg(float degrees)
{
    return std::cos(degrees * pi / 180.0f);
}

bool isFinite(const SphericalVector& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

} // namespace

// Interpolates on the sphere: for a target 90 degrees away and an angle of 30, the weights are sin
// 60 = 0.87 for the source and sin 30 = 0.5 for the target.
SphericalVector slideToward(const SphericalVector& from, SphericalVector toward, float angleDeg)
{
    float between = angleBetween(from, toward);
    if (std::abs(between) < 1.0f) {
        toward = SphericalVector::fromAngles(from.azimuth() + 90.0f, 0.0f);
        between = angleBetween(from, toward);
    }
    float q = sinDeg(180.0f - between);
    if (q == 0.0f) {
        // A directly opposite target would divide by zero. The value of q scales both weights
        // alike, and the final normalisation takes it out again.
        q = 1e-7f;
    }
    const auto slid = from * (sinDeg(between - angleDeg) / q) + toward * (sinDeg(angleDeg) / q);
    return slid / slid.length();
}

Spreader2D::Spreader2D(const std::vector<LoudspeakerMatrix>& matrices, const IFactory& factory)
    : algorithm_(factory.createAvoidNegativeAlgorithm(matrices)), accumulator_(factory.createGainAccumulator())
{
}

// Defined here, where the types that the header only declares are complete, as unique_ptr needs to
// delete them.
Spreader2D::~Spreader2D() = default;

void Spreader2D::spread(const SphericalVector& direction, float spreadDeg, std::span<float> out) const
{
    for (const float factor : {-4.0f, -2.0f, -1.0f, 1.0f, 2.0f, 4.0f}) {
        // A spread of 40 degrees gives offsets of -40, -20, -10, 10, 20 and 40. The source's
        // elevation is dropped.
        const auto spreadDirection = SphericalVector::fromAngles(direction.azimuth() + factor * spreadDeg / 4.0f, 0.0f);
        accumulator_->accumulate(algorithm_->computeGains(spreadDirection), out);
    }
}

Spreader3D::Spreader3D(const std::vector<LoudspeakerMatrix>& matrices, const IFactory& factory)
    : algorithm_(factory.createAvoidNegativeAlgorithm(matrices)), accumulator_(factory.createGainAccumulator())
{
}

Spreader3D::~Spreader3D() = default;

void Spreader3D::spread(const SphericalVector& d, float spreadDeg, std::span<float> out) const
{
    // Four points on the circle of the spread around d, four between them, and two rings nearer d.
    const auto r = slideToward(d, SphericalVector::fromCartesian(0.0f, 1.0f, 0.0f), spreadDeg);
    // Taking away the part of r along d leaves a vector at right angles to d, which becomes the
    // unit vector t.
    const auto offset = r - d * cosDeg(spreadDeg);
    const auto t = offset / offset.length();
    std::array<SphericalVector, 16> points;
    points[0] = r;
    // Each cross product with d turns the point a quarter circle around d, so points 1 to 3 lie at
    // 90, 180 and 270 degrees from t.
    points[1] = normalizedCross(t, d);
    points[2] = normalizedCross(points[1], d);
    points[3] = normalizedCross(points[2], d);
    points[4] = midpoint(t, points[1]);
    points[5] = midpoint(points[1], points[2]);
    points[6] = midpoint(points[2], points[3]);
    points[7] = midpoint(points[3], t);
    points[8] = midpoint(d, t);
    for (std::size_t k = 9; k < 12; ++k) {
        points[k] = midpoint(d, points[k - 8]);
    }
    // Points 12 to 15 halve the way from d to points 8 to 11.
    for (std::size_t k = 12; k < 16; ++k) {
        points[k] = midpoint(d, points[k - 4]);
    }
    for (const auto& point : points) {
        // The points end up at the same angle from d, so a point counts by its bearing rather than
        // its distance.
        auto slid = slideToward(d, point, spreadDeg);
        if (!isFinite(slid)) {
            slid = d;
        }
        accumulator_->accumulate(algorithm_->computeGains(slid), out);
    }
}

} // namespace voskar::vkcl::vbap
