#pragma once

#include <cstdint>
#include <vector>

// The geometry of the image-source method in a rectangular room centred on the origin.
namespace voskar::vkcl::shoeboxmodel {

// A point kept in cartesian and spherical form; setting a coordinate recomputes azimuth, elevation
// (degrees) and distance, all in single precision.
class Position final {
public:
    Position() = default;
    Position(float x, float y, float z);

    float azimuth() const { return azimuth_; }
    float elevation() const { return elevation_; }
    float distance() const { return distance_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float z() const { return z_; }
    void setX(float x);
    void setY(float y);
    void setZ(float z);

private:
    void updateSpherical();

    float azimuth_ = 0.0f;
    float elevation_ = 0.0f;
    float distance_ = 0.0f;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float z_ = 0.0f;
};

// The walls: 1 and 2 lie across the x axis, 3 and 4 across y, 5 and 6 across z.
struct SurfaceType {
    static constexpr std::int32_t First = 1;
    static constexpr std::int32_t Last = 6;
};

struct Surface {
    float coordinate = 0.0f; // where the wall crosses its axis
    std::int32_t type = 0;
};

// A mirrored source and the walls that made it, in the order of reflection; the direct sound has none.
struct ImageSource {
    Position position;
    std::vector<std::int32_t> surfaces;
};

} // namespace voskar::vkcl::shoeboxmodel
