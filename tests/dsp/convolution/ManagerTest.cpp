#include "dsp/convolution/Manager.h"

#include "dsp/convolution/ConvolutionExceptions.h"
#include "dsp/convolution/ConvolutionFactory.h"
#include "dsp/convolution/CoupledConvolutionFactory.h"
#include "dsp/convolution/CrossfadedManager.h"
#include "dsp/convolution/NonUniformConvolver.h"
#include "dsp/convolution/UniformConvolver.h"

#include "tests/dsp/convolution/ConvolutionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace vkcl = voskar::vkcl;
namespace convolution = voskar::vkcl::convolution;
using namespace convolution_test;

TEST(Manager, MatchesDirectConvolutionInEveryMode)
{
    struct Case {
        const char* name;
        int blockSize, request, maxLength, expectedMode;
        std::function<std::vector<float>(int b)> response;
    };
    const auto random = [](std::size_t length) { return [length](int b) { return randomSignal(length * b, 30); }; };
    const auto impulseAt = [](std::size_t position) {
        return [position](int) {
            std::vector<float> h(position + 1, 0.0f);
            h.back() = 1.0f;
            return h;
        };
    };
    const Case cases[] = {
        {"head only", 32, 4, 20 * 32, 1, random(20)},
        {"head only, short response", 32, 1, 20 * 32, 1, random(3)},
        {"small tail", 32, 2, 50 * 32, 2, random(50)},
        {"small tail, B 8", 8, 4, 100 * 8, 2, random(100)},
        {"small tail, response within the head", 32, 2, 50 * 32, 2, random(10)},
        {"small tail, response beyond the maximum", 16, 2, 40 * 16, 2, random(60)},
        {"small tail, impulse just past the head", 32, 2, 50 * 32, 2, impulseAt(16 * 32 + 5)},
        {"large tail", 16, 3, 150 * 16, 3, random(150)},
        {"large tail, B 64", 64, 4, 300 * 64, 3, random(300)},
        {"unit response, large tail", 16, 3, 150 * 16, 3, impulseAt(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = static_cast<std::size_t>(c.blockSize);
        const auto h = c.response(c.blockSize);
        convolution::Manager manager(c.blockSize, c.maxLength, c.request, std::make_shared<convolution::ConvolutionFactory>());
        EXPECT_EQ(manager.getMode(), c.expectedMode);
        manager.setImpulseResponse(h);
        const auto x = randomSignal(static_cast<std::size_t>(c.maxLength) + 40 * b, 31);
        const auto y = runBlocks(x, b, [&](auto in, auto out) { manager.process(in, out); });
        const auto heard = std::span<const float>(h).first(std::min<std::size_t>(h.size(), c.maxLength));
        EXPECT_LT(relativeError(y, directConvolution(x, heard), 0, x.size()), tolerance);
    }
}

// A convolution that hears only prepared spectra keeps no storage for responses given as samples:
// prepared ones still convolve exactly, and samples are heard as silence, in every mode.
TEST(Manager, WithoutTheSamplePathPreparedResponsesConvolveAndSamplesAreSilent)
{
    struct Case {
        const char* name;
        int blockSize, request, maxLength;
    };
    const Case cases[] = {{"head only", 32, 1, 20 * 32}, {"small tail", 32, 2, 50 * 32}, {"large tail", 16, 3, 150 * 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = static_cast<std::size_t>(c.blockSize);
        const auto m = static_cast<std::size_t>(c.maxLength);
        const auto h = randomSignal(m, 40);
        const auto x = randomSignal(m + 40 * b, 41);

        convolution::Manager manager(c.blockSize, c.maxLength, c.request, std::make_shared<convolution::ConvolutionFactory>());
        const auto prepared = manager.prepare(h);
        manager.dropSamplePath();
        manager.setImpulseResponse(prepared);
        const auto y = runBlocks(x, b, [&](auto in, auto out) { manager.process(in, out); });
        EXPECT_LT(relativeError(y, directConvolution(x, h), 0, x.size()), tolerance);

        // Longer than the maximum, so that no copy of it may be kept.
        const auto longer = randomSignal(2 * m, 42);
        for (const bool crossfaded : {false, true}) {
            SCOPED_TRACE(crossfaded ? "crossfaded" : "plain");
            std::vector<float> z;
            if (crossfaded) {
                convolution::CrossfadedManager pair(c.blockSize, c.maxLength, c.request, 48);
                pair.dropSamplePath();
                pair.setImpulseResponse(longer);
                z = runBlocks(x, b, [&](auto in, auto out) { pair.process(in, out); });
            } else {
                convolution::Manager silent(c.blockSize, c.maxLength, c.request,
                                            std::make_shared<convolution::ConvolutionFactory>());
                silent.dropSamplePath();
                silent.setImpulseResponse(longer);
                z = runBlocks(x, b, [&](auto in, auto out) { silent.process(in, out); });
            }
            EXPECT_EQ(*std::max_element(z.begin(), z.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }), 0.0f);
        }
    }
}

TEST(Manager, RejectsUnknownModesAndEmptyLengths)
{
    const auto factory = std::make_shared<convolution::ConvolutionFactory>();
    for (const int mode : {0, 5, -1})
        EXPECT_THROW(convolution::Manager(32, 2000, mode, factory), std::invalid_argument) << mode;
    try {
        convolution::Manager(32, 0, 4, factory);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "FIRSize must be greater than 0");
    }
}

TEST(CoupledConvolutionFactory, RejectsOtherBlockSizesAndConflictingMaxima)
{
    convolution::CoupledConvolutionFactory factory(32, 2, 4);
    const auto expectMismatch = [](const std::function<void()>& create, const char* text) {
        try {
            create();
            FAIL() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), text);
        }
    };
    expectMismatch([&] { factory.createUniformConvolver(64, 100, std::nullopt); }, "Buffer size mismatch");
    expectMismatch([&] { factory.createNonUniformConvolver(16, 100); }, "Buffer size mismatch");
    expectMismatch([&] { factory.createLargeNonUniformConvolver(64, 100); }, "Buffer size mismatch");
    expectMismatch([&] { factory.createUniformConvolver(32, 1000, 5); }, "Max partitions mismatch");
    EXPECT_THROW(factory.createUniformConvolver(32, 1000, 3), vkcl::MaxPartitionsMismatch);
    EXPECT_THROW(factory.createNonUniformConvolver(31, 1000), vkcl::BufferSizeMismatch);

    // The factory's maximum applies when the call names none, and an equal one is accepted.
    EXPECT_EQ(factory.createUniformConvolver(32, 1000, std::nullopt)->getPartitionCapacity(), 4u);
    EXPECT_EQ(factory.createUniformConvolver(32, 1000, 4)->getPartitionCapacity(), 4u);
    convolution::CoupledConvolutionFactory unlimited(32, 2, std::nullopt);
    EXPECT_EQ(unlimited.createUniformConvolver(32, 1000, 6)->getPartitionCapacity(), 6u);
}

// Two Managers built by one coupled factory share every forward transform of their common input.
// Each takes its responses whenever it likes; its tail takes them inside a block, between the two
// Managers' turns, which must not disturb the sharing.
TEST(Manager, ManagersSharingOneCoupledFactorySoundLikePrivateOnes)
{
    struct Case {
        int blockSize, maxLength, expectedMode;
    };
    const Case cases[] = {{16, 50 * 16, 2}, {8, 400 * 8, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "B " << c.blockSize << " M " << c.maxLength);
        const auto b = static_cast<std::size_t>(c.blockSize);
        const auto m = static_cast<std::size_t>(c.maxLength);
        const auto coupled = std::make_shared<convolution::CoupledConvolutionFactory>(c.blockSize, 2, std::nullopt);
        const auto own = [&] { return std::make_shared<convolution::ConvolutionFactory>(); };
        convolution::Manager first(c.blockSize, c.maxLength, 4, coupled), second(c.blockSize, c.maxLength, 4, coupled);
        convolution::Manager privateFirst(c.blockSize, c.maxLength, 4, own()), privateSecond(c.blockSize, c.maxLength, 4, own());
        ASSERT_EQ(first.getMode(), c.expectedMode);
        const auto h1 = randomSignal(m, 32), h2 = randomSignal(m, 33), h3 = randomSignal(m, 34);
        // The first response of each before the first block; later the second Manager alone takes
        // a new one, in the middle of a tail period.
        first.setImpulseResponse(h1);
        privateFirst.setImpulseResponse(h1);
        second.setImpulseResponse(h2);
        privateSecond.setImpulseResponse(h2);
        const std::size_t changeBlock = 3 * m / b / 2 + 3;
        const auto x = randomSignal(changeBlock * b + 3 * m, 35);
        std::vector<float> a(b), bb(b), expectedA(b), expectedB(b);
        for (std::size_t block = 0; block < x.size() / b; ++block) {
            if (block == changeBlock) {
                second.setImpulseResponse(h3);
                privateSecond.setImpulseResponse(h3);
            }
            const auto in = std::span<const float>(x).subspan(block * b, b);
            first.process(in, a);
            second.process(in, bb);
            privateFirst.process(in, expectedA);
            privateSecond.process(in, expectedB);
            ASSERT_EQ(a, expectedA) << "block " << block;
            ASSERT_EQ(bb, expectedB) << "block " << block;
        }
    }
}

// The head answers a new response in the block it comes in; each tail takes it when its next period
// starts (periods start one block before each multiple of the tail partition, the first block going
// second into the first frame): the old response goes on beyond the head until one period of the
// first tail after its switch, and the new one sounds alone from two periods of the last tail after
// its switch, whichever step of the period the response came in, as samples or as prepared spectra.
// Of two responses within one period a tail takes only the second. A response that ends within the
// head leaves the tails silent from then on.
TEST(Manager, TailTakesANewResponseWhenItsNextPeriodStartsFromAnyStep)
{
    struct Case {
        int blockSize, maxLength, expectedMode;
        std::size_t headLength, firstPartition, lastPartition;
    };
    const Case cases[] = {{2, 300, 2, 16 * 2, 8 * 2, 8 * 2}, {1, 800, 3, 16, 8, 32}};
    for (const auto& c : cases) {
        const auto b = static_cast<std::size_t>(c.blockSize);
        const auto m = static_cast<std::size_t>(c.maxLength);
        const auto p = c.lastPartition;
        const auto periodBlocks = p / b;
        const auto h1 = randomSignal(m, 36), unused = randomSignal(m, 39);
        auto tail1 = h1;
        std::fill_n(tail1.begin(), c.headLength, 0.0f);
        for (const std::size_t length : {m, c.headLength / 2}) {
            const auto h2 = randomSignal(length, 37);
            auto head2 = h2;
            std::fill(head2.begin() + static_cast<std::ptrdiff_t>(std::min(length, c.headLength)), head2.end(), 0.0f);
            // The old response alone for two periods, then an exchange in each step of the next one.
            const auto firstExchangeBlock = 4 * periodBlocks;
            const auto x = randomSignal((firstExchangeBlock + 2 * periodBlocks) * b + 2 * p + m, 38);
            const auto before = directConvolution(x, h1), after = directConvolution(x, h2);
            auto exchanging = directConvolution(x, head2);
            const auto oldTail = directConvolution(x, tail1);
            for (std::size_t t = 0; t < x.size(); ++t)
                exchanging[t] += oldTail[t];
            for (std::size_t step = 0; step < periodBlocks; ++step) {
                for (const bool prepared : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "B " << b << " M " << m << " length " << length << " block " << step
                                                    << " of the period" << (prepared ? ", prepared" : ""));
                    convolution::Manager manager(c.blockSize, c.maxLength, 4,
                                                 std::make_shared<convolution::ConvolutionFactory>());
                    ASSERT_EQ(manager.getMode(), c.expectedMode);
                    const auto spectra = manager.prepare(h2), unusedSpectra = manager.prepare(unused);
                    manager.setImpulseResponse(h1);
                    const auto exchangeBlock = firstExchangeBlock - 1 + step;
                    // From the second step of the first tail's period on, another response comes one block
                    // before, in the same period of every tail.
                    const auto firstBlock = step % (c.firstPartition / b) >= 2 ? exchangeBlock - 1 : exchangeBlock;
                    std::vector<float> y(x.size());
                    for (std::size_t block = 0; block < x.size() / b; ++block) {
                        if (block == firstBlock && firstBlock != exchangeBlock) {
                            if (prepared)
                                manager.setImpulseResponse(unusedSpectra);
                            else
                                manager.setImpulseResponse(unused);
                        }
                        if (block == exchangeBlock) {
                            if (prepared)
                                manager.setImpulseResponse(spectra);
                            else
                                manager.setImpulseResponse(h2);
                        }
                        manager.process(std::span<const float>(x).subspan(block * b, b),
                                        std::span<float>(y).subspan(block * b, b));
                    }
                    const auto exchange = exchangeBlock * b;
                    const auto nextPeriod = [&](std::size_t partition) {
                        const auto blocks = partition / b;
                        return (exchangeBlock + blocks) / blocks * blocks * b - b;
                    };
                    EXPECT_LT(relativeError(y, before, 0, firstBlock * b), tolerance);
                    EXPECT_LT(relativeError(y, exchanging, exchange, nextPeriod(c.firstPartition) + c.firstPartition), tolerance);
                    EXPECT_LT(relativeError(y, after, nextPeriod(p) + 2 * p, x.size()), tolerance);
                }
            }
        }
    }
}
