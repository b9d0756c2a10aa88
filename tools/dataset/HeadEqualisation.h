#pragma once

#include "tools/dataset/HrirSet.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

// Makes the measured head-related responses sound right before the data set is built from them:
// the measurement's missing bass is restored below a crossover, and one minimum-phase filter
// takes out what every direction shares (the measurement chain and the dummy head's ear canal),
// so that the power average over all directions and both ears is flat. Interaural differences
// are left as measured.
namespace voskar::dataset {

// The first sample of a response that reaches a tenth of its peak magnitude.
std::size_t onsetSample(std::span<const float> response);

// The power response averaged over the given directions and both ears, one value per bin of an
// FFT of fftLength (responses longer than that are cut).
std::vector<double> diffuseFieldAverage(const IHrirSource& source, const std::vector<Direction>& directions,
                                        std::size_t fftLength);

// Each bin replaced by the mean of the bins within widthOctaves(f) around its frequency f (half
// on either side); binHz is the spacing of the bins.
std::vector<double> smoothOverOctaves(const std::vector<double>& power, double binHz,
                                      const std::function<double(double)>& widthOctaves);

// Where the measured bass gives out: 1.5 times the lowest third-octave band down to which the
// diffuse-field average stays within 1.5 dB of its 200 to 500 Hz level, kept within 150 to 300 Hz.
double chooseCrossoverHz(const HrirSet& measured);

// The bass extension of measured responses: above the crossover each ear keeps its measured
// response (through a fourth-order Linkwitz-Riley high-pass), below it gets a flat one at the
// ear's mean level over the octave above the crossover, starting at the ear's measured onset
// (an impulse there through the matching low-pass). The two halves sum in phase, so the phase
// stays smooth through the crossover, and both are causal, so nothing rings before the onset;
// the bass keeps the measured interaural time difference. Both halves are linear, so a sum of
// responses (a direct sound and its reflections) may be split and filtered as a whole.
class BassExtension final {
public:
    struct Onset {
        std::array<std::size_t, 2> onsetSamples; // per ear
        std::array<float, 2> levels;             // per ear, the flat bass's gain
    };

    BassExtension(int sampleRate, double crossoverHz);

    // Where and how loud each ear's bass impulse goes. With matchItd the later ear's onset
    // follows the earlier one's by the pair's interaural time difference, which the onsets only
    // approximate (searched a few samples around them); a room's reflections, many and weaker,
    // keep the onsets as they are.
    Onset measure(const EarPair& measured, bool matchItd = true) const;

    // The measured half, in place.
    void highPass(std::span<float> samples) const;
    // The bass half: the impulses (at the onsets, with the levels) through the low-pass, in place.
    void lowPass(std::span<float> impulses) const;

    // One measured pair extended, longer by the filters' decay (12 ms).
    EarPair extend(const EarPair& measured) const;

    double getCrossoverHz() const { return crossoverHz_; }

private:
    int sampleRate_;
    double crossoverHz_;
    std::size_t tailSamples_;
    std::vector<double> levelFrequenciesHz_;
};

// The measured set with its bass extended at the crossover chosen from its data.
class BassExtendedHrirs final : public IHrirSource {
public:
    explicit BassExtendedHrirs(const HrirSet& measured);

    EarPair at(float azimuthDeg, float elevationDeg) const override;
    int getSampleRate() const override { return measured_.getSampleRate(); }

    const BassExtension& getExtension() const { return extension_; }

private:
    const HrirSet& measured_;
    BassExtension extension_;
};

// The inverse of a set's diffuse-field average as a minimum-phase filter: the average over the
// given directions is smoothed to a third of an octave, normalised to 1 at 1 kHz and inverted,
// with at most 10 dB of boost and the inverse held at its 20 Hz and 16 kHz values beyond them
// (the measurement holds nothing trustworthy there).
class DiffuseFieldEqualiser final {
public:
    DiffuseFieldEqualiser(const IHrirSource& source, const std::vector<Direction>& directions);

    // The same equaliser with one loudspeaker's calibration in the room folded into its filter,
    // as a studio calibrates each monitor at the listening spot: inRoomPower is the power the
    // loudspeaker gives the ears through this equaliser, per bin of an FFT of fftLength. It is
    // smoothed over a third of an octave in the bass (the room's modes and boundary dips),
    // widening to an octave from 2 kHz (so the head's narrow cues of direction stay), normalised
    // at 1 kHz and inverted within +-6 dB.
    DiffuseFieldEqualiser calibrated(const std::vector<double>& inRoomPower, std::size_t fftLength) const;

    // About 43 ms of filter at every rate; its last quarter fades out.
    const std::vector<float>& getFilter() const { return filter_; }

    // A pair through the filter, cut to its own length.
    EarPair apply(const EarPair& pair) const;

    // The diffuse-field power of the equalised set (the smoothed average times the filter's power
    // response), one value per bin of an FFT of fftLength: what a diffuse field at the ears sounds like.
    std::vector<double> equalisedPower(std::size_t fftLength) const;

private:
    DiffuseFieldEqualiser() = default;
    void makeFilter();

    int sampleRate_ = 0;
    std::size_t fftLength_ = 0;
    double binHz_ = 0.0;
    std::vector<double> smoothedPower_; // at the equaliser's own bins, 1 at 1 kHz
    std::vector<double> magnitude_;     // the filter's, at the same bins
    std::vector<float> filter_;
};

} // namespace voskar::dataset
