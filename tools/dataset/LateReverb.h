#pragma once

#include "tools/dataset/HrirSet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The late, diffuse part of a room response: Gaussian noise per ear that decays exponentially
// with a reverberation time of its own in each frequency band, coloured like a diffuse sound
// field at the ears and about as coherent between the ears as a real head makes it.
namespace voskar::dataset {

struct DecayBand {
    double upperHz; // the band ends here (the last band runs to the Nyquist frequency)
    double rt60Seconds;
};

struct LateReverbSpec {
    std::vector<DecayBand> bands; // ascending; the first starts at 0 Hz
    double earDistanceM;          // sets the diffuse-field coherence, sin(kd) / kd
    double onsetSeconds;          // raised-cosine fade-in at the start
    double fadeOutSeconds;        // raised-cosine fade-out at the end
};

class LateReverb final {
public:
    // diffuseFieldPower: the ears' mean power response over all directions at the FFT grid of
    // fftLengthFor(length), one value per bin (DiffuseFieldEqualiser::equalisedPower).
    LateReverb(int sampleRate, std::size_t length, LateReverbSpec spec, std::vector<double> diffuseFieldPower);

    // A pair whose band power (20 Hz to 20 kHz) per ear is 1; the same seed gives the same pair.
    // With identicalEars both ears carry the same signal.
    EarPair generate(std::uint64_t seed, bool identicalEars = false) const;

    // The amplitude envelope of one band at t seconds after the start, without fades.
    static double decayEnvelope(double rt60Seconds, double tSeconds);

private:
    int sampleRate_;
    std::size_t length_;
    std::size_t fftLength_;
    LateReverbSpec spec_;
    std::vector<std::vector<double>> bandMasks_; // per band, per bin; they sum to 1 at every bin
    std::vector<double> coherence_;              // per band
    std::vector<double> colour_;                 // per bin, amplitude
};

} // namespace voskar::dataset
