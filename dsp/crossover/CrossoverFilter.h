#pragma once

#include "dsp/BiquadFilter.h"
#include "dsp/ChannelProcessor.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Band-splitting filters built from cascaded biquads. process() and setFrequency() keep the
// section states, so the corner can move while the filter runs.
namespace voskar::vkcl {
class IFactory;
}

namespace voskar::vkcl::crossover {

// Filter types of the Butterworth and Linkwitz-Riley filters.
struct CrossoverFilterType {
    static constexpr std::int32_t Highpass = 1;
    static constexpr std::int32_t Lowpass = 2;
};

class ICrossoverFilter : public IInPlaceChannelProcessor {
public:
    // Recomputes the coefficients (tan, so not per sample); takes effect at the next sample.
    virtual void setFrequency(float frequencyHz) = 0;
};

// A second-order allpass (Q 1/sqrt(2)). process() is real-time safe.
class AllpassFilter final : public ICrossoverFilter {
public:
    AllpassFilter(std::int32_t sampleRate, float frequencyHz, const IFactory& factory);

    void process(std::span<float> samples) override;
    void setFrequency(float frequencyHz) override;

private:
    std::unique_ptr<IBiquadCoefficientGenerator> generator_;
    BiquadCoefficients coefficients_;
    std::unique_ptr<IBiquadProcessor> processor_;
    float frequencyHz_;
};

// A Butterworth high- or low-pass of even order as order / 2 second-order sections.
// process() is real-time safe.
class ButterworthFilter final : public ICrossoverFilter {
public:
    // Throws std::invalid_argument for an order that is not even and positive, then for a filter type
    // other than CrossoverFilterType.
    ButterworthFilter(std::int32_t filterType, std::int32_t sampleRate, float frequencyHz, std::int32_t order,
                      const IFactory& factory);

    void process(std::span<float> samples) override;
    void setFrequency(float frequencyHz) override;

private:
    std::vector<std::unique_ptr<IBiquadProcessor>> processors_;
    std::vector<std::unique_ptr<IBiquadCoefficientGenerator>> generators_;
};

// A Linkwitz-Riley filter: two Butterworth filters of half the order in cascade (one of order 2
// for order 2), so a low-pass and a high-pass of the same corner sum to a flat magnitude.
// process() is real-time safe.
class LinkwitzRileyFilter final : public ICrossoverFilter {
public:
    // Throws std::invalid_argument unless the order is a power of two (1 is not).
    LinkwitzRileyFilter(std::int32_t filterType, std::int32_t sampleRate, float frequencyHz, std::int32_t order,
                        const IFactory& factory);

    void process(std::span<float> samples) override;
    void setFrequency(float frequencyHz) override;

private:
    std::vector<std::unique_ptr<ICrossoverFilter>> filters_;
};

} // namespace voskar::vkcl::crossover
