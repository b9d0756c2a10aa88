#include "tools/dataset/BrirParts.h"

#include "dsp/BiquadFilter.h"
#include "tools/dataset/SignalTools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace voskar::dataset {

namespace {

// The Q values of the two sections of a fourth-order Butterworth filter.
constexpr std::array<float, 2> butterworth4Q = {0.5411961f, 1.3065630f};

} // namespace

float headRelativeAzimuth(float azimuthDeg, int orientationDeg)
{
    float relative = std::fmod(azimuthDeg - static_cast<float>(orientationDeg), 360.0f);
    if (relative <= -180.0f) {
        relative += 360.0f;
    } else if (relative > 180.0f) {
        relative -= 360.0f;
    }
    return relative;
}

DirectPartBuilder::DirectPartBuilder(const HrirSet& hrirs, std::size_t length, double fadeOutSeconds, double wallCutoffHz)
    : hrirs_(hrirs), length_(length), fadeOutSamples_(static_cast<std::size_t>(fadeOutSeconds * hrirs.getSampleRate())),
      wallPole_(std::exp(-2.0 * std::numbers::pi * wallCutoffHz / hrirs.getSampleRate()))
{
}

EarPair DirectPartBuilder::build(float azimuthDeg, float elevationDeg, const std::vector<Reflection>& reflections,
                                 int orientationDeg) const
{
    EarPair part{std::vector<float>(length_, 0.0f), std::vector<float>(length_, 0.0f)};
    const auto add = [&](const EarPair& hrir, std::size_t offset, double gain, int walls) {
        for (std::size_t ear = 0; ear < 2; ++ear) {
            const std::size_t count = std::min(hrir[ear].size(), length_ - std::min(offset, length_));
            // One one-pole low-pass per wall, run over the response in double precision.
            std::vector<double> filtered(hrir[ear].begin(), hrir[ear].begin() + static_cast<std::ptrdiff_t>(count));
            for (int wall = 0; wall < walls; ++wall) {
                double state = 0.0;
                for (auto& x : filtered) {
                    state = (1.0 - wallPole_) * x + wallPole_ * state;
                    x = state;
                }
            }
            for (std::size_t n = 0; n < count; ++n) {
                part[ear][offset + n] += static_cast<float>(gain * filtered[n]);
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
    for (auto& ear : part) {
        fadeOutTail(ear, fadeOutSamples_);
    }
    return part;
}

void butterworthLowPass4(std::span<float> samples, int sampleRate, double cutoffHz)
{
    for (const float q : butterworth4Q) {
        const auto coefficients = vkcl::LowpassCoefficientConverter{}.convert(static_cast<float>(cutoffHz / sampleRate), 0.0f, q);
        vkcl::BiquadProcessor(coefficients).process(samples);
    }
}

std::int32_t measureItdSamples(const EarPair& hrir, int sampleRate)
{
    auto left = hrir[0];
    auto right = hrir[1];
    butterworthLowPass4(left, sampleRate, 1500.0);
    butterworthLowPass4(right, sampleRate, 1500.0);

    const auto maxLag = static_cast<std::int32_t>(std::lround(0.001 * sampleRate));
    const auto size = static_cast<std::int32_t>(left.size());
    std::int32_t bestLag = 0;
    double best = -std::numeric_limits<double>::infinity();
    // R(n + lag) lines up with L(n): a positive lag means the right ear hears it later.
    for (std::int32_t lag = -maxLag; lag <= maxLag; ++lag) {
        double sum = 0.0;
        for (std::int32_t n = std::max(0, -lag); n < std::min(size, size - lag); ++n) {
            sum += static_cast<double>(left[static_cast<std::size_t>(n)]) * right[static_cast<std::size_t>(n + lag)];
        }
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    return bestLag;
}

EarPair lowFrequencyResponse(int sampleRate, std::size_t length, double cutoffHz, float gain, double fadeOutSeconds)
{
    std::vector<float> response(length, 0.0f);
    if (length > 0) {
        response[0] = gain;
    }
    butterworthLowPass4(response, sampleRate, cutoffHz);
    fadeOutTail(response, static_cast<std::size_t>(fadeOutSeconds * sampleRate));
    return {response, response};
}

} // namespace voskar::dataset
