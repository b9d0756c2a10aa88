/*
 * Keeps a point's angles and distance in step with its cartesian coordinates by recomputing all
 * three after every change.
 */
#include "dsp/shoeboxmodel/ImageSource.h"

#include <cmath>

namespace voskar::vkcl::shoeboxmodel {

Position::Position(float x, float y, float z) : x_(x), y_(y), z_(z)
{
    updateSpherical();
}

void Position::setX(float x)
{
    x_ = x;
    updateSpherical();
}

void Position::setY(float y)
{
    y_ = y;
    updateSpherical();
}

void Position::setZ(float z)
{
    z_ = z;
    updateSpherical();
}

void Position::updateSpherical()
{
    constexpr float radiansPerDegree = 0.017453292f;
    // atan2 keeps the quadrant: (0, -1, 0) gives -90 degrees, and the origin gives 0 without a
    // division.
    azimuth_ = std::atan2(y_, x_) / radiansPerDegree;
    elevation_ = std::atan2(z_, std::sqrt(x_ * x_ + y_ * y_)) / radiansPerDegree;
    distance_ = std::sqrt(x_ * x_ + y_ * y_ + z_ * z_);
}

} // namespace voskar::vkcl::shoeboxmodel
