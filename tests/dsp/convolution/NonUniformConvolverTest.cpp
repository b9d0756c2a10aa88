#include "dsp/convolution/NonUniformConvolver.h"

#include "dsp/ProcessorFlags.h"

#include "tests/dsp/convolution/ConvolutionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <memory>
#include <string>

namespace convolution = voskar::vkcl::convolution;
namespace fft = voskar::vkcl::fft;
using convolution::NonUniformVariant;
using namespace convolution_test;

namespace {

enum class Form { Standard, SSE, AVX, Chosen };

// Makes decimators of one form, to run each form through the whole convolver.
class ForcedDecimatorFactory final : public fft::IDecimatorFactory {
public:
    explicit ForcedDecimatorFactory(Form form) : form_(form) {}

    std::unique_ptr<fft::IDecimator> createDecimator(std::size_t length, std::size_t steps) const override
    {
        switch (form_) {
        case Form::Standard:
            return std::make_unique<fft::DecimatorStandard>(length, steps);
        case Form::SSE:
            return std::make_unique<fft::DecimatorSSE>(length, steps);
        case Form::AVX:
            return std::make_unique<fft::DecimatorAVX>(length, steps);
        case Form::Chosen:
            break;
        }
        return fft::DecimatorFactory().createDecimator(length, steps);
    }

private:
    Form form_;
};

std::size_t partitionSize(std::size_t blockSize, NonUniformVariant variant)
{
    return convolution::NonUniformShape(blockSize, variant).partitionSize;
}

std::unique_ptr<convolution::NonUniformConvolver> makeConvolver(int tailLength, std::size_t blockSize, NonUniformVariant variant,
                                                                const fft::IDecimatorFactory& factory)
{
    auto transformer = std::make_shared<convolution::NonUniformSplitRadixTransformer>(blockSize, 1, variant, factory);
    return std::make_unique<convolution::NonUniformConvolver>(tailLength, transformer, blockSize, variant, factory);
}

std::vector<float> convolve(convolution::NonUniformConvolver& convolver, std::span<const float> input, std::size_t blockSize)
{
    return runBlocks(input, blockSize, [&](auto in, auto out) { convolver.process(in, out); });
}

const char* name(NonUniformVariant variant)
{
    return variant == NonUniformVariant::Small ? "small" : "large";
}

} // namespace

TEST(NonUniformConvolver, MatchesDirectConvolutionDelayedByTwoPartitions)
{
    const auto& flags = voskar::vkcl::getProcessorFlags();
    struct Case {
        std::size_t blockSize;
        Form form;
    };
    // Every block size with the form the factory picks, and each vector form forced where it can run.
    std::vector<Case> cases{{1, Form::Chosen},  {2, Form::Chosen},   {4, Form::Chosen}, {8, Form::Chosen},
                            {64, Form::Chosen}, {4, Form::Standard}, {8, Form::SSE}};
    if (flags.avx)
        cases.push_back({16, Form::AVX});
    for (const auto variant : {NonUniformVariant::Small, NonUniformVariant::Large}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << name(variant) << " B " << c.blockSize << " form " << int(c.form));
            const auto p = partitionSize(c.blockSize, variant);
            // Two and a half partitions: a partly filled last one.
            const auto length = 5 * p / 2;
            const auto h = randomSignal(length, 20);
            const auto x = randomSignal(2 * p + length + 4 * p, 21);
            const ForcedDecimatorFactory factory(c.form);
            auto convolver = makeConvolver(static_cast<int>(length), c.blockSize, variant, factory);
            convolver->setImpulseResponse(h, 0);
            EXPECT_EQ(convolver->getActivePartitions(), 3u);
            const auto y = convolve(*convolver, x, c.blockSize);
            EXPECT_LT(relativeError(y, directConvolution(x, h, 2 * p), 0, x.size()), tolerance);
        }
    }
}

TEST(NonUniformConvolver, UnitResponseDelaysByTwoPartitionsAndAddsToTheOutput)
{
    const std::size_t b = 64;
    for (const auto variant : {NonUniformVariant::Small, NonUniformVariant::Large}) {
        SCOPED_TRACE(name(variant));
        const auto delay = 2 * partitionSize(b, variant); // 1024 and 4096 samples
        const auto x = randomSignal(delay + 3 * b * 32, 22);
        auto convolver = makeConvolver(1, b, variant, fft::DecimatorFactory());
        const std::vector<float> unit{1.0f};
        convolver->setImpulseResponse(unit, 0);
        std::vector<float> y(x.size(), 0.5f);
        for (std::size_t start = 0; start < x.size(); start += b)
            convolver->process(std::span<const float>(x).subspan(start, b), std::span<float>(y).subspan(start, b));
        for (std::size_t t = 0; t < x.size(); ++t)
            ASSERT_NEAR(y[t], 0.5f + (t >= delay ? x[t - delay] : 0.0f), 1e-6) << "sample " << t;
    }
}

TEST(NonUniformConvolver, SharedTransformerGivesTheSameResultsAsPrivateOnes)
{
    const std::size_t b = 16;
    const fft::DecimatorFactory factory;
    for (const auto variant : {NonUniformVariant::Small, NonUniformVariant::Large}) {
        SCOPED_TRACE(name(variant));
        const auto p = partitionSize(b, variant);
        const auto h1 = randomSignal(3 * p, 23), h2 = randomSignal(2 * p, 24);
        const auto x = randomSignal(8 * p, 25);
        auto shared = std::make_shared<convolution::NonUniformSplitRadixTransformer>(b, 2, variant, factory);
        convolution::NonUniformConvolver first(3 * p, shared, b, variant, factory), second(3 * p, shared, b, variant, factory);
        auto privateFirst = makeConvolver(3 * p, b, variant, factory), privateSecond = makeConvolver(3 * p, b, variant, factory);
        first.setImpulseResponse(h1, 0);
        privateFirst->setImpulseResponse(h1, 0);
        second.setImpulseResponse(h2, 0);
        privateSecond->setImpulseResponse(h2, 0);
        std::vector<float> a(b), bb(b), c(b), d(b);
        for (std::size_t start = 0; start < x.size(); start += b) {
            const auto in = std::span<const float>(x).subspan(start, b);
            first.process(in, a);
            second.process(in, bb);
            privateFirst->process(in, c);
            privateSecond->process(in, d);
            ASSERT_EQ(a, c) << "sample " << start;
            ASSERT_EQ(bb, d) << "sample " << start;
        }
    }
}

TEST(NonUniformConvolver, TakesTheTailFromTheOffsetAndFallsSilentWithoutPartitions)
{
    const std::size_t b = 8;
    const auto variant = NonUniformVariant::Small;
    const auto p = partitionSize(b, variant);
    const auto h = randomSignal(4 * p, 26);
    const auto x = randomSignal(12 * p, 27);
    const fft::DecimatorFactory factory;

    auto offsetConvolver = makeConvolver(4 * p, b, variant, factory);
    offsetConvolver->setImpulseResponse(h, 100);
    const auto y = convolve(*offsetConvolver, x, b);
    EXPECT_LT(relativeError(y, directConvolution(x, std::span<const float>(h).subspan(100), 2 * p), 0, x.size()), tolerance);

    // An offset at the end of the response: no partition is active, and once the frames in flight
    // have played out (three periods) the output is exactly silent.
    offsetConvolver->setImpulseResponse(h, static_cast<int>(h.size()));
    EXPECT_EQ(offsetConvolver->getActivePartitions(), 0u);
    const auto after = convolve(*offsetConvolver, x, b);
    for (std::size_t t = 3 * p; t < after.size(); ++t)
        ASSERT_EQ(after[t], 0.0f) << "sample " << t;
}

// The storage of a response given as samples goes with the sample path: what was heard from it
// falls silent once the frames in flight have played out, as prepared spectra set later still sound.
TEST(NonUniformConvolver, DroppingTheSamplePathSilencesAResponseGivenAsSamples)
{
    const std::size_t b = 8;
    const auto variant = NonUniformVariant::Small;
    const auto p = partitionSize(b, variant);
    const auto h = randomSignal(3 * p, 40);
    const auto x = randomSignal(12 * p, 41);
    const fft::DecimatorFactory factory;
    auto convolver = makeConvolver(3 * p, b, variant, factory);
    const auto prepared = convolver->prepareSpectra(h, 0);
    convolver->setImpulseResponse(h, 0);
    convolve(*convolver, x, b);

    convolver->dropSamplePath();
    const auto after = convolve(*convolver, x, b);
    for (std::size_t t = 3 * p; t < after.size(); ++t)
        ASSERT_EQ(after[t], 0.0f) << "sample " << t;

    convolver->setImpulseResponse(prepared);
    const auto y = convolve(*convolver, x, b);
    // Past the lag and the tail, the history from before no longer sounds.
    EXPECT_LT(relativeError(y, directConvolution(x, h, 2 * p), 6 * p, x.size()), tolerance);
}

TEST(NonUniformConvolver, TailLengthOfZeroOrLessAddsNothing)
{
    for (const int length : {0, -10}) {
        SCOPED_TRACE(length);
        auto convolver = makeConvolver(length, 16, NonUniformVariant::Small, fft::DecimatorFactory());
        EXPECT_EQ(convolver->getPartitionCapacity(), 0u);
        const auto h = randomSignal(300, 28);
        convolver->setImpulseResponse(h, 0);
        const auto x = randomSignal(16 * 40, 29);
        std::vector<float> y(16, 0.25f);
        for (std::size_t start = 0; start < x.size(); start += 16)
            convolver->process(std::span<const float>(x).subspan(start, 16), y);
        for (const float sample : y)
            ASSERT_EQ(sample, 0.25f);
    }
}

// A tail multiplies only half of every frame and fills the other half of the product by
// conjugation. That rests on where the decimation stages put the bins of a real frame: position r of
// a sub-block holds the conjugate of position (q - r) mod q or q - 1 - r of its mirror sub-block.
TEST(NonUniformConvolver, FramesOfRealSamplesMirrorTheirBinsInThePermutedOrder)
{
    enum class Index { Negated, Reversed };
    struct Pair {
        std::size_t subBlock, mirror;
        Index index;
    };
    const std::vector<Pair> firstQuarter{{0, 0, Index::Negated}, {1, 3, Index::Negated}, {2, 2, Index::Reversed}};
    auto large = firstQuarter;
    large.insert(large.end(), {{4, 12, Index::Negated},
                               {5, 15, Index::Negated},
                               {6, 14, Index::Reversed},
                               {7, 13, Index::Negated},
                               {8, 11, Index::Negated},
                               {9, 10, Index::Reversed}});
    const fft::DecimatorFactory factory;
    for (const auto variant : {NonUniformVariant::Small, NonUniformVariant::Large}) {
        for (const std::size_t b : {1, 2, 8, 64}) {
            SCOPED_TRACE(testing::Message() << name(variant) << " B " << b);
            const auto p = partitionSize(b, variant);
            const auto q = 4 * b;
            auto convolver = makeConvolver(static_cast<int>(p), b, variant, factory);
            // One partition of P real samples and P zeros: the shape of every input frame too.
            voskar::vkcl::ComplexBuffer s(2 * p);
            convolver->transformPartition(randomSignal(p, 31), s);
            double peak = 0.0;
            for (std::size_t i = 0; i < s.size(); ++i)
                peak = std::max(peak, static_cast<double>(std::abs(s[i])));
            for (const auto& pair : variant == NonUniformVariant::Small ? firstQuarter : large) {
                for (std::size_t r = 0; r < q; ++r) {
                    const auto mirrored = pair.index == Index::Negated ? (q - r) % q : q - 1 - r;
                    const auto a = s[pair.subBlock * q + r], m = s[pair.mirror * q + mirrored];
                    ASSERT_LT(std::abs(a - std::conj(m)), 1e-5 * peak)
                        << "sub-block " << pair.subBlock << " position " << r << " and sub-block " << pair.mirror;
                }
            }
        }
    }
}

// A response can change in any block of the partition period: the frames multiplied partly with the
// old one play out, and from then on the tail sounds exactly like the new response.
TEST(NonUniformConvolver, SoundsLikeTheNewResponseOnceTheFramesOfAChangeInAnyStepHavePlayedOut)
{
    const std::size_t b = 8;
    const fft::DecimatorFactory factory;
    for (const auto variant : {NonUniformVariant::Small, NonUniformVariant::Large}) {
        const auto c = convolution::NonUniformShape(b, variant).partitionFactor;
        const auto p = partitionSize(b, variant);
        const auto length = 5 * p / 2;
        const auto first = randomSignal(length, 32), second = randomSignal(length, 33);
        const auto x = randomSignal(12 * p, 34);
        const auto reference = directConvolution(x, second, 2 * p);
        for (std::size_t step = 0; step < c; ++step) {
            const bool prepared = step % 2 == 1;
            SCOPED_TRACE(testing::Message() << name(variant) << " step " << step << (prepared ? " prepared" : " samples"));
            auto convolver = makeConvolver(static_cast<int>(length), b, variant, factory);
            const auto spectra = convolver->prepareSpectra(second, 0);
            convolver->setImpulseResponse(first, 0);
            // The first block of a convolver is step 1; the change comes in the fourth period.
            const auto changeBlock = 3 * c + (step + c - 1) % c;
            std::vector<float> y(x.size());
            for (std::size_t block = 0; block * b < x.size(); ++block) {
                if (block == changeBlock) {
                    if (prepared)
                        convolver->setImpulseResponse(spectra);
                    else
                        convolver->setImpulseResponse(second, 0);
                }
                convolver->process(std::span<const float>(x).subspan(block * b, b), std::span<float>(y).subspan(block * b, b));
            }
            // Periods begin with step 0, in block c - 1. The frame multiplied during the period of
            // the change plays out over the next two periods.
            const auto period = (changeBlock + 1) / c;
            const auto settled = ((period + 3) * c - 1) * b;
            ASSERT_LT(settled + 2 * p, x.size());
            EXPECT_LT(relativeError(y, reference, settled, x.size()), tolerance);
        }
    }
}
