/*
 * Maps each creation request onto one concrete class and returns it as a unique_ptr to its
 * interface, which leaves the caller sole owner. Arguments are handed on unexamined, so no range
 * is checked here. Constructors that take a factory get this one as *this, apart from those of the
 * two surface-reflector makers, which receive a newly allocated Factory that the product can own.
 * Nothing is cached or shared between products here: two calls with equal arguments make two
 * objects, and the methods can be called in whatever order suits.
 */
#include "dsp/Factory.h"

#include "dsp/BiquadFilter.h"
#include "dsp/ClarityCore.h"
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

namespace voskar::vkcl {

// All four values are plain numbers, and nothing here catches an unknown filterType or an
// unsuitable order. The factory goes in last, as it does in the other constructors that take one.
std::unique_ptr<crossover::ICrossoverFilter> Factory::createButterworthFilter(std::int32_t filterType, std::int32_t sampleRate,
                                                                              float frequency, std::int32_t order) const
{
    return std::make_unique<crossover::ButterworthFilter>(filterType, sampleRate, frequency, order, *this);
}

// Same parameters and return type as the Butterworth maker, so a caller can switch between the two
// without other changes; the name of the method, not filterType, picks the filter family.
std::unique_ptr<crossover::ICrossoverFilter> Factory::createLinkwitzRileyFilter(std::int32_t filterType, std::int32_t sampleRate,
                                                                                float frequency, std::int32_t order) const
{
    return std::make_unique<crossover::LinkwitzRileyFilter>(filterType, sampleRate, frequency, order, *this);
}

std::unique_ptr<crossover::ICrossoverFilter> Factory::createAllpassFilter(std::int32_t sampleRate, float frequency) const
{
    return std::make_unique<crossover::AllpassFilter>(sampleRate, frequency, *this);
}

std::unique_ptr<dynamics::IGainEnvelope> Factory::createGainEnvelope(std::uint64_t releaseSamples, std::uint64_t attackSamples,
                                                                     float curve) const
{
    return std::make_unique<dynamics::GainEnvelope>(releaseSamples, attackSamples, curve);
}

std::unique_ptr<dynamics::IEnvelopeFollower> Factory::createEnvelopeFollower(std::uint64_t attackSamples,
                                                                             std::uint64_t releaseSamples) const
{
    return std::make_unique<dynamics::EnvelopeFollower>(attackSamples, releaseSamples);
}

std::unique_ptr<dynamics::IGateGain> Factory::createGateGain(const dynamics::GateGainConfig& config) const
{
    return std::make_unique<dynamics::GateGain>(config, *this);
}

std::unique_ptr<random::INumberGenerator> Factory::createNormalDistributionNumberGenerator(float mean,
                                                                                           float standardDeviation) const
{
    return std::make_unique<random::NormalDistributionNumberGenerator>(mean, standardDeviation);
}

// The bounds are passed on in the order given; they are neither compared nor swapped here when
// lowerBound exceeds upperBound.
std::unique_ptr<random::INumberGenerator> Factory::createUniformDistributionNumberGenerator(float lowerBound,
                                                                                            float upperBound) const
{
    return std::make_unique<random::UniformDistributionNumberGenerator>(lowerBound, upperBound);
}

// The matrices arrive as a const reference, so the caller's vector is not moved from and stays
// usable for making a spreader afterwards.
std::unique_ptr<vbap::IAlgorithm> Factory::createAlgorithm(const std::vector<vbap::LoudspeakerMatrix>& matrices) const
{
    return std::make_unique<vbap::Algorithm>(matrices);
}

// Passes the factory as well as the matrices, unlike the plain Algorithm, yet both come back as
// IAlgorithm.
std::unique_ptr<vbap::IAlgorithm>
Factory::createAvoidNegativeAlgorithm(const std::vector<vbap::LoudspeakerMatrix>& matrices) const
{
    return std::make_unique<vbap::AvoidNegativeAlgorithm>(matrices, *this);
}

// Takes the same input as createSpreader3D and does not look at the matrices to see which one
// fits; the caller has to choose.
std::unique_ptr<vbap::ISpreader> Factory::createSpreader2D(const std::vector<vbap::LoudspeakerMatrix>& matrices) const
{
    return std::make_unique<vbap::Spreader2D>(matrices, *this);
}

std::unique_ptr<vbap::ISpreader> Factory::createSpreader3D(const std::vector<vbap::LoudspeakerMatrix>& matrices) const
{
    return std::make_unique<vbap::Spreader3D>(matrices, *this);
}

std::unique_ptr<vbap::IGainExpander> Factory::createGainExpander() const
{
    return std::make_unique<vbap::GainExpander>();
}

std::unique_ptr<vbap::IGainNormalizer> Factory::createGainNormalizer() const
{
    return std::make_unique<vbap::GainNormalizer>();
}

std::unique_ptr<vbap::IGainAccumulator> Factory::createGainAccumulator() const
{
    return std::make_unique<vbap::GainAccumulator>();
}

std::unique_ptr<IBiquadProcessor> Factory::createBiquadProcessor(const BiquadCoefficients& coefficients) const
{
    return std::make_unique<BiquadProcessor>(coefficients);
}

// frequency, gainDb and q are neighbouring floats, so their order has to be kept in step with the
// constructor by hand.
std::unique_ptr<IBiquadCoefficientGenerator> Factory::createBiquadCoefficientGenerator(std::int32_t filterType,
                                                                                       std::int32_t sampleRate, float frequency,
                                                                                       float gainDb, float q) const
{
    return std::make_unique<BiquadCoefficientGenerator>(filterType, sampleRate, frequency, gainDb, q, *this);
}

// The seven converter makers take no filterType: the choice is made by which method is called, and
// they share one return type, so picking the wrong one still compiles.
std::unique_ptr<IBiquadCoefficientConverter> Factory::createPeakCoefficientConverter() const
{
    return std::make_unique<PeakCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createHighpassCoefficientConverter() const
{
    return std::make_unique<HighpassCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createLowpassCoefficientConverter() const
{
    return std::make_unique<LowpassCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createBandpassCoefficientConverter() const
{
    return std::make_unique<BandpassCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createHighShelfCoefficientConverter() const
{
    return std::make_unique<HighShelfCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createLowShelfCoefficientConverter() const
{
    return std::make_unique<LowShelfCoefficientConverter>();
}

std::unique_ptr<IBiquadCoefficientConverter> Factory::createAllpassCoefficientConverter() const
{
    return std::make_unique<AllpassCoefficientConverter>();
}

std::unique_ptr<IClarityCore> Factory::createClarityCore(std::uint64_t numBins) const
{
    return std::make_unique<ClarityCore>(numBins, *this);
}

std::unique_ptr<IStereoRmsSpectrum> Factory::createStereoRmsSpectrum(std::uint64_t numBins) const
{
    return std::make_unique<StereoRmsSpectrum>(numBins);
}

// The reflectors keep a factory for the lifetime of their parts, so each gets one of its own.
std::unique_ptr<shoeboxmodel::ISurfaceReflector> Factory::createSurfaceReflector(const shoeboxmodel::Surface& surface) const
{
    // A unique_ptr to this object would delete the caller's factory along with the product, so a
    // fresh one is allocated; it is an equal substitute because Factory adds no data members.
    return std::make_unique<shoeboxmodel::SurfaceReflector>(surface, std::make_unique<Factory>());
}

std::unique_ptr<shoeboxmodel::ISurfaceReflectorGenerator> Factory::createSurfaceReflectorGenerator() const
{
    return std::make_unique<shoeboxmodel::SurfaceReflectorGenerator>(std::make_unique<Factory>());
}

// Takes a surface but no factory, the opposite of createSurfaceReflectorGenerator, which passes on
// a factory and no surface.
std::unique_ptr<shoeboxmodel::IReflectionGenerator> Factory::createReflectionGenerator(const shoeboxmodel::Surface& surface) const
{
    return std::make_unique<shoeboxmodel::ReflectionGenerator>(surface);
}

std::unique_ptr<shoeboxmodel::IPostProcessor> Factory::createPostProcessor() const
{
    return std::make_unique<shoeboxmodel::PostProcessor>();
}

// sampleRate is signed and passed on as it is, so zero or a negative value reaches the
// constructor; the same holds for createWeightedSumCalculator.
std::unique_ptr<lufs::IChannelPreProcessor> Factory::createChannelPreProcessor(std::int32_t sampleRate) const
{
    return std::make_unique<lufs::ChannelPreProcessor>(sampleRate, *this);
}

std::unique_ptr<lufs::IWeightedSumCalculator> Factory::createWeightedSumCalculator(std::int32_t sampleRate) const
{
    return std::make_unique<lufs::WeightedSumCalculator>(sampleRate, *this);
}

} // namespace voskar::vkcl
