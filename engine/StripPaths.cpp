/*
 * Takes a strip's signal from the gate to the convolution outputs. StripFrontEnd gates and ramps
 * the input, then fills three copies; DirectPath and LatePaths convolve the blocks they are given.
 * Their spectra come ready-made from a ResponsePreparer, whose convolution is created with the
 * same arguments as theirs. The ambience setters work out shelf coefficients that the paths merely
 * store for their getters, so the outputs leave here unshelved.
 */
#include "engine/StripPaths.h"

#include "dsp/BlockArithmetic.h"
#include "dsp/Units.h"
#include "engine/CreatorLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace voskar::halvix::engine {

namespace {

constexpr float shelfFrequencyHz = 150.0f;
constexpr float shelfSlope = 0.5f;
constexpr std::int64_t gainRampMs = 200;

std::uint64_t crossfadeLength(std::int32_t sampleRate)
{
    // One millisecond in samples, truncated: 44 at 44100 Hz.
    return static_cast<std::uint64_t>(0.001f * static_cast<float>(sampleRate));
}

vkcl::dynamics::GateGainConfig gateConfig(std::int32_t sampleRate)
{
    // The gate's times are counted in samples, so the millisecond values have to be converted for
    // the rate in use.
    const auto samples = [sampleRate](float ms) { return vkcl::msToSamples(ms, sampleRate); };
    vkcl::dynamics::GateGainConfig config;
    config.thresholdDb = -120.0f;
    config.hold = samples(100.0f);
    config.release = samples(1.0f);
    config.attack = samples(1.0f);
    config.curve = -7.1972246f;
    config.followerAttack = samples(1.0f);
    config.followerRelease = samples(2.0f);
    return config;
}

// A path's convolution hears only prepared spectra: what responses given as samples would need is
// not kept once per path.
std::unique_ptr<vkcl::convolution::CrossfadedManager>
preparedOnly(std::unique_ptr<vkcl::convolution::CrossfadedManager> convolution)
{
    convolution->dropSamplePath();
    return convolution;
}

void setPreparedResponse(vkcl::convolution::CrossfadedManager& convolution, const PreparedResponse* prepared)
{
    // Null becomes an empty response, which is the silent one. Real samples cannot be given here,
    // because the paths' convolutions have dropped the sample path.
    if (prepared != nullptr)
        convolution.setImpulseResponse(*prepared);
    else
        convolution.setImpulseResponse(std::span<const float>());
}

std::unique_ptr<vkcl::IBiquadCoefficientGenerator> createShelfGenerator(std::int32_t sampleRate)
{
    // The gain starts at 0 dB, so the shelf is flat until setAmbience is first called.
    return biquad_generator_create(engineFilterLowShelf, sampleRate, shelfFrequencyHz, 0.0f, shelfSlope);
}

vkcl::BiquadCoefficients shelfWithGain(vkcl::IBiquadCoefficientGenerator& generator, float gainDb)
{
    // The generator keeps the gain and derives the coefficients from it, so the gain must be set
    // before they are read.
    generator.setGainDb(gainDb);
    return generator.getCoefficients();
}

} // namespace

std::uint64_t directResponseLength(std::int32_t sampleRate)
{
    // At 48000 Hz the single-precision product lands just below 3456, so truncation gives 3455.
    // Rounding instead would change the length that paths and preparers share.
    return static_cast<std::uint64_t>(0.072f * static_cast<float>(sampleRate));
}

std::uint64_t lateResponseLength(std::int32_t sampleRate)
{
    return static_cast<std::uint64_t>(0.354f * static_cast<float>(sampleRate));
}

StripFrontEnd::StripFrontEnd(std::int32_t sampleRate, std::uint64_t blockSize)
    : gate_(gate_create(gateConfig(sampleRate))), gateBuffer_(blockSize), onOffGain_(gainRampMs, 1.0f, sampleRate, blockSize),
      itdStage_(sampleRate, blockSize), copies_(3, std::vector<float>(blockSize))
{
}

void StripFrontEnd::process(std::span<float> input)
{
    // A block may be shorter than blockSize but not longer, as the gate buffer and the three
    // copies hold blockSize samples.
    const auto n = input.size();
    const std::span<float> gateGain(gateBuffer_.data(), n);
    // The gate replaces the signal in its buffer by gain factors, so it works on a copy: the input
    // itself is still needed for the multiplication.
    std::copy(input.begin(), input.end(), gateGain.begin());
    gate_->process(gateGain);
    vkcl::multiplyInPlace(input, gateGain);
    // The ramp comes after the gate, so the gate judges the signal as it arrived, and before the
    // delay stage, so all three copies fade alike.
    onOffGain_.apply(input);
    itdStage_.process(input, {copies_[0].data(), n}, {copies_[1].data(), n}, {copies_[2].data(), n});
}

void StripFrontEnd::setActive(bool active)
{
    // Switching only moves the ramp's target; the gain glides there over gainRampMs instead of
    // jumping.
    onOffGain_.setTarget(active ? 1.0f : 0.0f);
}

DirectPath::DirectPath(std::int32_t sampleRate, std::uint64_t blockSize)
    : convolution_(preparedOnly(crossfaded_convolution_create(blockSize, directResponseLength(sampleRate),
                                                              engineConvolutionModeAutomatic, crossfadeLength(sampleRate)))),
      shelfGenerator_(createShelfGenerator(sampleRate)), shelfCoefficients_(shelfGenerator_->getCoefficients())
{
}

void DirectPath::process(std::span<const float> input, std::span<float> output)
{
    convolution_->process(input, output);
}

void DirectPath::setImpulseResponse(const PreparedResponse* prepared)
{
    setPreparedResponse(*convolution_, prepared);
}

void DirectPath::setAmbience(float percent)
{
    // At -50 percent the shelf lifts by 1.5 dB, at -100 percent by 3 dB; from 0 percent upwards it
    // stays flat.
    shelfCoefficients_ = shelfWithGain(*shelfGenerator_, percent < 0.0f ? -0.03f * percent : 0.0f);
}

LatePaths::Ear::Ear(std::int32_t sampleRate, std::uint64_t blockSize)
    : convolution(preparedOnly(crossfaded_convolution_create(blockSize, lateResponseLength(sampleRate),
                                                             engineConvolutionModeAutomatic, crossfadeLength(sampleRate)))),
      gain(gainRampMs, 1.0f, sampleRate, blockSize)
{
}

void LatePaths::Ear::process(std::span<const float> input, std::span<float> output)
{
    convolution->process(input, output);
    gain.apply(output);
}

LatePaths::LatePaths(std::int32_t sampleRate, std::uint64_t blockSize)
    : delay_(maxLateDelaySamples, maxLateDelaySamples), input_(blockSize), left_(sampleRate, blockSize),
      right_(sampleRate, blockSize), shelfGenerator_(createShelfGenerator(sampleRate)),
      shelfCoefficients_(shelfGenerator_->getCoefficients())
{
    // left_ is declared before right_, so the convolution being followed is built first and
    // destroyed last. Keep that member order.
    right_.convolution->followInputOf(*left_.convolution);
}

void LatePaths::process(std::span<const float> input, std::span<float> left, std::span<float> right)
{
    // The delay works in place and the input is const, so the block is copied first. Both ears
    // then read this one delayed copy, which holds at most blockSize samples.
    const std::span<float> delayed(input_.data(), input.size());
    std::copy(input.begin(), input.end(), delayed.begin());
    delay_.process(delayed);
    // The right ear reads the rows of the input history the left has just read.
    left_.process(delayed, left);
    right_.process(delayed, right);
}

void LatePaths::setImpulseResponses(const PreparedResponse* left, const PreparedResponse* right)
{
    setPreparedResponse(*left_.convolution, left);
    setPreparedResponse(*right_.convolution, right);
}

void LatePaths::setAmbience(float percent)
{
    // At +50 percent both ears rise by 3.5 dB and the shelf cuts 3 dB; at -50 percent they fall by
    // 3.5 dB and the shelf stays flat.
    const float q = percent / 100.0f;
    for (auto* ear : {&left_, &right_})
        ear->gain.setTarget(vkcl::decibelsToGain(7.0f * q));
    shelfCoefficients_ = shelfWithGain(*shelfGenerator_, -6.0f * std::max(0.0f, q));
}

void LatePaths::setLateDelay(float samples)
{
    // A request of 12.9 becomes 12 samples, one of 30000 becomes 24000.
    delay_.setDelay(delaySamplesFromFloat(samples, maxLateDelaySamples));
}

// Length, mode, block size and crossfade must stay equal to those in the constructors of
// DirectPath and LatePaths::Ear, because the spectra made with this shape are handed to their
// convolutions.
ResponsePreparer::ResponsePreparer(Part part, std::int32_t sampleRate, std::uint64_t blockSize)
    : shape_(preparedOnly(crossfaded_convolution_create(
          blockSize, part == Part::direct ? directResponseLength(sampleRate) : lateResponseLength(sampleRate),
          engineConvolutionModeAutomatic, crossfadeLength(sampleRate))))
{
}

ResponsePreparer::~ResponsePreparer() = default;

PreparedResponse ResponsePreparer::prepare(std::span<const float> response) const
{
    return shape_->prepare(response);
}

} // namespace voskar::halvix::engine
