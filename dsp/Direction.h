#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Direction and rotation maths for choosing impulse responses by head orientation, and the
// spherical vectors of the panning code. Plain single-threaded value types.
namespace voskar::vkcl {

// A dense matrix of floats. Copies are deep: two matrices never share their elements.
class Matrix final {
public:
    Matrix(std::size_t numRows, std::size_t numColumns, float initialValue);

    std::size_t getNumRows() const { return numRows_; }
    std::size_t getNumColumns() const { return numColumns_; }
    std::span<float> row(std::size_t index);
    std::span<const float> row(std::size_t index) const;
    // Square, with exactly 1 on the diagonal and exactly 0 everywhere else.
    bool isIdentity() const;

private:
    std::size_t numRows_;
    std::size_t numColumns_;
    std::vector<float> elements_;
};

// The 3 x 3 rotation by yaw about the up axis, then pitch about the right axis, then roll about the
// front axis, for row vectors ordered (right, up, front). Angles in degrees.
Matrix makeRotationMatrix(float yawDeg, float pitchDeg, float rollDeg);

// Azimuth positive to the right and elevation positive up, both in degrees.
struct Direction {
    float azimuth = 0.0f;
    float elevation = 0.0f;
    float distance = 1.0f;

    // Rotates in place as the row vector (right, up, front) times the matrix; the identity leaves the
    // values exactly as they are. The azimuth comes back in (-180, 180].
    void rotate(const Matrix& rotation);
};

// Angles in degrees together with the cartesian form x = cos(az)cos(el), y = sin(az)cos(el),
// z = sin(el) (azimuth counted from x toward y). The cartesian part need not have length 1.
class SphericalVector final {
public:
    // Azimuth 0, elevation 0, (1, 0, 0).
    SphericalVector() = default;
    static SphericalVector fromAngles(float azimuthDeg, float elevationDeg);
    static SphericalVector fromCartesian(float x, float y, float z);

    float azimuth() const { return azimuth_; }
    float elevation() const { return elevation_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float z() const { return z_; }
    float length() const;

    friend SphericalVector operator*(const SphericalVector& v, float factor);
    friend SphericalVector operator/(const SphericalVector& v, float divisor);
    friend SphericalVector operator+(const SphericalVector& a, const SphericalVector& b);
    friend SphericalVector operator-(const SphericalVector& a, const SphericalVector& b);

private:
    float azimuth_ = 0.0f;
    float elevation_ = 0.0f;
    float x_ = 1.0f;
    float y_ = 0.0f;
    float z_ = 0.0f;
};

float dot(const SphericalVector& a, const SphericalVector& b);
// (a + b) * 0.5, not renormalised.
SphericalVector midpoint(const SphericalVector& a, const SphericalVector& b);
// a x b divided by its length.
SphericalVector normalizedCross(const SphericalVector& a, const SphericalVector& b);
// acos of the dot product in degrees, without normalising; a dot product rounded beyond +-1 counts as +-1.
float angleBetween(const SphericalVector& a, const SphericalVector& b);

} // namespace voskar::vkcl
