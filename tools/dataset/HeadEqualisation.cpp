/*
 * Repairs measured head responses in two stages. BassExtension splits each ear at a crossover
 * chosen from the diffuse-field average and puts a synthetic bass impulse, aligned to the measured
 * onset, under the high-passed measurement. DiffuseFieldEqualiser then averages the power of a
 * source over many directions, smooths and inverts it, and turns the result into one minimum-phase
 * filter shared by both ears. Its magnitude_ is the master from which makeFilter derives filter_,
 * so the filter has to be rebuilt after each change of the magnitude, as calibrated does on its
 * copy.
 */
#include "tools/dataset/HeadEqualisation.h"

#include "dsp/BiquadFilter.h"
#include "tools/dataset/BrirParts.h"
#include "tools/dataset/SignalTools.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace voskar::dataset {

namespace {

// A Linkwitz-Riley crossover of fourth order is two Butterworth sections of second order per half.
constexpr float linkwitzRileyQ = 0.70710678f;
// The low-pass half has decayed by more than 60 dB after 12 ms at the lowest crossover.
constexpr double tailSeconds = 0.012;
// Long enough to resolve the bass: about 6 Hz per bin.
constexpr double crossoverAnalysisSeconds = 0.085;
// Much longer than the filter cut from it, which leaves the cepstrum room to decay before it wraps
// around the FFT.
constexpr double equaliserAnalysisSeconds = 0.15;
constexpr double equaliserSeconds = 0.043;
// The limits in dB are applied to power, so they are divided by 10, not 20, when converted.
constexpr double maxBoostDb = 10.0;
constexpr double maxCalibrationDb = 6.0;
constexpr double trustedLowHz = 20.0;
constexpr double trustedHighHz = 16000.0;

// Each section is 3 dB down at the crossover, so a half is 6 dB down there and the two halves,
// being in phase, add up to full level. Every pass builds a new processor and so starts from
// silence.
void linkwitzRiley4(std::span<float> samples, int sampleRate, double crossoverHz, const vkcl::IBiquadCoefficientConverter& half)
{
    const auto coefficients = half.convert(static_cast<float>(crossoverHz / sampleRate), 0.0f, linkwitzRileyQ);
    for (int section = 0; section < 2; ++section) {
        vkcl::BiquadProcessor(coefficients).process(samples);
    }
}

// Mean of the power over the bins of [lowHz, highHz].
double bandMean(const std::vector<double>& power, double binHz, double lowHz, double highHz)
{
    // With bins 6 Hz apart, 200 to 500 Hz covers bins 34 to 83. A band too narrow to contain a
    // bin, such as 20 to 21 Hz, gives first 4 and last 3; the clamp raises last to 4, so at least
    // one bin is averaged and the divisor stays above zero.
    const auto first = std::min(power.size() - 1, static_cast<std::size_t>(std::ceil(lowHz / binHz)));
    const auto last = std::clamp(static_cast<std::size_t>(std::floor(highHz / binHz)), first, power.size() - 1);
    const double sum = std::accumulate(power.begin() + static_cast<std::ptrdiff_t>(first),
                                       power.begin() + static_cast<std::ptrdiff_t>(last) + 1, 0.0);
    return sum / static_cast<double>(last - first + 1);
}

// The value at frequency hz, linearly between the bins and held beyond the last.
double interpolate(const std::vector<double>& values, double binHz, double hz)
{
    // A position of 2.25 gives three quarters of bin 2 and one quarter of bin 3. At the last bin
    // both neighbours are the same.
    const double position = std::clamp(hz / binHz, 0.0, static_cast<double>(values.size() - 1));
    const auto below = static_cast<std::size_t>(position);
    const auto above = std::min(below + 1, values.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return values[below] + fraction * (values[above] - values[below]);
}

// The minimum-phase response with the given magnitude at the bins of an FFT of fftLength, by
// folding the real cepstrum onto its causal half.
std::vector<float> minimumPhase(const std::vector<double>& magnitude, std::size_t fftLength, std::size_t length)
{
    // The logarithm needs magnitudes above zero; the floor on the power and the calibration limits
    // keep them finite and positive.
    Spectrum logMagnitude(magnitude.size());
    std::transform(magnitude.begin(), magnitude.end(), logMagnitude.begin(),
                   [](double m) { return std::complex<double>(std::log(m)); });
    const auto cepstrum = toSignal(logMagnitude, fftLength, fftLength);
    std::vector<float> folded(fftLength, 0.0f);
    // The cepstrum of a real, even log magnitude is symmetric, so doubling the first half takes in
    // its mirror image. Samples 0 and fftLength / 2 are their own mirror images and count once:
    // with a length of 8, samples 1 to 3 are doubled, 0 and 4 kept, and 5 to 7 left at zero.
    folded[0] = cepstrum[0];
    for (std::size_t n = 1; n < fftLength / 2; ++n) {
        folded[n] = 2.0f * cepstrum[n];
    }
    folded[fftLength / 2] = cepstrum[fftLength / 2];
    auto spectrum = toSpectrum(folded, fftLength);
    std::transform(spectrum.begin(), spectrum.end(), spectrum.begin(), [](std::complex<double> c) { return std::exp(c); });
    // Minimum phase gathers the energy at the start, so cutting to length loses little.
    return toSignal(spectrum, fftLength, length);
}

} // namespace

std::size_t onsetSample(std::span<const float> response)
{
    float peak = 0.0f;
    for (const float x : response) {
        peak = std::max(peak, std::abs(x));
    }
    // With a peak of 0.8 the first sample of at least 0.08 counts. A silent response matches at
    // its first sample and an empty one has no match, so both give 0.
    const auto first = std::find_if(response.begin(), response.end(), [peak](float x) { return std::abs(x) >= 0.1f * peak; });
    return first == response.end() ? 0 : static_cast<std::size_t>(first - response.begin());
}

std::vector<double> diffuseFieldAverage(const IHrirSource& source, const std::vector<Direction>& directions,
                                        std::size_t fftLength)
{
    std::vector<double> power(fftLength / 2 + 1, 0.0);
    for (const auto& direction : directions) {
        for (const auto& ear : source.at(direction.azimuthDeg, direction.elevationDeg)) {
            const auto spectrum = toSpectrum(ear, fftLength);
            for (std::size_t k = 0; k < power.size(); ++k) {
                power[k] += std::norm(spectrum[k]);
            }
        }
    }
    // Two ears per direction. An empty list divides by 2 rather than 0 and returns all zeros.
    const auto count = static_cast<double>(2 * std::max<std::size_t>(directions.size(), 1));
    std::transform(power.begin(), power.end(), power.begin(), [count](double p) { return p / count; });
    return power;
}

std::vector<double> smoothOverOctaves(const std::vector<double>& power, double binHz,
                                      const std::function<double(double)>& widthOctaves)
{
    // prefix[k] is the sum of the first k bins, so the mean over a window takes one subtraction,
    // however wide it is.
    std::vector<double> prefix(power.size() + 1, 0.0);
    std::partial_sum(power.begin(), power.end(), prefix.begin() + 1);
    std::vector<double> smoothed(power.size());
    for (std::size_t k = 0; k < power.size(); ++k) {
        const double f = static_cast<double>(k) * binHz;
        const double halfWidth = std::pow(2.0, 0.5 * widthOctaves(f));
        // For a third of an octave halfWidth is about 1.122, so bin 100 averages bins 90 to 112.
        // Bin k is kept inside its own window: at bin 3 the window holds no other bin and the
        // value stays as it is. Near the top the window is cut at the last bin.
        const auto first = std::min(k, static_cast<std::size_t>(std::ceil(f / halfWidth / binHz)));
        const auto last = std::clamp(static_cast<std::size_t>(std::floor(f * halfWidth / binHz)), k, power.size() - 1);
        smoothed[k] = (prefix[last + 1] - prefix[first]) / static_cast<double>(last - first + 1);
    }
    return smoothed;
}

double chooseCrossoverHz(const HrirSet& measured)
{
    const int rate = measured.getSampleRate();
    const std::size_t fftLength = fftLengthFor(static_cast<std::size_t>(crossoverAnalysisSeconds * rate));
    const double binHz = static_cast<double>(rate) / static_cast<double>(fftLength);
    const auto power = diffuseFieldAverage(measured, measured.measuredDirections(), fftLength);
    const double plateau = bandMean(power, binHz, 200.0, 500.0);
    const double halfBand = std::pow(2.0, 1.0 / 6.0);
    double knee = 500.0;
    auto centres = thirdOctaveCentresHz(20.0, 500.0);
    // Walks down from 500 Hz and stops at the first band that is more than 1.5 dB too loud or too
    // quiet, so a lower band that happens to fit again is not considered. If 160 Hz is the last
    // good band, the crossover is 240 Hz.
    for (auto centre = centres.rbegin(); centre != centres.rend(); ++centre) {
        const double levelDb = 10.0 * std::log10(bandMean(power, binHz, *centre / halfBand, *centre * halfBand) / plateau);
        if (std::abs(levelDb) > 1.5) {
            break;
        }
        knee = *centre;
    }
    return std::clamp(1.5 * knee, 150.0, 300.0);
}

BassExtension::BassExtension(int sampleRate, double crossoverHz)
    : sampleRate_(sampleRate), crossoverHz_(crossoverHz), tailSamples_(static_cast<std::size_t>(tailSeconds * sampleRate))
{
    // The octave above the crossover, at three points.
    for (int i = 0; i < 3; ++i) {
        // For a crossover of 200 Hz these are 200, 283 and 400 Hz.
        levelFrequenciesHz_.push_back(crossoverHz * std::pow(2.0, i / 2.0));
    }
}

BassExtension::Onset BassExtension::measure(const EarPair& measured, bool matchItd) const
{
    Onset onset{};
    for (std::size_t ear = 0; ear < 2; ++ear) {
        // The ear's level just above the crossover, as a power mean.
        double power = 0.0;
        for (const auto value : responseAt(measured[ear], sampleRate_, levelFrequenciesHz_)) {
            power += std::norm(value);
        }
        onset.levels[ear] = static_cast<float>(std::sqrt(power / static_cast<double>(levelFrequenciesHz_.size())));
        onset.onsetSamples[ear] = onsetSample(measured[ear]);
    }
    if (!matchItd) {
        return onset;
    }
    // Signed, because ear 0 may be the later one and an unsigned difference would wrap.
    const auto onsetDifference =
        static_cast<std::int32_t>(onset.onsetSamples[1]) - static_cast<std::int32_t>(onset.onsetSamples[0]);
    constexpr std::int32_t searchSamples = 4;
    const auto itd = measureItdSamples(measured, sampleRate_, onsetDifference - searchSamples, onsetDifference + searchSamples);
    // A positive difference means that ear 1 is later, and only the later ear moves. With onsets
    // at 30 and 52 the search runs from 18 to 26; a result of 24 moves ear 1 to 54.
    if (itd >= 0) {
        onset.onsetSamples[1] = onset.onsetSamples[0] + static_cast<std::size_t>(itd);
    } else {
        onset.onsetSamples[0] = onset.onsetSamples[1] + static_cast<std::size_t>(-itd);
    }
    return onset;
}

void BassExtension::highPass(std::span<float> samples) const
{
    linkwitzRiley4(samples, sampleRate_, crossoverHz_, vkcl::HighpassCoefficientConverter{});
}

void BassExtension::lowPass(std::span<float> impulses) const
{
    linkwitzRiley4(impulses, sampleRate_, crossoverHz_, vkcl::LowpassCoefficientConverter{});
}

EarPair BassExtension::extend(const EarPair& measured) const
{
    const auto onset = measure(measured);
    EarPair extended;
    for (std::size_t ear = 0; ear < 2; ++ear) {
        auto& high = extended[ear];
        // The zeros at the end give the filters room to decay: 576 samples at 48000 Hz.
        high.assign(measured[ear].size() + tailSamples_, 0.0f);
        std::copy(measured[ear].begin(), measured[ear].end(), high.begin());
        highPass(high);
        std::vector<float> low(high.size(), 0.0f);
        // A single impulse has the same magnitude at all frequencies, so after the low-pass its
        // height is the gain of the bass: 0.5 here gives a flat bass at 0.5.
        low[onset.onsetSamples[ear]] = onset.levels[ear];
        lowPass(low);
        std::transform(high.begin(), high.end(), low.begin(), high.begin(), std::plus<>());
    }
    return extended;
}

// Keeps a reference to the measured set, which must outlive this object. The crossover is chosen
// once from all measured directions, so every direction is split at the same frequency.
BassExtendedHrirs::BassExtendedHrirs(const HrirSet& measured)
    : measured_(measured), extension_(measured.getSampleRate(), chooseCrossoverHz(measured))
{
}

EarPair BassExtendedHrirs::at(float azimuthDeg, float elevationDeg) const
{
    return extension_.extend(measured_.at(azimuthDeg, elevationDeg));
}

// The initialisers build on one another in the order in which the members are declared: rate, FFT
// length, bin spacing.
DiffuseFieldEqualiser::DiffuseFieldEqualiser(const IHrirSource& source, const std::vector<Direction>& directions)
    : sampleRate_(source.getSampleRate()),
      fftLength_(fftLengthFor(static_cast<std::size_t>(equaliserAnalysisSeconds * sampleRate_))),
      binHz_(static_cast<double>(sampleRate_) / static_cast<double>(fftLength_))
{
    smoothedPower_ =
        smoothOverOctaves(diffuseFieldAverage(source, directions, fftLength_), binHz_, [](double) { return 1.0 / 3.0; });
    // Read before the division below, which overwrites the values it comes from.
    const double reference = interpolate(smoothedPower_, binHz_, 1000.0);
    std::transform(smoothedPower_.begin(), smoothedPower_.end(), smoothedPower_.begin(),
                   [reference](double p) { return p / reference; });

    const double floor = std::pow(10.0, -maxBoostDb / 10.0);
    magnitude_.resize(smoothedPower_.size());
    for (std::size_t k = 0; k < magnitude_.size(); ++k) {
        const double f = std::clamp(static_cast<double>(k) * binHz_, trustedLowHz, trustedHighHz);
        // A power of 0.25 gives a gain of 2. A power of 0.01 is raised to the floor of 0.1 and
        // gives 3.16, the 10 dB limit; cuts have no such limit.
        magnitude_[k] = 1.0 / std::sqrt(std::max(interpolate(smoothedPower_, binHz_, f), floor));
    }
    makeFilter();
}

DiffuseFieldEqualiser DiffuseFieldEqualiser::calibrated(const std::vector<double>& inRoomPower, std::size_t fftLength) const
{
    // The room's power and this filter may use different FFT lengths, so the former is read with
    // its own bin spacing and the magnitude is stepped through with binHz_.
    const double roomBinHz = static_cast<double>(sampleRate_) / static_cast<double>(fftLength);
    auto smoothed = smoothOverOctaves(inRoomPower, roomBinHz, [](double f) {
        // The width is a third of an octave up to 500 Hz, two thirds at 1000 Hz and one from 2000
        // Hz. Raising f to at least 1 avoids the logarithm of zero at bin 0.
        return std::clamp(1.0 / 3.0 + (2.0 / 3.0) * std::log2(std::max(f, 1.0) / 500.0) / 2.0, 1.0 / 3.0, 1.0);
    });
    const double reference = interpolate(smoothed, roomBinHz, 1000.0);
    const double limit = std::pow(10.0, maxCalibrationDb / 10.0);
    // Works on a copy, so one equaliser can be the base for several loudspeakers. The copied
    // smoothedPower_ stays as it is, since only the filter changes.
    auto result = *this;
    for (std::size_t k = 0; k < result.magnitude_.size(); ++k) {
        const double f = std::clamp(static_cast<double>(k) * binHz_, trustedLowHz, trustedHighHz);
        // The limit is a power ratio of about 3.98: a room peak of 8 is clamped to it and divides
        // the magnitude by about 2.
        const double power = std::clamp(interpolate(smoothed, roomBinHz, f) / reference, 1.0 / limit, limit);
        result.magnitude_[k] /= std::sqrt(power);
    }
    result.makeFilter();
    return result;
}

void DiffuseFieldEqualiser::makeFilter()
{
    filter_ = minimumPhase(magnitude_, fftLength_, static_cast<std::size_t>(equaliserSeconds * sampleRate_));
    // At 48000 Hz the filter has 2064 samples, of which the last 516 fade, so the cut leaves no
    // step.
    fadeOutTail(filter_, filter_.size() / 4);
}

EarPair DiffuseFieldEqualiser::apply(const EarPair& pair) const
{
    EarPair result;
    for (std::size_t ear = 0; ear < 2; ++ear) {
        // Both ears get the same filter, which leaves the differences between them in level and
        // time unchanged.
        result[ear] = convolve(pair[ear], filter_);
        result[ear].resize(pair[ear].size());
    }
    return result;
}

std::vector<double> DiffuseFieldEqualiser::equalisedPower(std::size_t fftLength) const
{
    // Uses the finished filter rather than magnitude_, so the effect of cutting and fading it is
    // included, as is a calibration.
    const auto response = toSpectrum(filter_, fftLength);
    const double binHz = static_cast<double>(sampleRate_) / static_cast<double>(fftLength);
    std::vector<double> power(response.size());
    for (std::size_t k = 0; k < power.size(); ++k) {
        power[k] = interpolate(smoothedPower_, binHz_, static_cast<double>(k) * binHz) * std::norm(response[k]);
    }
    return power;
}

} // namespace voskar::dataset
