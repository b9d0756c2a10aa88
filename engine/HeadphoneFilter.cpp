/*
 * Compensates one ear's headphone by convolving each block and then running the result through two
 * shelving filters. Both the plain and the shelved signal are computed for each block, and process
 * picks one or blends them while a fade runs. setEnabled only restarts the fade counter, and the
 * gain setters only replace coefficients, so changes are heard from the next process call on.
 */
#include "engine/HeadphoneFilter.h"

#include "dsp/Units.h"
#include "engine/CreatorLayer.h"

#include <algorithm>

namespace voskar::halvix::engine {

namespace {

constexpr float lowShelfHz = 200.0f;
constexpr float lowShelfSlope = 2.5f;
constexpr float highShelfHz = 8000.0f;
constexpr float highShelfSlope = 0.75f;

} // namespace

std::uint64_t headphoneResponseLength(std::int32_t sampleRate)
{
    return vkcl::msToSamples(103.0f, sampleRate);
}

// The fade members depend on their declaration order: length, step, position. At 48000 Hz the
// length is 960 samples and the step 1/960. The position starts at the end, so the first block
// plays without a fade.
HeadphoneFilter::HeadphoneFilter(std::int32_t sampleRate, std::uint64_t blockSize, std::span<const float> response,
                                 const Settings& settings)
    : convolution_(convolution_create(blockSize, headphoneResponseLength(sampleRate), engineConvolutionModeAutomatic)),
      lowShelfGenerator_(
          biquad_generator_create(engineFilterLowShelf, sampleRate, lowShelfHz, settings.lowShelfGainDb, lowShelfSlope)),
      highShelfGenerator_(
          biquad_generator_create(engineFilterHighShelf, sampleRate, highShelfHz, settings.highShelfGainDb, highShelfSlope)),
      impulseResponse_(headphoneResponseLength(sampleRate), 0.0f),
      inputCopy_(blockSize), shelvedCopy_(blockSize), enabled_(settings.enabled),
      fadeLength_(static_cast<std::uint64_t>(static_cast<float>(sampleRate) * 0.02f)),
      fadeStep_(1.0f / static_cast<float>(fadeLength_)), fadePosition_(fadeLength_)
{
    shelves_.setCoefficients(0, lowShelfGenerator_->getCoefficients());
    shelves_.setCoefficients(1, highShelfGenerator_->getCoefficients());
    std::copy_n(response.begin(), std::min(response.size(), impulseResponse_.size()), impulseResponse_.begin());
    convolution_->setImpulseResponse(impulseResponse_);
}

void HeadphoneFilter::process(std::span<float> samples)
{
    const auto n = samples.size();
    const std::span<float> input(inputCopy_.data(), n);
    const std::span<float> shelved(shelvedCopy_.data(), n);
    // The convolution reads from this copy while it writes its output over samples. The copies
    // hold one block, which is why n must not exceed the block size.
    std::copy(samples.begin(), samples.end(), input.begin());
    convolution_->process(input, samples);
    std::copy(samples.begin(), samples.end(), shelved.begin());
    shelves_.process(shelved);

    const std::span<const float> newSignal = enabled_ ? std::span<const float>(shelved) : std::span<const float>(samples);
    const std::span<const float> oldSignal = enabled_ ? std::span<const float>(samples) : std::span<const float>(shelved);
    std::size_t k = 0;
    for (; k < n && fadePosition_ < fadeLength_; ++k, ++fadePosition_) {
        const float w = static_cast<float>(fadePosition_) * fadeStep_;
        // One of the two signals is samples itself. Overwriting it is fine because index k is read
        // before it is written and not needed again. At position 240 of 960, w is 0.25: three
        // quarters old signal, one quarter new.
        samples[k] = (1.0f - w) * oldSignal[k] + w * newSignal[k];
    }
    // After the fade only the new signal is heard; switched out, that is the convolution's output,
    // which samples already holds.
    if (enabled_)
        std::copy(shelved.begin() + static_cast<std::ptrdiff_t>(k), shelved.end(), samples.begin() + static_cast<std::ptrdiff_t>(k));
}

void HeadphoneFilter::setEnabled(bool enabled)
{
    // Setting the state it already has leaves a running fade undisturbed.
    if (enabled != enabled_)
        fadePosition_ = 0;
    enabled_ = enabled;
}

void HeadphoneFilter::setLowShelfGain(float gainDb)
{
    lowShelfGenerator_->setGainDb(gainDb);
    // Section 0 is the low shelf and section 1 the high shelf, as in the constructor.
    shelves_.setCoefficients(0, lowShelfGenerator_->getCoefficients());
}

void HeadphoneFilter::setHighShelfGain(float gainDb)
{
    highShelfGenerator_->setGainDb(gainDb);
    shelves_.setCoefficients(1, highShelfGenerator_->getCoefficients());
}

} // namespace voskar::halvix::engine
