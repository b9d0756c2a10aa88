/*
 * Declares how filters, dynamics, random generators, panning, shoebox reflection and loudness
 * parts are created, as pure virtual functions over types that are only forward-declared. The
 * caller passes the settings in the create call and then works with the returned object. The
 * creators are const and the interface holds no data, so code can take the factory as a const
 * reference. Code that lets a returned pointer be destroyed must include that product's own
 * header, because unique_ptr cannot delete an incomplete type.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Every composite of the DSP library makes its parts through this interface, so it never
// names the concrete classes. Each creator returns an owning pointer to the product's interface.
namespace voskar::vkcl {

// Passed by const reference below, so a declaration is enough and a change to its layout does not
// recompile code that only holds a factory.
struct BiquadCoefficients;
class IBiquadProcessor;
class IBiquadCoefficientGenerator;
class IBiquadCoefficientConverter;
class IClarityCore;
class IStereoRmsSpectrum;

namespace crossover {
class ICrossoverFilter;
}
namespace dynamics {
struct GateGainConfig;
class IGainEnvelope;
class IEnvelopeFollower;
class IGateGain;
} // namespace dynamics
namespace random {
class INumberGenerator;
}
namespace vbap {
struct LoudspeakerMatrix;
class IAlgorithm;
class ISpreader;
class IGainExpander;
class IGainNormalizer;
class IGainAccumulator;
} // namespace vbap
namespace shoeboxmodel {
struct Surface;
class ISurfaceReflector;
class ISurfaceReflectorGenerator;
class IReflectionGenerator;
class IPostProcessor;
} // namespace shoeboxmodel
namespace lufs {
class IChannelPreProcessor;
class IWeightedSumCalculator;
} // namespace lufs

// A new pure virtual creator leaves every implementation abstract, test doubles included, until
// they override it.
class IFactory {
public:
    // Lets an owner delete a concrete factory through this type; without virtual that would be
    // undefined behaviour.
    virtual ~IFactory() = default;

    // filterType and sampleRate are neighbours of the same integer type, so a swapped pair still
    // compiles. createLinkwitzRileyFilter takes the same four arguments in the same order.
    virtual std::unique_ptr<crossover::ICrossoverFilter> createButterworthFilter(std::int32_t filterType, std::int32_t sampleRate,
                                                                                 float frequency, std::int32_t order) const = 0;
    virtual std::unique_ptr<crossover::ICrossoverFilter>
    createLinkwitzRileyFilter(std::int32_t filterType, std::int32_t sampleRate, float frequency, std::int32_t order) const = 0;
    // Takes no type or order, so sampleRate comes first here, not second.
    virtual std::unique_ptr<crossover::ICrossoverFilter> createAllpassFilter(std::int32_t sampleRate, float frequency) const = 0;
    // Release comes before attack here but after it in createEnvelopeFollower, and both have the
    // same type, so the compiler cannot catch a mix-up. No sample rate is passed, so the caller
    // converts times to samples: at 48000 Hz, 5 ms attack and 100 ms release are passed as (4800,
    // 240, curve).
    virtual std::unique_ptr<dynamics::IGainEnvelope> createGainEnvelope(std::uint64_t releaseSamples, std::uint64_t attackSamples,
                                                                        float curve) const = 0;
    // The same times go in as (240, 4800) here.
    virtual std::unique_ptr<dynamics::IEnvelopeFollower> createEnvelopeFollower(std::uint64_t attackSamples,
                                                                                std::uint64_t releaseSamples) const = 0;
    virtual std::unique_ptr<dynamics::IGateGain> createGateGain(const dynamics::GateGainConfig& config) const = 0;
    virtual std::unique_ptr<random::INumberGenerator> createNormalDistributionNumberGenerator(float mean,
                                                                                              float standardDeviation) const = 0;
    virtual std::unique_ptr<random::INumberGenerator> createUniformDistributionNumberGenerator(float lowerBound,
                                                                                               float upperBound) const = 0;
    // The matrices stay owned by the caller and must outlive the product.
    virtual std::unique_ptr<vbap::IAlgorithm> createAlgorithm(const std::vector<vbap::LoudspeakerMatrix>& matrices) const = 0;
    // Same parameter and product type as createAlgorithm, so switching between the two changes
    // this call alone and not the code that uses the product.
    virtual std::unique_ptr<vbap::IAlgorithm>
    createAvoidNegativeAlgorithm(const std::vector<vbap::LoudspeakerMatrix>& matrices) const = 0;
    // The types do not tell the 2D and 3D creators apart: matrices handed to the wrong one still
    // compile.
    virtual std::unique_ptr<vbap::ISpreader> createSpreader2D(const std::vector<vbap::LoudspeakerMatrix>& matrices) const = 0;
    virtual std::unique_ptr<vbap::ISpreader> createSpreader3D(const std::vector<vbap::LoudspeakerMatrix>& matrices) const = 0;
    virtual std::unique_ptr<vbap::IGainExpander> createGainExpander() const = 0;
    virtual std::unique_ptr<vbap::IGainNormalizer> createGainNormalizer() const = 0;
    virtual std::unique_ptr<vbap::IGainAccumulator> createGainAccumulator() const = 0;
    virtual std::unique_ptr<IBiquadProcessor> createBiquadProcessor(const BiquadCoefficients& coefficients) const = 0;
    // The last three arguments are all floats, so their order needs care. The gain is in decibels:
    // 0 leaves the level alone, 6 is a factor of about 2.
    virtual std::unique_ptr<IBiquadCoefficientGenerator> createBiquadCoefficientGenerator(std::int32_t filterType,
                                                                                          std::int32_t sampleRate,
                                                                                          float frequency, float gainDb,
                                                                                          float q) const = 0;
    // For converters the choice of creator picks the shape, where createBiquadCoefficientGenerator
    // takes a filterType number.
    virtual std::unique_ptr<IBiquadCoefficientConverter> createPeakCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createHighpassCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createLowpassCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createBandpassCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createHighShelfCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createLowShelfCoefficientConverter() const = 0;
    virtual std::unique_ptr<IBiquadCoefficientConverter> createAllpassCoefficientConverter() const = 0;
    // The count is unsigned, so a negative signed value converts silently: -1 becomes
    // 18446744073709551615.
    virtual std::unique_ptr<IClarityCore> createClarityCore(std::uint64_t numBins) const = 0;
    virtual std::unique_ptr<IStereoRmsSpectrum> createStereoRmsSpectrum(std::uint64_t numBins) const = 0;
    virtual std::unique_ptr<shoeboxmodel::ISurfaceReflector>
    createSurfaceReflector(const shoeboxmodel::Surface& surface) const = 0;
    virtual std::unique_ptr<shoeboxmodel::ISurfaceReflectorGenerator> createSurfaceReflectorGenerator() const = 0;
    virtual std::unique_ptr<shoeboxmodel::IReflectionGenerator>
    createReflectionGenerator(const shoeboxmodel::Surface& surface) const = 0;
    virtual std::unique_ptr<shoeboxmodel::IPostProcessor> createPostProcessor() const = 0;
    virtual std::unique_ptr<lufs::IChannelPreProcessor> createChannelPreProcessor(std::int32_t sampleRate) const = 0;
    virtual std::unique_ptr<lufs::IWeightedSumCalculator> createWeightedSumCalculator(std::int32_t sampleRate) const = 0;
};

} // namespace voskar::vkcl
