/*
 * Turns a direction in whole degrees into an index in a grid stored row by row, and returns the
 * response or value held there. Both lookups go through cellOf, so the same angles always mean the
 * same cell. The constructor checks the step and that the two lists match in length, but not that
 * the grid is full; a gap at its end shows up as an exception on lookup.
 */
#include "datafiles/HrirSet.h"

#include <stdexcept>

namespace voskar::voskserial {
namespace {

constexpr std::int32_t fullCircle = 360;

// An angle in degrees into (-180, 180].
std::int32_t wrapAngle(std::int32_t degrees)
{
    // The remainder keeps the sign of the input and lies within -359 to 359, so one correction is
    // enough: 270 becomes -90, and -180 becomes 180.
    auto a = degrees % fullCircle;
    if (a <= -180)
        a += fullCircle;
    else if (a > 180)
        a -= fullCircle;
    return a;
}

} // namespace

HrirSet::HrirSet(std::int32_t id, std::string name, std::size_t stepDegrees,
                 std::vector<std::unique_ptr<vktl::AudioBuffer<float>>> responses, std::vector<std::int32_t> values)
    : id_(id), name_(std::move(name)), stepDegrees_(stepDegrees), columns_(0), responses_(std::move(responses)),
      values_(std::move(values))
{
    // Zero is tested first to avoid dividing by it. A step that passes is at most 360, so cellOf
    // can narrow it to 32 bits without loss.
    if (stepDegrees_ == 0 || fullCircle % stepDegrees_ != 0)
        throw std::invalid_argument("HRIR grid step must be a positive divisor of 360 degrees");
    if (responses_.size() != values_.size())
        throw std::invalid_argument("HRIR set needs one value per response");
    // The extra column lets a row hold both -180 and 180: step 5 gives 73 columns, 0 to 72.
    columns_ = fullCircle / stepDegrees_ + 1;
}

std::int32_t HrirSet::getId() const
{
    return id_;
}

const std::string& HrirSet::getName() const
{
    return name_;
}

const vktl::AudioBuffer<float>& HrirSet::getImpulseResponse(std::int32_t azimuth, std::int32_t elevation) const
{
    // The reference is valid only as long as this set lives.
    return *responses_[cellOf(azimuth, elevation)];
}

std::int32_t HrirSet::getValue(std::int32_t azimuth, std::int32_t elevation) const
{
    return values_[cellOf(azimuth, elevation)];
}

std::size_t HrirSet::cellOf(std::int32_t azimuth, std::int32_t elevation) const
{
    // Elevation into (-180, 180], then over a pole: 100 degrees up is 80 degrees up facing the
    // other way, so the azimuth turns by half a circle.
    auto e = wrapAngle(elevation);
    // Reduced before the half turn is added, so an azimuth near the integer limit cannot overflow.
    auto a = azimuth % fullCircle;
    if (e > 90 || e < -90) {
        // Elevation 100 with azimuth 30 becomes elevation 80 with azimuth 210, which wraps to
        // -150; elevation -100 becomes -80.
        e = (e > 0 ? 180 : -180) - e;
        a += 180;
    }
    a = wrapAngle(a);
    const auto step = static_cast<std::int32_t>(stepDegrees_);
    // Both sums are non-negative here, so the division rounds down to the lower grid line. With
    // step 5, azimuth 32 and elevation 12 give column 212 / 5 = 42, row 102 / 5 = 20 and cell 20 *
    // 73 + 42 = 1502.
    const auto column = static_cast<std::size_t>((a + 180) / step);
    const auto row = static_cast<std::size_t>((e + 90) / step);
    const auto cell = row * columns_ + column;
    if (cell >= responses_.size())
        throw std::out_of_range("HRIR grid cell outside the stored directions");
    return cell;
}

} // namespace voskar::voskserial
