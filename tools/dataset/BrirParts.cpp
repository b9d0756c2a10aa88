/*
 * Renders the early part of a loudspeaker's response at both ears by laying head-related responses
 * on one time axis, the direct sound at sample 0 and each reflection at its delay, then filtering
 * and fading the sum. DirectPartBuilder works out its lengths, wall filter and equaliser spectrum
 * once, and build only reads them for each head orientation. Bass takes a separate path as
 * impulses and rejoins the rest ahead of the equaliser. The lag search stands apart from the
 * builder and relies on the fourth-order low-pass defined here.
 */
#include "tools/dataset/BrirParts.h"

#include "dsp/BiquadFilter.h"
#include "tools/dataset/SignalTools.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace voskar::dataset {

namespace {

// The Q values of the two sections of a fourth-order Butterworth filter.
constexpr std::array<float, 2> butterworth4Q = {0.5411961f, 1.3065630f};

} // namespace

float headRelativeAzimuth(float azimuthDeg, int orientationDeg)
{
    // fmod keeps the sign of its first operand, so the value lies within (-360, 360) and one turn
    // either way is enough. Azimuth 30 at orientation -170 gives 200, then -160; a difference of
    // -180 becomes +180, so straight behind has a single value.
    float relative = std::fmod(azimuthDeg - static_cast<float>(orientationDeg), 360.0f);
    if (relative <= -180.0f) {
        relative += 360.0f;
    } else if (relative > 180.0f) {
        relative -= 360.0f;
    }
    return relative;
}

// Only a reference to the response set is kept, so the set must outlive the builder. fftLength_
// must stay declared ahead of equaliser_, whose initialiser uses it. A wall cutoff of 7000 Hz at
// 48000 Hz gives a pole of exp(-0.916), about 0.40.
DirectPartBuilder::DirectPartBuilder(const HrirSet& hrirs, std::size_t length, double fadeOutSeconds, double wallCutoffHz,
                                     DirectPartEqualisation equalisation)
    : hrirs_(hrirs), length_(length), bass_(equalisation.bass), fftLength_(fftLengthFor(length + equalisation.equaliser.size())),
      equaliser_(equalisation.equaliser.empty() ? Spectrum{} : toSpectrum(equalisation.equaliser, fftLength_)),
      fadeOutSamples_(static_cast<std::size_t>(fadeOutSeconds * hrirs.getSampleRate())),
      wallPole_(std::exp(-2.0 * std::numbers::pi * wallCutoffHz / hrirs.getSampleRate()))
{
}

void DirectPartBuilder::passWalls(std::vector<double>& samples, int walls) const
{
    // One one-pole low-pass per wall, in double precision.
    for (int wall = 0; wall < walls; ++wall) {
        double state = 0.0;
        for (auto& x : samples) {
            // The two weights add up to 1, so a steady input keeps its level and the loss per wall
            // grows with frequency.
            state = (1.0 - wallPole_) * x + wallPole_ * state;
            x = state;
        }
    }
}

EarPair DirectPartBuilder::build(float azimuthDeg, float elevationDeg, const std::vector<Reflection>& reflections,
                                 int orientationDeg) const
{
    EarPair part{std::vector<float>(length_, 0.0f), std::vector<float>(length_, 0.0f)};
    // The bass impulses of the responses that met the same number of walls, summed, so that the
    // extension's filters run once over the whole part.
    std::vector<std::array<std::vector<double>, 2>> bassImpulses;
    const auto add = [&](const EarPair& hrir, std::size_t offset, double gain, int walls) {
        for (std::size_t ear = 0; ear < 2; ++ear) {
            // The inner min keeps the unsigned subtraction from wrapping. With length_ 100 and
            // offset 90, at most 10 samples are added; cutting them before the wall filter changes
            // nothing, because that filter only looks back.
            const std::size_t count = std::min(hrir[ear].size(), length_ - std::min(offset, length_));
            std::vector<double> filtered(hrir[ear].begin(), hrir[ear].begin() + static_cast<std::ptrdiff_t>(count));
            passWalls(filtered, walls);
            for (std::size_t n = 0; n < count; ++n) {
                part[ear][offset + n] += static_cast<float>(gain * filtered[n]);
            }
        }
        if (bass_) {
            const auto onset = bass_->measure(hrir, walls == 0 && offset == 0);
            // The index is the number of walls, so a count that has not occurred yet gets silent
            // impulses, which add nothing later.
            if (bassImpulses.size() <= static_cast<std::size_t>(walls)) {
                bassImpulses.resize(static_cast<std::size_t>(walls) + 1,
                                    {std::vector<double>(length_), std::vector<double>(length_)});
            }
            for (std::size_t ear = 0; ear < 2; ++ear) {
                if (const auto at = offset + onset.onsetSamples[ear]; at < length_) {
                    bassImpulses[static_cast<std::size_t>(walls)][ear][at] += gain * onset.levels[ear];
                }
            }
        }
    };

    add(hrirs_.at(headRelativeAzimuth(azimuthDeg, orientationDeg), elevationDeg), 0, 1.0, 0);
    const double sampleRate = hrirs_.getSampleRate();
    for (const auto& reflection : reflections) {
        const auto offset = static_cast<std::size_t>(std::lround(reflection.delaySeconds * sampleRate));
        if (offset >= length_) {
            continue;
        }
        add(hrirs_.at(headRelativeAzimuth(reflection.azimuthDeg, orientationDeg), reflection.elevationDeg), offset,
            reflection.gain, reflection.order);
    }
    for (std::size_t ear = 0; ear < 2; ++ear) {
        auto& samples = part[ear];
        if (bass_) {
            std::vector<double> bass(length_, 0.0);
            // The wall filter is linear, so one pass over the summed impulses of a wall count
            // equals filtering each impulse alone.
            for (std::size_t walls = 0; walls < bassImpulses.size(); ++walls) {
                auto impulses = bassImpulses[walls][ear];
                passWalls(impulses, static_cast<int>(walls));
                std::transform(bass.begin(), bass.end(), impulses.begin(), bass.begin(), std::plus<>());
            }
            std::vector<float> low(bass.begin(), bass.end());
            bass_->lowPass(low);
            // The high-pass has to run before the low-passed impulses are added, or it would
            // filter the new bass as well.
            bass_->highPass(samples);
            std::transform(samples.begin(), samples.end(), low.begin(), samples.begin(), std::plus<>());
        }
        if (!equaliser_.empty()) {
            // The transform has room for the part plus the filter, so the filter's tail does not
            // wrap round onto the start.
            auto spectrum = toSpectrum(samples, fftLength_);
            std::transform(spectrum.begin(), spectrum.end(), equaliser_.begin(), spectrum.begin(), std::multiplies<>());
            samples = toSignal(spectrum, fftLength_, length_);
        }
        // The fade comes last because the equaliser spreads energy towards the cut at length_,
        // which an earlier fade would leave abrupt.
        fadeOutTail(samples, fadeOutSamples_);
    }
    return part;
}

void butterworthLowPass4(std::span<float> samples, int sampleRate, double cutoffHz)
{
    // The two sections run in series; their Q values multiply to 0.707, the -3 dB a Butterworth
    // filter has at its cutoff.
    for (const float q : butterworth4Q) {
        const auto coefficients = vkcl::LowpassCoefficientConverter{}.convert(static_cast<float>(cutoffHz / sampleRate), 0.0f, q);
        vkcl::BiquadProcessor(coefficients).process(samples);
    }
}

std::int32_t measureItdSamples(const EarPair& hrir, int sampleRate)
{
    // 1 ms is 48 samples at 48000 Hz and 44 at 44100 Hz.
    const auto maxLag = static_cast<std::int32_t>(std::lround(0.001 * sampleRate));
    return measureItdSamples(hrir, sampleRate, -maxLag, maxLag);
}

std::int32_t measureItdSamples(const EarPair& hrir, int sampleRate, std::int32_t fromLag, std::int32_t toLag)
{
    // Copies, since the low-pass works in place. Both ears get the same filter, so its delay does
    // not shift the lag between them.
    auto left = hrir[0];
    auto right = hrir[1];
    butterworthLowPass4(left, sampleRate, 1500.0);
    butterworthLowPass4(right, sampleRate, 1500.0);

    const auto maxLag = static_cast<std::int32_t>(std::lround(0.001 * sampleRate));
    const auto size = static_cast<std::int32_t>(left.size());
    // Stays the result if the clamped lag range is empty.
    std::int32_t bestLag = 0;
    double best = -std::numeric_limits<double>::infinity();
    // R(n + lag) lines up with L(n): a positive lag means the right ear hears it later.
    for (std::int32_t lag = std::max(fromLag, -maxLag); lag <= std::min(toLag, maxLag); ++lag) {
        double sum = 0.0;
        // The bounds keep both indices inside the responses, given a right ear as long as the
        // left: lag 3 stops n at size - 4, and lag -3 starts it at 3.
        for (std::int32_t n = std::max(0, -lag); n < std::min(size, size - lag); ++n) {
            sum += static_cast<double>(left[static_cast<std::size_t>(n)]) * right[static_cast<std::size_t>(n + lag)];
        }
        // The strict comparison lets the lowest lag win among equal sums.
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    return bestLag;
}

} // namespace voskar::dataset
