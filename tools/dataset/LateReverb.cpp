#include "tools/dataset/LateReverb.h"

#include "tools/dataset/SignalTools.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace voskar::dataset {

namespace {

constexpr double speedOfSound = 343.0;
// Crossovers between decay bands are half an octave wide on either side of the band edge.
constexpr double crossoverOctaves = 0.5;

// Share of the band below edgeHz at frequency f; the share above is one minus it.
double lowerShare(double f, double edgeHz)
{
    if (f <= 0.0) {
        return 1.0;
    }
    const double u = std::clamp(std::log2(f / edgeHz) / crossoverOctaves, -1.0, 1.0);
    return 0.5 * (1.0 - std::sin(0.5 * std::numbers::pi * u));
}

// The raised-cosine gain at position samples into a fade of length samples. A fade without a
// length passes the signal unchanged (0 / 0 at its first sample would be NaN).
double fadeGain(double position, double length)
{
    if (!(length > 0.0)) {
        return 1.0;
    }
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(position / length, 0.0, 1.0));
}

// Standard normal values from a fixed engine and our own Box-Muller transform, so the noise is
// the same with every standard library.
class GaussianNoise final {
public:
    explicit GaussianNoise(std::uint64_t seed) : engine_(seed) {}

    double next()
    {
        if (hasSpare_) {
            hasSpare_ = false;
            return spare_;
        }
        const double u1 = (static_cast<double>(engine_() >> 11) + 1.0) * 0x1.0p-53; // (0, 1]
        const double u2 = static_cast<double>(engine_() >> 11) * 0x1.0p-53;         // [0, 1)
        const double radius = std::sqrt(-2.0 * std::log(u1));
        spare_ = radius * std::sin(2.0 * std::numbers::pi * u2);
        hasSpare_ = true;
        return radius * std::cos(2.0 * std::numbers::pi * u2);
    }

private:
    std::mt19937_64 engine_;
    double spare_ = 0.0;
    bool hasSpare_ = false;
};

Spectrum noiseSpectrum(GaussianNoise& noise, std::size_t fftLength)
{
    std::vector<float> samples(fftLength);
    std::generate(samples.begin(), samples.end(), [&noise] { return static_cast<float>(noise.next()); });
    auto spectrum = toSpectrum(samples, fftLength);
    spectrum.front() = 0.0; // no DC offset in the tail
    return spectrum;
}

} // namespace

double LateReverb::decayEnvelope(double rt60Seconds, double tSeconds)
{
    // -60 dB after rt60Seconds.
    return std::pow(10.0, -3.0 * tSeconds / rt60Seconds);
}

LateReverb::LateReverb(int sampleRate, std::size_t length, LateReverbSpec spec, std::vector<double> diffuseFieldPower)
    : sampleRate_(sampleRate), length_(length), fftLength_(fftLengthFor(length)), spec_(std::move(spec))
{
    const std::size_t bins = fftLength_ / 2 + 1;
    if (spec_.bands.empty() || diffuseFieldPower.size() != bins) {
        throw std::invalid_argument("LateReverb needs decay bands and one diffuse-field value per bin");
    }
    const double binHz = static_cast<double>(sampleRate_) / static_cast<double>(fftLength_);
    bandMasks_.assign(spec_.bands.size(), std::vector<double>(bins));
    for (std::size_t k = 0; k < bins; ++k) {
        const double f = static_cast<double>(k) * binHz;
        double remaining = 1.0;
        for (std::size_t b = 0; b + 1 < spec_.bands.size(); ++b) {
            const double below = lowerShare(f, spec_.bands[b].upperHz);
            bandMasks_[b][k] = remaining * below;
            remaining *= 1.0 - below;
        }
        bandMasks_.back()[k] = remaining;
    }

    // Diffuse-field coherence of two points d apart at the band's geometric centre, kept at or above 0.
    double lowerEdge = 20.0;
    for (const auto& band : spec_.bands) {
        const double upper = std::min(band.upperHz, 0.5 * sampleRate_);
        const double kd = 2.0 * std::numbers::pi * std::sqrt(lowerEdge * upper) / speedOfSound * spec_.earDistanceM;
        coherence_.push_back(std::max(0.0, std::sin(kd) / kd));
        lowerEdge = upper;
    }

    colour_.resize(bins);
    std::transform(diffuseFieldPower.begin(), diffuseFieldPower.end(), colour_.begin(), [](double p) { return std::sqrt(p); });
}

EarPair LateReverb::generate(std::uint64_t seed, bool identicalEars) const
{
    GaussianNoise noise(seed);
    const auto common = noiseSpectrum(noise, fftLength_);
    const auto apart = noiseSpectrum(noise, fftLength_);

    std::vector<double> left(length_, 0.0);
    std::vector<double> right(length_, 0.0);
    const std::size_t bins = fftLength_ / 2 + 1;
    Spectrum bandLeft(bins);
    Spectrum bandRight(bins);
    for (std::size_t b = 0; b < spec_.bands.size(); ++b) {
        // L = a n1 + s n2 and R = a n1 - s n2 have the coherence a^2 - s^2 when a^2 + s^2 = 1.
        const double gamma = identicalEars ? 1.0 : coherence_[b];
        const auto a = std::sqrt(0.5 * (1.0 + gamma));
        const auto s = std::sqrt(0.5 * (1.0 - gamma));
        for (std::size_t k = 0; k < bins; ++k) {
            const auto weight = bandMasks_[b][k] * colour_[k];
            bandLeft[k] = weight * (a * common[k] + s * apart[k]);
            bandRight[k] = weight * (a * common[k] - s * apart[k]);
        }
        const auto timeLeft = toSignal(bandLeft, fftLength_, length_);
        const auto timeRight = toSignal(bandRight, fftLength_, length_);
        for (std::size_t n = 0; n < length_; ++n) {
            const double envelope = decayEnvelope(spec_.bands[b].rt60Seconds, static_cast<double>(n) / sampleRate_);
            left[n] += envelope * timeLeft[n];
            right[n] += envelope * timeRight[n];
        }
    }

    const double onset = spec_.onsetSeconds * sampleRate_;
    const double fadeOut = spec_.fadeOutSeconds * sampleRate_;
    for (std::size_t n = 0; n < length_; ++n) {
        const double fromEnd = static_cast<double>(length_ - n);
        const double fade = fadeGain(static_cast<double>(n), onset) * fadeGain(fromEnd, fadeOut);
        left[n] *= fade;
        right[n] *= fade;
    }

    EarPair pair{std::vector<float>(left.begin(), left.end()), std::vector<float>(right.begin(), right.end())};
    for (auto& ear : pair) {
        const double scale = 1.0 / std::sqrt(bandPower(ear, sampleRate_, 20.0, 20000.0));
        std::transform(ear.begin(), ear.end(), ear.begin(), [scale](float x) { return static_cast<float>(x * scale); });
    }
    return pair;
}

} // namespace voskar::dataset
