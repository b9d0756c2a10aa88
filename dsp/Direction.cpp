/*
 * Turns angles into cartesian vectors and back under two separate conventions. Direction orders
 * its vector (right, up, front) and is rotated by a matrix such as makeRotationMatrix builds,
 * while SphericalVector orders it (x, y, z) with z up and keeps angles and components side by
 * side. SphericalVector arithmetic works on the components and goes back through fromCartesian,
 * which recomputes the angles, so the two forms stay in step.
 */
#include "dsp/Direction.h"

#include <algorithm>
#include <cmath>

namespace voskar::vkcl {

namespace {

constexpr float pi = 3.1415927f;
constexpr float radiansPerDegree = 0.017453292f;

float toRadians(float degrees)
{
    return degrees * pi / 180.0f;
}

float toDegrees(float radians)
{
    return radians * 180.0f / pi;
}

} // namespace

Matrix::Matrix(std::size_t numRows, std::size_t numColumns, float initialValue)
    : numRows_(numRows), numColumns_(numColumns), elements_(numRows * numColumns, initialValue)
{
}

std::span<float> Matrix::row(std::size_t index)
{
    return std::span<float>(elements_).subspan(index * numColumns_, numColumns_);
}

std::span<const float> Matrix::row(std::size_t index) const
{
    return std::span<const float>(elements_).subspan(index * numColumns_, numColumns_);
}

bool Matrix::isIdentity() const
{
    if (numRows_ != numColumns_) {
        return false;
    }
    for (std::size_t r = 0; r < numRows_; ++r) {
        for (std::size_t c = 0; c < numColumns_; ++c) {
            // Exact comparison is enough for zero angles: makeRotationMatrix(0, 0, 0) yields -0 in
            // one place, which still equals 0.
            if (row(r)[c] != (r == c ? 1.0f : 0.0f)) {
                return false;
            }
        }
    }
    return true;
}

Matrix makeRotationMatrix(float yawDeg, float pitchDeg, float rollDeg)
{
    const float a = toRadians(yawDeg);
    const float b = toRadians(pitchDeg);
    const float c = toRadians(rollDeg);
    const float sa = std::sin(a), ca = std::cos(a);
    const float sb = std::sin(b), cb = std::cos(b);
    const float sc = std::sin(c), cc = std::cos(c);

    Matrix m(3, 3, 0.0f);
    auto r0 = m.row(0);
    auto r1 = m.row(1);
    auto r2 = m.row(2);
    // Each row is where one axis ends up. A yaw of 90 makes the last row about (-1, 0, 0), so a
    // source in front comes out on the left, at azimuth -90.
    r0[0] = sb * sa * sc + cc * ca;
    r0[1] = cc * sa * sb - sc * ca;
    r0[2] = cb * sa;
    r1[0] = sc * cb;
    r1[1] = cc * cb;
    r1[2] = -sb;
    r2[0] = sb * ca * sc - cc * sa;
    r2[1] = cc * ca * sb + sc * sa;
    r2[2] = cb * ca;
    return m;
}

void Direction::rotate(const Matrix& rotation)
{
    // Returning early spares the values the rounding of the trip through sines and atan2; past
    // this point the matrix must be at least 3 x 3.
    if (rotation.isIdentity()) {
        return;
    }
    const float az = toRadians(azimuth);
    const float el = toRadians(elevation);
    const float v[3] = {std::sin(az) * std::cos(el) * distance, std::sin(el) * distance, std::cos(az) * std::cos(el) * distance};
    float rotated[3] = {0.0f, 0.0f, 0.0f};
    for (std::size_t j = 0; j < 3; ++j) {
        for (std::size_t k = 0; k < 3; ++k) {
            rotated[j] += v[k] * rotation.row(k)[j];
        }
    }
    const float right = rotated[0];
    const float up = rotated[1];
    const float front = rotated[2];

    // Close to the right-left axis atan2 is ill-conditioned; snap to the side instead.
    float newAzimuth = std::abs(front) < 0.001f ? (right < 0.0f ? -90.0f : 90.0f) : toDegrees(std::atan2(right, front));
    // Adding 360 and taking it off again leaves -90 as it was but turns -180 into 180, which keeps
    // the range half-open.
    if (newAzimuth < 0.0f) {
        newAzimuth += 360.0f;
    }
    newAzimuth = std::clamp(newAzimuth, 0.0f, 360.0f);
    if (newAzimuth > 180.0f) {
        newAzimuth -= 360.0f;
    }
    const float horizontal = std::sqrt(right * right + front * front);
    azimuth = newAzimuth;
    // The small term keeps straight up and straight down finite.
    elevation = toDegrees(std::atan2(up, horizontal + 0.001f));
    distance = std::sqrt(right * right + up * up + front * front);
}

SphericalVector SphericalVector::fromAngles(float azimuthDeg, float elevationDeg)
{
    const double az = azimuthDeg * radiansPerDegree;
    const double el = elevationDeg * radiansPerDegree;
    SphericalVector v;
    // The angles are kept as given, so 270 stays 270 here, whereas fromCartesian would report the
    // same direction as about -90.
    v.azimuth_ = azimuthDeg;
    v.elevation_ = elevationDeg;
    v.x_ = static_cast<float>(std::cos(az) * std::cos(el));
    v.y_ = static_cast<float>(std::sin(az) * std::cos(el));
    v.z_ = static_cast<float>(std::sin(el));
    return v;
}

SphericalVector SphericalVector::fromCartesian(float x, float y, float z)
{
    const double dx = x, dy = y, dz = z;
    SphericalVector v;
    v.azimuth_ = static_cast<float>(std::atan2(dy, dx) / radiansPerDegree);
    v.elevation_ = static_cast<float>(std::atan2(dz, std::sqrt(dx * dx + dy * dy)) / radiansPerDegree);
    v.x_ = x;
    v.y_ = y;
    v.z_ = z;
    return v;
}

float SphericalVector::length() const
{
    return std::sqrt(x_ * x_ + y_ * y_ + z_ * z_);
}

SphericalVector operator*(const SphericalVector& v, float factor)
{
    return SphericalVector::fromCartesian(v.x_ * factor, v.y_ * factor, v.z_ * factor);
}

SphericalVector operator/(const SphericalVector& v, float divisor)
{
    return SphericalVector::fromCartesian(v.x_ / divisor, v.y_ / divisor, v.z_ / divisor);
}

SphericalVector operator+(const SphericalVector& a, const SphericalVector& b)
{
    return SphericalVector::fromCartesian(a.x_ + b.x_, a.y_ + b.y_, a.z_ + b.z_);
}

SphericalVector operator-(const SphericalVector& a, const SphericalVector& b)
{
    return SphericalVector::fromCartesian(a.x_ - b.x_, a.y_ - b.y_, a.z_ - b.z_);
}

float dot(const SphericalVector& a, const SphericalVector& b)
{
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

SphericalVector midpoint(const SphericalVector& a, const SphericalVector& b)
{
    return (a + b) * 0.5f;
}

// For (1, 0, 0) and (0, 1, 0) this gives (0, 0, 1); swapping them flips the sign. The inputs must
// not be parallel, because their cross product then has length 0 and the division has no usable
// result.
SphericalVector normalizedCross(const SphericalVector& a, const SphericalVector& b)
{
    const auto cross = SphericalVector::fromCartesian(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                                                      a.x() * b.y() - a.y() * b.x());
    return cross / cross.length();
}

// Both vectors need length 1 for a true angle: (1, 0, 0) against the midpoint (0.5, 0.5, 0) has a
// dot product of 0.5 and gives 60, not 45.
float angleBetween(const SphericalVector& a, const SphericalVector& b)
{
    return std::acos(std::clamp(dot(a, b), -1.0f, 1.0f)) / pi * 180.0f;
}

} // namespace voskar::vkcl
