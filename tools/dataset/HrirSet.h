#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

struct MYSOFA_EASY;

// The measured head-related impulse responses the data set is made from: a SOFA file read with
// libmysofa, resampled to one sample rate and interpolated between the measured directions.
namespace voskar::dataset {

// Left and right ear, equal lengths.
using EarPair = std::array<std::vector<float>, 2>;

// Head-relative direction in degrees: azimuth positive to the right, elevation positive up.
struct Direction {
    float azimuthDeg;
    float elevationDeg;
};

// Where the head-related responses of a direction come from: the measured set, or the set made
// ready for the data set.
class IHrirSource {
public:
    virtual ~IHrirSource() = default;
    virtual EarPair at(float azimuthDeg, float elevationDeg) const = 0;
    virtual int getSampleRate() const = 0;
};

// The SOFA file Debian's libmysofa1 package ships, or the given one. Throws std::runtime_error
// naming the package when neither exists.
std::filesystem::path findSofaFile(const std::optional<std::filesystem::path>& requested = std::nullopt);

// libmysofa interpolates into a scratch buffer of its own, so one set serves one thread.
class HrirSet final : public IHrirSource {
public:
    // Throws std::runtime_error with libmysofa's error code when the file cannot be read.
    HrirSet(const std::filesystem::path& sofaFile, int sampleRate);

    // The measured delays (zero in the KEMAR set) are folded into the responses.
    EarPair at(float azimuthDeg, float elevationDeg) const override;

    int getSampleRate() const override { return sampleRate_; }

    // Every direction the file holds a measurement for.
    std::vector<Direction> measuredDirections() const;

private:
    struct Close {
        void operator()(MYSOFA_EASY* easy) const;
    };

    std::unique_ptr<MYSOFA_EASY, Close> easy_;
    std::size_t length_ = 0;
    std::size_t delayHeadroom_ = 0;
    int sampleRate_;
};

} // namespace voskar::dataset
