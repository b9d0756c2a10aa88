#pragma once

#include "dsp/BiquadFilter.h"
#include "dsp/DelayProcessor.h"
#include "dsp/convolution/CrossfadedManager.h"
#include "dsp/dynamics/GateGain.h"
#include "engine/GainRamp.h"
#include "engine/ItdStage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The building blocks of a channel strip. Every process() is real-time safe and takes one
// engine block; setters run between blocks on the audio thread.
namespace voskar::halvix::engine {

// Longest responses the paths keep, in samples: rate * 0.072 (direct) and rate * 0.354 (late),
// both in single precision and truncated (3455 and 16992 at 48000 Hz).
std::uint64_t directResponseLength(std::int32_t sampleRate);
std::uint64_t lateResponseLength(std::int32_t sampleRate);

using PreparedResponse = vkcl::convolution::Manager::PreparedResponse;

// Longest late delay a data file may ask for; larger values are clamped to it.
inline constexpr std::uint64_t maxLateDelaySamples = 24000;

// Gate, on/off ramp and interaural-delay stage; leaves the left, right and centre copies.
class StripFrontEnd final {
public:
    StripFrontEnd(std::int32_t sampleRate, std::uint64_t blockSize);

    // Gates and ramps input in place, then fills the three copies from it.
    void process(std::span<float> input);
    void setActive(bool active);

    ItdStage& itdStage() { return itdStage_; }
    std::span<const float> leftCopy(std::size_t n) const { return {copies_[0].data(), n}; }
    std::span<const float> rightCopy(std::size_t n) const { return {copies_[1].data(), n}; }
    std::span<const float> centreCopy(std::size_t n) const { return {copies_[2].data(), n}; }

private:
    std::unique_ptr<vkcl::dynamics::IGateGain> gate_;
    std::vector<float> gateBuffer_;
    GainRamp onOffGain_;
    ItdStage itdStage_;
    std::vector<std::vector<float>> copies_;
};

// A crossfaded convolution with the direct part of a response, then a 150 Hz low shelf. The path
// keeps the shelf's coefficients; its strip runs the shelves of all its paths together in one
// QuadBiquadProcessor, after their convolutions.
class DirectPath final {
public:
    DirectPath(std::int32_t sampleRate, std::uint64_t blockSize);

    // Convolves input into output (before the shelf).
    void process(std::span<const float> input, std::span<float> output);
    // Takes the spectra a ResponsePreparer of the direct part, the path's rate and block size made
    // (they must outlive their use here); none is a silent response.
    void setImpulseResponse(const PreparedResponse* prepared);
    // Below 0 percent the direct sound is lifted: shelf gain -0.03 * percent dB.
    void setAmbience(float percent);
    const vkcl::BiquadCoefficients& getShelfCoefficients() const { return shelfCoefficients_; }

private:
    std::unique_ptr<vkcl::convolution::CrossfadedManager> convolution_;
    std::unique_ptr<vkcl::IBiquadCoefficientGenerator> shelfGenerator_;
    vkcl::BiquadCoefficients shelfCoefficients_;
};

// The late parts of both ears: one fixed delay of the input, then per ear a crossfaded convolution,
// a gain ramp and a 150 Hz low shelf, which both ears set alike and which the strip runs (as for
// DirectPath). Both ears convolve the same delayed input, so the right ear's convolution follows
// the left's input history: one history for both.
class LatePaths final {
public:
    LatePaths(std::int32_t sampleRate, std::uint64_t blockSize);

    // Writes the outputs, convolved and ramped (before the shelves).
    void process(std::span<const float> input, std::span<float> left, std::span<float> right);
    // As DirectPath::setImpulseResponse, with spectra of the late part for each ear.
    void setImpulseResponses(const PreparedResponse* left, const PreparedResponse* right);
    // Gain 7 * percent / 100 dB over 200 ms; above 0 percent the shelves cut by 6 * percent / 100 dB.
    void setAmbience(float percent);
    // Truncated to whole samples; a negative or NaN delay counts as 0, nothing beyond 24000.
    void setLateDelay(float samples);
    // The low shelf of either ear.
    const vkcl::BiquadCoefficients& getShelfCoefficients() const { return shelfCoefficients_; }

private:
    struct Ear {
        Ear(std::int32_t sampleRate, std::uint64_t blockSize);

        std::unique_ptr<vkcl::convolution::CrossfadedManager> convolution;
        GainRamp gain;

        void process(std::span<const float> input, std::span<float> output);
    };

    vkcl::DelayProcessor delay_;
    std::vector<float> input_;
    Ear left_;
    Ear right_;
    std::unique_ptr<vkcl::IBiquadCoefficientGenerator> shelfGenerator_;
    vkcl::BiquadCoefficients shelfCoefficients_;
};

// Computes, ahead of the audio thread, the spectra that the direct or the late paths of one rate
// and block size would compute from a response, so that a head turn only hands them over.
class ResponsePreparer final {
public:
    enum class Part { direct, late };

    ResponsePreparer(Part part, std::int32_t sampleRate, std::uint64_t blockSize);
    ~ResponsePreparer();

    // Allocates.
    PreparedResponse prepare(std::span<const float> response) const;

private:
    // A convolution of the paths' shape, used only for its transforms.
    std::unique_ptr<vkcl::convolution::CrossfadedManager> shape_;
};

} // namespace voskar::halvix::engine
