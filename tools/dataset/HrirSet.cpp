/*
 * Opens a measured set of head-related responses through libmysofa and serves an ear pair for a
 * requested direction. The constructor opens the file at one sample rate and fixes the response
 * length, with extra room if the file carries onset delays; at() relies on both values, so its
 * pairs have the same length for every direction. Azimuth is positive to the right here while
 * SOFA's y axis points left, so the conversions in at() and measuredDirections() both flip that
 * sign and must stay each other's inverse.
 */
#include "tools/dataset/HrirSet.h"

#include <mysofa.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace voskar::dataset {

namespace {

// Where libmysofa1 installs its measured KEMAR set (default.sofa is a link to it).
const std::array<std::filesystem::path, 2> shippedSofaFiles = {"/usr/share/libmysofa/MIT_KEMAR_normal_pinna.sofa",
                                                               "/usr/share/libmysofa/default.sofa"};

// Room for the measured onset delays, which libmysofa reports apart from the responses.
constexpr double maxDelaySeconds = 0.002;

} // namespace

// A requested path that is not a regular file throws instead of falling back to the shipped set,
// so a mistyped path cannot quietly produce data from other measurements.
std::filesystem::path findSofaFile(const std::optional<std::filesystem::path>& requested)
{
    if (requested) {
        if (!std::filesystem::is_regular_file(*requested)) {
            throw std::runtime_error("SOFA file not found: " + requested->string());
        }
        return *requested;
    }
    for (const auto& candidate : shippedSofaFiles) {
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    throw std::runtime_error("No measured head-related responses found (" + shippedSofaFiles[0].string() +
                             "): install the Debian package libmysofa1 (apt-get install libmysofa1)");
}

// unique_ptr calls this only for a non-null handle, so a failed open never reaches mysofa_close.
void HrirSet::Close::operator()(MYSOFA_EASY* easy) const
{
    mysofa_close(easy);
}

HrirSet::HrirSet(const std::filesystem::path& sofaFile, int sampleRate) : sampleRate_(sampleRate)
{
    int filterLength = 0;
    int error = 0;
    // The handle goes into easy_ before the checks, so the throw below still closes it if
    // libmysofa returned one along with an error.
    easy_.reset(mysofa_open(sofaFile.c_str(), static_cast<float>(sampleRate), &filterLength, &error));
    if (!easy_ || error != MYSOFA_OK || filterLength <= 0) {
        throw std::runtime_error("libmysofa cannot read " + sofaFile.string() + " at " + std::to_string(sampleRate) +
                                 " Hz (error " + std::to_string(error) + ")");
    }
    const auto& delays = easy_->hrtf->DataDelay;
    // One non-zero delay anywhere in the file reserves the headroom for all directions, which
    // keeps the length uniform.
    const bool hasDelays = std::any_of(delays.values, delays.values + delays.elements, [](float d) { return d != 0.0f; });
    // Rounded up to whole samples: at 44100 Hz, 88.2 becomes 89.
    delayHeadroom_ = hasDelays ? static_cast<std::size_t>(std::ceil(maxDelaySeconds * sampleRate)) : 0;
    length_ = static_cast<std::size_t>(filterLength) + delayHeadroom_;
}

EarPair HrirSet::at(float azimuthDeg, float elevationDeg) const
{
    // SOFA's cartesian frame: x to the front, y to the left, z up.
    const double azimuth = azimuthDeg * std::numbers::pi / 180.0;
    const double elevation = elevationDeg * std::numbers::pi / 180.0;
    const auto x = static_cast<float>(std::cos(elevation) * std::cos(azimuth));
    // Negated because y points left: azimuth 90 at elevation 0 gives y = -1, the right-hand side.
    const auto y = static_cast<float>(-std::cos(elevation) * std::sin(azimuth));
    const auto z = static_cast<float>(std::sin(elevation));

    // libmysofa writes through raw pointers, so the buffers need its own filter length, without
    // the headroom.
    const std::size_t filterLength = length_ - delayHeadroom_;
    EarPair measured{std::vector<float>(filterLength), std::vector<float>(filterLength)};
    float delayLeft = 0.0f;
    float delayRight = 0.0f;
    mysofa_getfilter_float(easy_.get(), x, y, z, measured[0].data(), measured[1].data(), &delayLeft, &delayRight);
    if (delayHeadroom_ == 0) {
        return measured;
    }

    EarPair result{std::vector<float>(length_), std::vector<float>(length_)};
    const std::array<float, 2> delays = {delayLeft, delayRight};
    for (std::size_t ear = 0; ear < 2; ++ear) {
        // The delay is in seconds; 0.0005 at 48000 Hz shifts by 24 samples. Capping it at the
        // headroom keeps the copy inside length_.
        const auto shift = std::min(delayHeadroom_, static_cast<std::size_t>(std::lround(delays[ear] * sampleRate_)));
        std::copy(measured[ear].begin(), measured[ear].end(), result[ear].begin() + static_cast<std::ptrdiff_t>(shift));
    }
    return result;
}

std::vector<Direction> HrirSet::measuredDirections() const
{
    // mysofa_open leaves the positions in SOFA's cartesian frame (x front, y left, z up).
    const auto& hrtf = *easy_->hrtf;
    std::vector<Direction> directions;
    directions.reserve(hrtf.M);
    for (unsigned int m = 0; m < hrtf.M; ++m) {
        const float* position = hrtf.SourcePosition.values + 3 * static_cast<std::size_t>(m);
        const double toDegrees = 180.0 / std::numbers::pi;
        const double horizontal = std::hypot(position[0], position[1]);
        // The distance to the source cancels out in both angles. A source at (0, 1, 0) is on the
        // left and gives azimuth -90.
        directions.push_back({static_cast<float>(-std::atan2(position[1], position[0]) * toDegrees),
                              static_cast<float>(std::atan2(position[2], horizontal) * toDegrees)});
    }
    return directions;
}

} // namespace voskar::dataset
