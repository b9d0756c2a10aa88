/*
 * Declares the concrete factory behind IFactory, through which callers obtain DSP parts as
 * interface pointers. A call comes in through the interface and its override builds one concrete
 * object, which the caller then owns. The declarations need just the interfaces, the parameter
 * types and std::unique_ptr, which arrive through IFactory.h, so the headers of the built classes
 * are included in Factory.cpp instead.
 */
#pragma once

#include "dsp/IFactory.h"

// The DSP library's one factory. It has no state: any instance makes the same objects, and the
// objects it makes may outlive it.
namespace voskar::vkcl {

// A new product needs three matching edits: IFactory, this class and Factory.cpp. Keep the class
// free of data members, since the surface-reflector makers put a default-constructed Factory in
// place of this one and would lose whatever this one held.
class Factory final : public IFactory {
public:
    // filterType and sampleRate are neighbours of the same type, so a call with the two swapped
    // compiles without complaint.
    std::unique_ptr<crossover::ICrossoverFilter> createButterworthFilter(std::int32_t filterType, std::int32_t sampleRate,
                                                                         float frequency, std::int32_t order) const override;
    std::unique_ptr<crossover::ICrossoverFilter> createLinkwitzRileyFilter(std::int32_t filterType, std::int32_t sampleRate,
                                                                           float frequency, std::int32_t order) const override;
    // Takes neither a filterType nor an order, unlike the two filters above.
    std::unique_ptr<crossover::ICrossoverFilter> createAllpassFilter(std::int32_t sampleRate, float frequency) const override;
    // Release comes first here but second in createEnvelopeFollower; both counts share a type, so
    // check the order at each call. Times are in samples: 10 ms at 48000 Hz is 480.
    std::unique_ptr<dynamics::IGainEnvelope> createGainEnvelope(std::uint64_t releaseSamples, std::uint64_t attackSamples,
                                                                float curve) const override;
    std::unique_ptr<dynamics::IEnvelopeFollower> createEnvelopeFollower(std::uint64_t attackSamples,
                                                                        std::uint64_t releaseSamples) const override;
    std::unique_ptr<dynamics::IGateGain> createGateGain(const dynamics::GateGainConfig& config) const override;
    std::unique_ptr<random::INumberGenerator> createNormalDistributionNumberGenerator(float mean,
                                                                                      float standardDeviation) const override;
    std::unique_ptr<random::INumberGenerator> createUniformDistributionNumberGenerator(float lowerBound,
                                                                                       float upperBound) const override;
    std::unique_ptr<vbap::IAlgorithm> createAlgorithm(const std::vector<vbap::LoudspeakerMatrix>& matrices) const override;
    std::unique_ptr<vbap::IAlgorithm>
    createAvoidNegativeAlgorithm(const std::vector<vbap::LoudspeakerMatrix>& matrices) const override;
    std::unique_ptr<vbap::ISpreader> createSpreader2D(const std::vector<vbap::LoudspeakerMatrix>& matrices) const override;
    std::unique_ptr<vbap::ISpreader> createSpreader3D(const std::vector<vbap::LoudspeakerMatrix>& matrices) const override;
    // The three gain helpers take no arguments, so there is nothing to configure at creation.
    std::unique_ptr<vbap::IGainExpander> createGainExpander() const override;
    std::unique_ptr<vbap::IGainNormalizer> createGainNormalizer() const override;
    std::unique_ptr<vbap::IGainAccumulator> createGainAccumulator() const override;
    // Takes ready coefficients, whereas the generator maker below takes the filter's settings.
    std::unique_ptr<IBiquadProcessor> createBiquadProcessor(const BiquadCoefficients& coefficients) const override;
    std::unique_ptr<IBiquadCoefficientGenerator> createBiquadCoefficientGenerator(std::int32_t filterType,
                                                                                  std::int32_t sampleRate, float frequency,
                                                                                  float gainDb, float q) const override;
    std::unique_ptr<IBiquadCoefficientConverter> createPeakCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createHighpassCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createLowpassCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createBandpassCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createHighShelfCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createLowShelfCoefficientConverter() const override;
    std::unique_ptr<IBiquadCoefficientConverter> createAllpassCoefficientConverter() const override;
    std::unique_ptr<IClarityCore> createClarityCore(std::uint64_t numBins) const override;
    std::unique_ptr<IStereoRmsSpectrum> createStereoRmsSpectrum(std::uint64_t numBins) const override;
    // Here the product receives a Factory of its own, so that factory does not depend on how long
    // this one lives.
    std::unique_ptr<shoeboxmodel::ISurfaceReflector> createSurfaceReflector(const shoeboxmodel::Surface& surface) const override;
    std::unique_ptr<shoeboxmodel::ISurfaceReflectorGenerator> createSurfaceReflectorGenerator() const override;
    std::unique_ptr<shoeboxmodel::IReflectionGenerator>
    createReflectionGenerator(const shoeboxmodel::Surface& surface) const override;
    std::unique_ptr<shoeboxmodel::IPostProcessor> createPostProcessor() const override;
    std::unique_ptr<lufs::IChannelPreProcessor> createChannelPreProcessor(std::int32_t sampleRate) const override;
    std::unique_ptr<lufs::IWeightedSumCalculator> createWeightedSumCalculator(std::int32_t sampleRate) const override;
};

} // namespace voskar::vkcl
