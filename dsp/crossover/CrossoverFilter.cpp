/*
 * Builds crossover filters out of biquads obtained from a factory, all of them filtering a span of
 * samples in place. The Butterworth filter is a chain of second-order sections, and the
 * Linkwitz-Riley filter is in turn a chain of Butterworth filters. A frequency change travels down
 * the same chain to the coefficient generators, whose new coefficients are then handed to the
 * existing processors, so no filter object is rebuilt.
 */
#include "dsp/crossover/CrossoverFilter.h"

#include "dsp/IFactory.h"
#include "dsp/Units.h"

#include <cmath>
#include <stdexcept>

namespace voskar::vkcl::crossover {

AllpassFilter::AllpassFilter(std::int32_t sampleRate, float frequencyHz, const IFactory& factory)
    : generator_(factory.createBiquadCoefficientGenerator(BiquadFilterType::Allpass, sampleRate, frequencyHz, 0.0f, 0.0f)),
      coefficients_(generator_->getCoefficients()), processor_(factory.createBiquadProcessor(coefficients_)),
      frequencyHz_(frequencyHz)
{
}

void AllpassFilter::process(std::span<float> samples)
{
    processor_->process(samples);
}

void AllpassFilter::setFrequency(float frequencyHz)
{
    frequencyHz_ = frequencyHz;
    generator_->setFrequency(frequencyHz);
    // The generator has to be retuned first, since the coefficients read here are the ones the
    // processor gets.
    coefficients_ = generator_->getCoefficients();
    processor_->setCoefficients(coefficients_);
}

ButterworthFilter::ButterworthFilter(std::int32_t filterType, std::int32_t sampleRate, float frequencyHz, std::int32_t order,
                                     const IFactory& factory)
{
    // Each biquad supplies two poles, so only an even order divides into whole sections.
    if (order <= 0 || order % 2 != 0) {
        throw std::invalid_argument("ButterworthFilter: filter order must be even and greater than 0");
    }
    if (filterType != CrossoverFilterType::Highpass && filterType != CrossoverFilterType::Lowpass) {
        throw std::invalid_argument("ButterworthFilter: unsupported filter type");
    }
    const std::int32_t biquadType =
        filterType == CrossoverFilterType::Highpass ? BiquadFilterType::Highpass : BiquadFilterType::Lowpass;
    constexpr float pi = 3.1415927f;
    const auto numSections = static_cast<std::size_t>(order / 2);
    for (std::size_t k = 0; k < numSections; ++k) {
        // The poles of a Butterworth filter of this order, pair by pair.
        const float q = 1.0f / (2.0f * std::sin((static_cast<float>(k) + 0.5f) * pi / static_cast<float>(order)));
        // Order 4 gives two sections: q is about 1.307 for k = 0 and 0.541 for k = 1. Only
        // together do they make the flat Butterworth passband, so every section needs its own q.
        generators_.push_back(factory.createBiquadCoefficientGenerator(biquadType, sampleRate, frequencyHz, 0.0f, q));
        processors_.push_back(factory.createBiquadProcessor(generators_.back()->getCoefficients()));
    }
}

void ButterworthFilter::process(std::span<float> samples)
{
    // Each section filters what the one before it left in the span, so the section responses
    // multiply.
    for (const auto& processor : processors_) {
        processor->process(samples);
    }
}

void ButterworthFilter::setFrequency(float frequencyHz)
{
    // Generators and processors were added in pairs, so index k addresses the same section in
    // both; q stays as built, as it depends on the order alone.
    for (std::size_t k = 0; k < generators_.size(); ++k) {
        generators_[k]->setFrequency(frequencyHz);
        processors_[k]->setCoefficients(generators_[k]->getCoefficients());
    }
}

LinkwitzRileyFilter::LinkwitzRileyFilter(std::int32_t filterType, std::int32_t sampleRate, float frequencyHz, std::int32_t order,
                                         const IFactory& factory)
{
    if (order <= 0 || !isPowerOfTwo(static_cast<std::uint64_t>(order))) {
        throw std::invalid_argument("LinkwitzRileyFilter: filter order must be power of 2");
    }
    if (order == 2) {
        filters_.push_back(factory.createButterworthFilter(filterType, sampleRate, frequencyHz, 2));
        return;
    }
    // Order 8 becomes two Butterworth filters of order 4 in series, which squares their response:
    // 3 dB down at the crossover frequency becomes 6 dB.
    for (int i = 0; i < 2; ++i) {
        filters_.push_back(factory.createButterworthFilter(filterType, sampleRate, frequencyHz, order / 2));
    }
}

void LinkwitzRileyFilter::process(std::span<float> samples)
{
    for (const auto& filter : filters_) {
        filter->process(samples);
    }
}

void LinkwitzRileyFilter::setFrequency(float frequencyHz)
{
    for (const auto& filter : filters_) {
        filter->setFrequency(frequencyHz);
    }
}

} // namespace voskar::vkcl::crossover
