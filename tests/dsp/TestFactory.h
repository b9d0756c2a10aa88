#pragma once

#include "dsp/BiquadFilter.h"
#include "dsp/IFactory.h"
#include "dsp/dynamics/EnvelopeFollower.h"
#include "dsp/dynamics/GainEnvelope.h"
#include "dsp/dynamics/GateGain.h"

#include <stdexcept>

namespace voskar::vkcl::testing {

// Builds the real objects of the biquad and gate families; every other creator throws.
// Stands in for the library's factory in tests of composites that make their parts.
class TestFactory : public IFactory {
public:
    std::unique_ptr<crossover::ICrossoverFilter> createButterworthFilter(std::int32_t, std::int32_t, float,
                                                                         std::int32_t) const override
    {
        throw std::logic_error("TestFactory: createButterworthFilter");
    }
    std::unique_ptr<crossover::ICrossoverFilter> createLinkwitzRileyFilter(std::int32_t, std::int32_t, float,
                                                                           std::int32_t) const override
    {
        throw std::logic_error("TestFactory: createLinkwitzRileyFilter");
    }
    std::unique_ptr<crossover::ICrossoverFilter> createAllpassFilter(std::int32_t, float) const override
    {
        throw std::logic_error("TestFactory: createAllpassFilter");
    }
    std::unique_ptr<dynamics::IGainEnvelope> createGainEnvelope(std::uint64_t releaseSamples, std::uint64_t attackSamples,
                                                                float curve) const override
    {
        return std::make_unique<dynamics::GainEnvelope>(releaseSamples, attackSamples, curve);
    }
    std::unique_ptr<dynamics::IEnvelopeFollower> createEnvelopeFollower(std::uint64_t attackSamples,
                                                                        std::uint64_t releaseSamples) const override
    {
        return std::make_unique<dynamics::EnvelopeFollower>(attackSamples, releaseSamples);
    }
    std::unique_ptr<dynamics::IGateGain> createGateGain(const dynamics::GateGainConfig& config) const override
    {
        return std::make_unique<dynamics::GateGain>(config, *this);
    }
    std::unique_ptr<random::INumberGenerator> createNormalDistributionNumberGenerator(float, float) const override
    {
        throw std::logic_error("TestFactory: createNormalDistributionNumberGenerator");
    }
    std::unique_ptr<random::INumberGenerator> createUniformDistributionNumberGenerator(float, float) const override
    {
        throw std::logic_error("TestFactory: createUniformDistributionNumberGenerator");
    }
    std::unique_ptr<vbap::IAlgorithm> createAlgorithm(const std::vector<vbap::LoudspeakerMatrix>&) const override
    {
        throw std::logic_error("TestFactory: createAlgorithm");
    }
    std::unique_ptr<vbap::IAlgorithm> createAvoidNegativeAlgorithm(const std::vector<vbap::LoudspeakerMatrix>&) const override
    {
        throw std::logic_error("TestFactory: createAvoidNegativeAlgorithm");
    }
    std::unique_ptr<vbap::ISpreader> createSpreader2D(const std::vector<vbap::LoudspeakerMatrix>&) const override
    {
        throw std::logic_error("TestFactory: createSpreader2D");
    }
    std::unique_ptr<vbap::ISpreader> createSpreader3D(const std::vector<vbap::LoudspeakerMatrix>&) const override
    {
        throw std::logic_error("TestFactory: createSpreader3D");
    }
    std::unique_ptr<vbap::IGainExpander> createGainExpander() const override
    {
        throw std::logic_error("TestFactory: createGainExpander");
    }
    std::unique_ptr<vbap::IGainNormalizer> createGainNormalizer() const override
    {
        throw std::logic_error("TestFactory: createGainNormalizer");
    }
    std::unique_ptr<vbap::IGainAccumulator> createGainAccumulator() const override
    {
        throw std::logic_error("TestFactory: createGainAccumulator");
    }
    std::unique_ptr<IBiquadProcessor> createBiquadProcessor(const BiquadCoefficients& coefficients) const override
    {
        return std::make_unique<BiquadProcessor>(coefficients);
    }
    std::unique_ptr<IBiquadCoefficientGenerator> createBiquadCoefficientGenerator(std::int32_t filterType,
                                                                                  std::int32_t sampleRate, float frequency,
                                                                                  float gainDb, float q) const override
    {
        return std::make_unique<BiquadCoefficientGenerator>(filterType, sampleRate, frequency, gainDb, q, *this);
    }
    std::unique_ptr<IBiquadCoefficientConverter> createPeakCoefficientConverter() const override
    {
        return std::make_unique<PeakCoefficientConverter>();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createHighpassCoefficientConverter() const override
    {
        return std::make_unique<HighpassCoefficientConverter>();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createLowpassCoefficientConverter() const override
    {
        return std::make_unique<LowpassCoefficientConverter>();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createBandpassCoefficientConverter() const override
    {
        return std::make_unique<BandpassCoefficientConverter>();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createHighShelfCoefficientConverter() const override
    {
        return std::make_unique<HighShelfCoefficientConverter>();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createLowShelfCoefficientConverter() const override
    {
        return std::make_unique<LowShelfCoefficientConverter>();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createAllpassCoefficientConverter() const override
    {
        return std::make_unique<AllpassCoefficientConverter>();
    }
    std::unique_ptr<IClarityCore> createClarityCore(std::uint64_t) const override
    {
        throw std::logic_error("TestFactory: createClarityCore");
    }
    std::unique_ptr<IStereoRmsSpectrum> createStereoRmsSpectrum(std::uint64_t) const override
    {
        throw std::logic_error("TestFactory: createStereoRmsSpectrum");
    }
    std::unique_ptr<shoeboxmodel::ISurfaceReflector> createSurfaceReflector(const shoeboxmodel::Surface&) const override
    {
        throw std::logic_error("TestFactory: createSurfaceReflector");
    }
    std::unique_ptr<shoeboxmodel::ISurfaceReflectorGenerator> createSurfaceReflectorGenerator() const override
    {
        throw std::logic_error("TestFactory: createSurfaceReflectorGenerator");
    }
    std::unique_ptr<shoeboxmodel::IReflectionGenerator> createReflectionGenerator(const shoeboxmodel::Surface&) const override
    {
        throw std::logic_error("TestFactory: createReflectionGenerator");
    }
    std::unique_ptr<shoeboxmodel::IPostProcessor> createPostProcessor() const override
    {
        throw std::logic_error("TestFactory: createPostProcessor");
    }
    std::unique_ptr<lufs::IChannelPreProcessor> createChannelPreProcessor(std::int32_t) const override
    {
        throw std::logic_error("TestFactory: createChannelPreProcessor");
    }
    std::unique_ptr<lufs::IWeightedSumCalculator> createWeightedSumCalculator(std::int32_t) const override
    {
        throw std::logic_error("TestFactory: createWeightedSumCalculator");
    }
};

} // namespace voskar::vkcl::testing
