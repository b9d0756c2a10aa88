/*
 * Calls the creators of the factory through its interface and checks the dynamic type of what
 * comes back, then how products and failures behave. A table pairs a creator call with the class
 * it must yield, and one loop runs the table against a single factory. The other tests use
 * products after their factory is destroyed, compare products of two factories, and check that
 * exceptions from construction reach the caller. The arguments in the table only need to be
 * accepted by the constructors; the sound of the products matters in the lifetime test alone.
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

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace vkcl = voskar::vkcl;

namespace {

// Supplies the smallest usable loudspeaker set for the creators that refuse an empty one: a single
// entry for the pair 0 and 1 with the values 1, 0, 0, 1. The static is built on the first call and
// lives until the program ends, so the returned reference stays valid for products made from it.
const std::vector<vkcl::vbap::LoudspeakerMatrix>& matrices()
{
    static const std::vector<vkcl::vbap::LoudspeakerMatrix> pairs = {{{0, 1}, {1.0f, 0.0f, 0.0f, 1.0f}}};
    return pairs;
}

// Makes one product and reports its dynamic type; the product is destroyed again at once.
template <typename Create>
std::function<const std::type_info&(const vkcl::IFactory&)> typeOf(Create create)
{
    // The return type has to be spelled out, because a deduced one would be a copy and type_info
    // cannot be copied. The reference stays valid after the product is destroyed, since type_info
    // objects live as long as the program. Dereferencing the product makes typeid look at the
    // object's real class instead of the interface it is held by.
    return [create](const vkcl::IFactory& factory) -> const std::type_info& {
        const auto product = create(factory);
        EXPECT_NE(product, nullptr);
        return typeid(*product);
    };
}

} // namespace

TEST(Factory, EveryCreatorMakesItsClass)
{
    using F = const vkcl::IFactory&;
    // Two of the creators below capture this surface by reference, so it must be declared before
    // the table and outlive the loop that calls them.
    const vkcl::shoeboxmodel::Surface wall{2.0f, 3};
    struct Case {
        const char* creator;
        // The creators differ in their arguments and product types; wrapping each call in this one
        // signature lets them share an array.
        std::function<const std::type_info&(const vkcl::IFactory&)> make;
        // Held by reference for the same reason as above: type_info has no copy constructor.
        const std::type_info& expected;
    };
    // The comparison is by exact class, so a product of a derived or sibling class fails its row.
    // Swapping Algorithm and AvoidNegativeAlgorithm, or the 2D and 3D spreaders, would therefore
    // show up even where the products share an interface.
    const Case cases[] = {
        {"createButterworthFilter", typeOf([](F f) { return f.createButterworthFilter(2, 48000, 1000.0f, 4); }),
         typeid(vkcl::crossover::ButterworthFilter)},
        {"createLinkwitzRileyFilter", typeOf([](F f) { return f.createLinkwitzRileyFilter(1, 48000, 1000.0f, 4); }),
         typeid(vkcl::crossover::LinkwitzRileyFilter)},
        {"createAllpassFilter", typeOf([](F f) { return f.createAllpassFilter(48000, 1000.0f); }),
         typeid(vkcl::crossover::AllpassFilter)},
        {"createGainEnvelope", typeOf([](F f) { return f.createGainEnvelope(480, 48, 0.5f); }),
         typeid(vkcl::dynamics::GainEnvelope)},
        {"createEnvelopeFollower", typeOf([](F f) { return f.createEnvelopeFollower(48, 480); }),
         typeid(vkcl::dynamics::EnvelopeFollower)},
        {"createGateGain", typeOf([](F f) { return f.createGateGain(vkcl::dynamics::GateGainConfig{}); }),
         typeid(vkcl::dynamics::GateGain)},
        {"createNormalDistributionNumberGenerator",
         typeOf([](F f) { return f.createNormalDistributionNumberGenerator(0.0f, 1.0f); }),
         typeid(vkcl::random::NormalDistributionNumberGenerator)},
        {"createUniformDistributionNumberGenerator",
         typeOf([](F f) { return f.createUniformDistributionNumberGenerator(0.0f, 1.0f); }),
         typeid(vkcl::random::UniformDistributionNumberGenerator)},
        {"createAlgorithm", typeOf([](F f) { return f.createAlgorithm(matrices()); }), typeid(vkcl::vbap::Algorithm)},
        {"createAvoidNegativeAlgorithm", typeOf([](F f) { return f.createAvoidNegativeAlgorithm(matrices()); }),
         typeid(vkcl::vbap::AvoidNegativeAlgorithm)},
        {"createSpreader2D", typeOf([](F f) { return f.createSpreader2D(matrices()); }), typeid(vkcl::vbap::Spreader2D)},
        {"createSpreader3D", typeOf([](F f) { return f.createSpreader3D(matrices()); }), typeid(vkcl::vbap::Spreader3D)},
        {"createGainExpander", typeOf([](F f) { return f.createGainExpander(); }), typeid(vkcl::vbap::GainExpander)},
        {"createGainNormalizer", typeOf([](F f) { return f.createGainNormalizer(); }), typeid(vkcl::vbap::GainNormalizer)},
        {"createGainAccumulator", typeOf([](F f) { return f.createGainAccumulator(); }), typeid(vkcl::vbap::GainAccumulator)},
        {"createBiquadProcessor", typeOf([](F f) { return f.createBiquadProcessor(vkcl::BiquadCoefficients{}); }),
         typeid(vkcl::BiquadProcessor)},
        {"createBiquadCoefficientGenerator",
         typeOf([](F f) { return f.createBiquadCoefficientGenerator(1, 48000, 1000.0f, 3.0f, 0.7f); }),
         typeid(vkcl::BiquadCoefficientGenerator)},
        {"createPeakCoefficientConverter", typeOf([](F f) { return f.createPeakCoefficientConverter(); }),
         typeid(vkcl::PeakCoefficientConverter)},
        {"createHighpassCoefficientConverter", typeOf([](F f) { return f.createHighpassCoefficientConverter(); }),
         typeid(vkcl::HighpassCoefficientConverter)},
        {"createLowpassCoefficientConverter", typeOf([](F f) { return f.createLowpassCoefficientConverter(); }),
         typeid(vkcl::LowpassCoefficientConverter)},
        {"createBandpassCoefficientConverter", typeOf([](F f) { return f.createBandpassCoefficientConverter(); }),
         typeid(vkcl::BandpassCoefficientConverter)},
        {"createHighShelfCoefficientConverter", typeOf([](F f) { return f.createHighShelfCoefficientConverter(); }),
         typeid(vkcl::HighShelfCoefficientConverter)},
        {"createLowShelfCoefficientConverter", typeOf([](F f) { return f.createLowShelfCoefficientConverter(); }),
         typeid(vkcl::LowShelfCoefficientConverter)},
        {"createAllpassCoefficientConverter", typeOf([](F f) { return f.createAllpassCoefficientConverter(); }),
         typeid(vkcl::AllpassCoefficientConverter)},
        {"createClarityCore", typeOf([](F f) { return f.createClarityCore(16); }), typeid(vkcl::ClarityCore)},
        {"createStereoRmsSpectrum", typeOf([](F f) { return f.createStereoRmsSpectrum(16); }), typeid(vkcl::StereoRmsSpectrum)},
        {"createSurfaceReflector", typeOf([&wall](F f) { return f.createSurfaceReflector(wall); }),
         typeid(vkcl::shoeboxmodel::SurfaceReflector)},
        {"createSurfaceReflectorGenerator", typeOf([](F f) { return f.createSurfaceReflectorGenerator(); }),
         typeid(vkcl::shoeboxmodel::SurfaceReflectorGenerator)},
        {"createReflectionGenerator", typeOf([&wall](F f) { return f.createReflectionGenerator(wall); }),
         typeid(vkcl::shoeboxmodel::ReflectionGenerator)},
        {"createPostProcessor", typeOf([](F f) { return f.createPostProcessor(); }), typeid(vkcl::shoeboxmodel::PostProcessor)},
        {"createChannelPreProcessor", typeOf([](F f) { return f.createChannelPreProcessor(48000); }),
         typeid(vkcl::lufs::ChannelPreProcessor)},
        {"createWeightedSumCalculator", typeOf([](F f) { return f.createWeightedSumCalculator(48000); }),
         typeid(vkcl::lufs::WeightedSumCalculator)},
    };
    // Guards against a row being dropped by accident. It counts the table and not the interface,
    // so a new creator needs both a row here and a higher number.
    EXPECT_EQ(std::size(cases), 32u);
    const vkcl::Factory factory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.creator);
        // A non-fatal check, so one wrong creator does not hide the rows after it; the trace names
        // the creator that failed.
        EXPECT_EQ(c.make(factory), c.expected);
    }
}

TEST(Factory, ProductsOutliveTheFactoryThatMadeThem)
{
    // Held by pointer so that it can be destroyed in the middle of the test, before its products
    // are used.
    auto factory = std::make_unique<vkcl::Factory>();
    auto generator = factory->createSurfaceReflectorGenerator();
    auto filter = factory->createLinkwitzRileyFilter(2, 48000, 1000.0f, 4);
    // From here on, a product that had kept a reference to the factory would be reading a
    // destroyed object. The generator is the telling case, because it makes further objects of its
    // own when it is called below.
    factory.reset();

    std::vector<std::unique_ptr<vkcl::shoeboxmodel::ISurfaceReflector>> reflectors;
    generator->generate(reflectors, 4.0f, 4.0f, 4.0f);
    // Fatal, because the first element is used next. Six reflectors match the six surfaces of a
    // box-shaped room.
    ASSERT_EQ(reflectors.size(), 6u);
    std::vector<vkcl::shoeboxmodel::ImageSource> images;
    // The source at x = 1 is mirrored in a plane at x = 2, half the room's side of 4, so its image
    // lies at 2 * 2 - 1 = 3.
    reflectors[0]->reflect(images, {vkcl::shoeboxmodel::Position(1.0f, 0.0f, 0.0f), {}});
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].position.x(), 3.0f);

    // Two factories make interchangeable objects.
    auto other = vkcl::Factory().createLinkwitzRileyFilter(2, 48000, 1000.0f, 4);
    std::vector<float> a(64, 0.0f), b(64, 0.0f);
    // A single impulse brings out the filter's response, including what its internal state feeds
    // into later samples. The same coefficients and the same arithmetic must give identical
    // floats, so the vectors are compared exactly.
    a[0] = b[0] = 1.0f;
    filter->process(a);
    other->process(b);
    EXPECT_EQ(a, b);
}

// Each creator is called with arguments its class refuses, and the exception has to arrive with
// the type listed. The types are told apart: out_of_range and invalid_argument are siblings, and
// runtime_error belongs to another branch, so a translated exception would not match.
TEST(Factory, ConstructorFailuresPassThrough)
{
    const vkcl::Factory factory;
    EXPECT_THROW(factory.createBiquadCoefficientGenerator(8, 48000, 1000.0f, 0.0f, 0.7f), std::out_of_range);
    EXPECT_THROW(factory.createButterworthFilter(2, 48000, 1000.0f, 5), std::invalid_argument);
    EXPECT_THROW(factory.createLinkwitzRileyFilter(3, 48000, 1000.0f, 8), std::invalid_argument);
    // An empty set of matrices is refused when the object is made, not when it is first used.
    EXPECT_THROW(factory.createAlgorithm({}), std::runtime_error);
    EXPECT_THROW(factory.createSpreader3D({}), std::runtime_error);
}
