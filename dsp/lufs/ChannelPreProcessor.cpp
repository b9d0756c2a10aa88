/*
 * Runs samples through two biquad filters in series, in place, and sums the squares of what comes
 * out. The filters are built once at construction and reused, so each block continues from the one
 * before.
 */
#include "dsp/lufs/ChannelPreProcessor.h"

#include "dsp/BiquadFilter.h"
#include "dsp/IFactory.h"

namespace voskar::vkcl::lufs {

namespace {

std::unique_ptr<IBiquadProcessor> makeStage(const IFactory& factory, std::int32_t type, std::int32_t sampleRate,
                                            float frequencyHz, float gainDb, float q)
{
    const auto generator = factory.createBiquadCoefficientGenerator(type, sampleRate, frequencyHz, gainDb, q);
    return factory.createBiquadProcessor(generator->getCoefficients());
}

} // namespace

ChannelPreProcessor::ChannelPreProcessor(std::int32_t sampleRate, const IFactory& factory)
    // The shelf's q is its slope.
    : highShelf_(makeStage(factory, BiquadFilterType::HighShelf, sampleRate, 1657.0f, 4.0f, 0.785f)),
      highpass_(makeStage(factory, BiquadFilterType::Highpass, sampleRate, 38.0f, 0.0f, 0.5f))
{
}

// Defined here because the header only forward-declares IBiquadProcessor, and unique_ptr needs the
// complete type to delete it.
ChannelPreProcessor::~ChannelPreProcessor() = default;

float ChannelPreProcessor::process(std::span<float> samples)
{
    highShelf_->process(samples);
    highpass_->process(samples);
    // Summed in double so that small squares are not lost against a large running total; an empty
    // span gives 0.
    double energy = 0.0;
    for (const float sample : samples) {
        energy += static_cast<double>(sample) * sample;
    }
    return static_cast<float>(energy);
}

} // namespace voskar::vkcl::lufs
