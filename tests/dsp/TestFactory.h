#pragma once

#include "dsp/BiquadFilter.h"
#include "dsp/ClarityCore.h"
#include "dsp/Factory.h"
#include "dsp/StereoRmsSpectrum.h"
#include "dsp/crossover/CrossoverFilter.h"
#include "dsp/dynamics/EnvelopeFollower.h"
#include "dsp/dynamics/GainEnvelope.h"
#include "dsp/dynamics/GateGain.h"
#include "dsp/lufs/ChannelPreProcessor.h"
#include "dsp/lufs/WeightedSumCalculator.h"
#include "dsp/random/NumberGenerator.h"
#include "dsp/shoeboxmodel/PostProcessor.h"
#include "dsp/shoeboxmodel/SurfaceReflector.h"
#include "dsp/vbap/Algorithm.h"
#include "dsp/vbap/Gains.h"
#include "dsp/vbap/Spreader.h"

// A factory for tests that inject faults: every creator forwards to the library's factory, and a
// test overrides the one creator whose failure it wants to see.
namespace voskar::vkcl::testing {

// An override may throw or return an empty pointer, depending on the failure wanted. The creators
// are const, so an override that counts its calls needs a mutable counter or one outside the
// object. If the interface gains another pure virtual creator, a forwarder has to be added here
// before tests can create this class again.
class TestFactory : public IFactory {
public:
    // Filter type and sample rate have the same integer type, so the compiler would not notice if
    // they were swapped in the forwarding call.
    std::unique_ptr<crossover::ICrossoverFilter> createButterworthFilter(std::int32_t filterType, std::int32_t sampleRate,
                                                                         float frequency, std::int32_t order) const override
    {
        return real_.createButterworthFilter(filterType, sampleRate, frequency, order);
    }
    std::unique_ptr<crossover::ICrossoverFilter> createLinkwitzRileyFilter(std::int32_t filterType, std::int32_t sampleRate,
                                                                           float frequency, std::int32_t order) const override
    {
        return real_.createLinkwitzRileyFilter(filterType, sampleRate, frequency, order);
    }
    std::unique_ptr<crossover::ICrossoverFilter> createAllpassFilter(std::int32_t sampleRate, float frequency) const override
    {
        return real_.createAllpassFilter(sampleRate, frequency);
    }
    // Release comes before attack here, but the envelope follower below takes attack first. Both
    // are plain sample counts, so a mix-up compiles and only changes the sound of the result.
    std::unique_ptr<dynamics::IGainEnvelope> createGainEnvelope(std::uint64_t releaseSamples, std::uint64_t attackSamples,
                                                                float curve) const override
    {
        return real_.createGainEnvelope(releaseSamples, attackSamples, curve);
    }
    std::unique_ptr<dynamics::IEnvelopeFollower> createEnvelopeFollower(std::uint64_t attackSamples,
                                                                        std::uint64_t releaseSamples) const override
    {
        return real_.createEnvelopeFollower(attackSamples, releaseSamples);
    }
    std::unique_ptr<dynamics::IGateGain> createGateGain(const dynamics::GateGainConfig& config) const override
    {
        return real_.createGateGain(config);
    }
    // Two floats in a row again: mean then deviation here, lower then upper bound in the uniform
    // version.
    std::unique_ptr<random::INumberGenerator> createNormalDistributionNumberGenerator(float mean,
                                                                                      float standardDeviation) const override
    {
        return real_.createNormalDistributionNumberGenerator(mean, standardDeviation);
    }
    std::unique_ptr<random::INumberGenerator> createUniformDistributionNumberGenerator(float lowerBound,
                                                                                       float upperBound) const override
    {
        return real_.createUniformDistributionNumberGenerator(lowerBound, upperBound);
    }
    // The plain algorithm and the one that avoids negative gains have separate creators. Making
    // one fail leaves the other working, so a test must override the one its code path asks for.
    std::unique_ptr<vbap::IAlgorithm> createAlgorithm(const std::vector<vbap::LoudspeakerMatrix>& matrices) const override
    {
        return real_.createAlgorithm(matrices);
    }
    std::unique_ptr<vbap::IAlgorithm>
    createAvoidNegativeAlgorithm(const std::vector<vbap::LoudspeakerMatrix>& matrices) const override
    {
        return real_.createAvoidNegativeAlgorithm(matrices);
    }
    // The same applies to the two spreaders, which take the same matrices and return the same
    // interface.
    std::unique_ptr<vbap::ISpreader> createSpreader2D(const std::vector<vbap::LoudspeakerMatrix>& matrices) const override
    {
        return real_.createSpreader2D(matrices);
    }
    std::unique_ptr<vbap::ISpreader> createSpreader3D(const std::vector<vbap::LoudspeakerMatrix>& matrices) const override
    {
        return real_.createSpreader3D(matrices);
    }
    std::unique_ptr<vbap::IGainExpander> createGainExpander() const override { return real_.createGainExpander(); }
    std::unique_ptr<vbap::IGainNormalizer> createGainNormalizer() const override { return real_.createGainNormalizer(); }
    std::unique_ptr<vbap::IGainAccumulator> createGainAccumulator() const override { return real_.createGainAccumulator(); }
    std::unique_ptr<IBiquadProcessor> createBiquadProcessor(const BiquadCoefficients& coefficients) const override
    {
        return real_.createBiquadProcessor(coefficients);
    }
    std::unique_ptr<IBiquadCoefficientGenerator> createBiquadCoefficientGenerator(std::int32_t filterType,
                                                                                  std::int32_t sampleRate, float frequency,
                                                                                  float gainDb, float q) const override
    {
        return real_.createBiquadCoefficientGenerator(filterType, sampleRate, frequency, gainDb, q);
    }
    // The seven converter creators share one signature, so a forwarder that calls the wrong one
    // would still compile. The name in the body must match the name of the method.
    std::unique_ptr<IBiquadCoefficientConverter> createPeakCoefficientConverter() const override
    {
        return real_.createPeakCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createHighpassCoefficientConverter() const override
    {
        return real_.createHighpassCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createLowpassCoefficientConverter() const override
    {
        return real_.createLowpassCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createBandpassCoefficientConverter() const override
    {
        return real_.createBandpassCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createHighShelfCoefficientConverter() const override
    {
        return real_.createHighShelfCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createLowShelfCoefficientConverter() const override
    {
        return real_.createLowShelfCoefficientConverter();
    }
    std::unique_ptr<IBiquadCoefficientConverter> createAllpassCoefficientConverter() const override
    {
        return real_.createAllpassCoefficientConverter();
    }
    std::unique_ptr<IClarityCore> createClarityCore(std::uint64_t numBins) const override
    {
        return real_.createClarityCore(numBins);
    }
    std::unique_ptr<IStereoRmsSpectrum> createStereoRmsSpectrum(std::uint64_t numBins) const override
    {
        return real_.createStereoRmsSpectrum(numBins);
    }
    // An unknown surface type does not fail here but at the first reflection. A test that needs
    // the creation itself to fail has to override this method.
    std::unique_ptr<shoeboxmodel::ISurfaceReflector> createSurfaceReflector(const shoeboxmodel::Surface& surface) const override
    {
        return real_.createSurfaceReflector(surface);
    }
    // The generator is made by the real factory and gets no reference to this object. The
    // reflectors it produces therefore do not pass through an override of the creator above; to
    // make generation fail, override this creator instead.
    std::unique_ptr<shoeboxmodel::ISurfaceReflectorGenerator> createSurfaceReflectorGenerator() const override
    {
        return real_.createSurfaceReflectorGenerator();
    }
    std::unique_ptr<shoeboxmodel::IReflectionGenerator>
    createReflectionGenerator(const shoeboxmodel::Surface& surface) const override
    {
        return real_.createReflectionGenerator(surface);
    }
    std::unique_ptr<shoeboxmodel::IPostProcessor> createPostProcessor() const override { return real_.createPostProcessor(); }
    std::unique_ptr<lufs::IChannelPreProcessor> createChannelPreProcessor(std::int32_t sampleRate) const override
    {
        return real_.createChannelPreProcessor(sampleRate);
    }
    std::unique_ptr<lufs::IWeightedSumCalculator> createWeightedSumCalculator(std::int32_t sampleRate) const override
    {
        return real_.createWeightedSumCalculator(sampleRate);
    }

private:
    // Private, so a derived class that fails only on a later call reaches the real object through
    // the forwarder of this base class. It is a separate object that knows nothing of the
    // overrides: if one of its creators calls another, that call stays inside it. A fault must
    // therefore sit in a creator that the tested code calls directly.
    Factory real_;
};

} // namespace voskar::vkcl::testing
