#pragma once

#include "tools/dataset/ControlRoom.h"
#include "tools/dataset/HeadEqualisation.h"
#include "tools/dataset/HrirSet.h"
#include "tools/dataset/SignalTools.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The direct part of a binaural room response (the head-related response of the loudspeaker's
// direction plus the room's early reflections, each from its own direction) and its interaural
// time difference.
namespace voskar::dataset {

// A world azimuth seen from a head turned to orientationDeg (positive to the right), in (-180, 180].
float headRelativeAzimuth(float azimuthDeg, int orientationDeg);

// What is done to the measured responses a direct part is made of, the direct sound and every
// reflection alike.
struct DirectPartEqualisation {
    std::optional<BassExtension> bass; // none: the measured bass
    std::vector<float> equaliser;      // none: unfiltered
};

class DirectPartBuilder final {
public:
    // length: samples of the part; the last fadeOutSeconds fade out. Every wall a reflection
    // meets low-passes it once at wallCutoffHz (absorption grows with frequency).
    DirectPartBuilder(const HrirSet& hrirs, std::size_t length, double fadeOutSeconds, double wallCutoffHz,
                      DirectPartEqualisation equalisation = {});

    // The loudspeaker at that world direction, for a head turned to orientationDeg. The direct
    // sound starts where its head-related response does; each reflection follows at its delay.
    EarPair build(float azimuthDeg, float elevationDeg, const std::vector<Reflection>& reflections, int orientationDeg) const;

private:
    void passWalls(std::vector<double>& samples, int walls) const;

    const HrirSet& hrirs_;
    std::size_t length_;
    std::optional<BassExtension> bass_;
    std::size_t fftLength_; // holds the part and the equaliser's whole response
    Spectrum equaliser_;    // at fftLength_, empty without one
    std::size_t fadeOutSamples_;
    double wallPole_;
};

// Fourth-order Butterworth low-pass, in place.
void butterworthLowPass4(std::span<float> samples, int sampleRate, double cutoffHz);

// The interaural time difference of a head-related pair in samples: the lag of the largest
// cross-correlation of both ears below 1500 Hz, within +-1 ms. Positive when the left ear leads.
std::int32_t measureItdSamples(const EarPair& hrir, int sampleRate);
// The same, searched only from fromLag to toLag (within +-1 ms).
std::int32_t measureItdSamples(const EarPair& hrir, int sampleRate, std::int32_t fromLag, std::int32_t toLag);

} // namespace voskar::dataset
