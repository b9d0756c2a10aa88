#include "dsp/convolution/CrossfadedManager.h"

#include "tests/dsp/convolution/ConvolutionTestSupport.h"

#include <gtest/gtest.h>

namespace convolution = voskar::vkcl::convolution;
using namespace convolution_test;

namespace {

// Runs blocks of a signal, giving responses before chosen blocks.
struct Schedule {
    std::size_t block;
    std::vector<float> response;
};

std::vector<float> run(convolution::CrossfadedManager& manager, std::span<const float> x, std::size_t b,
                       const std::vector<Schedule>& schedule)
{
    std::vector<float> y(x.size());
    for (std::size_t block = 0; block < x.size() / b; ++block) {
        for (const auto& entry : schedule)
            if (entry.block == block)
                manager.setImpulseResponse(entry.response);
        manager.process(x.subspan(block * b, b), std::span<float>(y).subspan(block * b, b));
    }
    return y;
}

// Expected weight of the new response at sample k of a fade of e samples.
float fadeIn(std::size_t k, std::size_t e)
{
    if (k >= e)
        return 1.0f;
    double weight = 1.0;
    for (std::size_t i = 0; i < k; ++i)
        weight -= 1.0 / static_cast<double>(e);
    return 1.0f - static_cast<float>(weight);
}

} // namespace

TEST(CrossfadedManager, FadesLinearlyOverTheFadeLengthRoundedUpToBlocks)
{
    // Head-only gains: the old response passes the input, the new one inverts it, so the output
    // shows the weights directly: out = x * (fadeOut - fadeIn).
    struct Case {
        std::size_t blockSize;
        int fade;
        std::size_t fadeBlocks;
    };
    const Case cases[] = {{512, 48, 1}, {16, 20, 2}, {16, 16, 1}, {8, 0, 1}, {8, -3, 1}, {10, 15, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "B " << c.blockSize << " fade " << c.fade);
        const auto b = c.blockSize;
        // A fade below one sample counts as one.
        const auto e = static_cast<std::size_t>(std::max(c.fade, 1));
        convolution::CrossfadedManager manager(static_cast<int>(b), 64, 4, c.fade);
        const auto x = randomSignal(b * 8, 40);
        const auto y = run(manager, x, b, {{0, {1.0f}}, {3, {-1.0f}}});
        for (std::size_t t = 0; t < x.size(); ++t) {
            const auto block = t / b;
            float expected = x[t];
            if (block >= 3) {
                const auto k = t - 3 * b;
                const float in = k < c.fadeBlocks * b ? fadeIn(k, e) : 1.0f;
                expected = x[t] * (1.0f - in) - in * x[t];
            }
            ASSERT_NEAR(y[t], expected, 1e-6) << "sample " << t;
        }
    }
}

TEST(CrossfadedManager, TakesTheFirstResponseWithoutAFadeAndOnlyTheLastOfOneBlock)
{
    const std::size_t b = 32;
    convolution::CrossfadedManager manager(static_cast<int>(b), 20 * 32, 4, 48);
    const auto unused = randomSignal(300, 41), h = randomSignal(500, 42);
    const auto x = randomSignal(b * 30, 43);
    const auto y = run(manager, x, b, {{0, unused}, {0, h}});
    EXPECT_LT(relativeError(y, directConvolution(x, h), 0, x.size()), tolerance);
}

TEST(CrossfadedManager, ResponseArrivingDuringAFadeIsTakenAfterIt)
{
    const std::size_t b = 16;
    // Fade over two blocks; the third response arrives in the fade's second block.
    convolution::CrossfadedManager manager(static_cast<int>(b), 64, 4, 32);
    const auto x = randomSignal(b * 10, 44);
    const auto y = run(manager, x, b, {{0, {1.0f}}, {2, {2.0f}}, {3, {4.0f}}});
    for (std::size_t t = 0; t < x.size(); ++t) {
        float gain = 1.0f;
        if (t >= 2 * b && t < 4 * b) {
            const float in = fadeIn(t - 2 * b, 32);
            gain = (1.0f - in) * 1.0f + in * 2.0f;
        } else if (t >= 4 * b && t < 6 * b) {
            const float in = fadeIn(t - 4 * b, 32);
            gain = (1.0f - in) * 2.0f + in * 4.0f;
        } else if (t >= 6 * b) {
            gain = 4.0f;
        }
        ASSERT_NEAR(y[t], gain * x[t], 2e-6) << "sample " << t;
    }
}

TEST(CrossfadedManager, LongResponsesConvolveExactlyBeforeAndAfterAnExchange)
{
    // Mode 2 and mode 3. The head fades to the new response at once; each tail takes it when its
    // next period starts, so until one period of the first tail after that everything beyond the head
    // is still the old response's, and from two periods of the last tail after its switch the output
    // is the new response's convolution. The first block goes second into a tail's first frame, so
    // tail periods start one block before each multiple of the tail partition.
    struct Case {
        int blockSize, maxLength;
        std::size_t headLength, firstPartition, lastPartition, exchangeBlock;
    };
    const Case cases[] = {
        {16, 16 * 50, 16 * 16, 8 * 16, 8 * 16, 135}, // at the start of a tail period
        {8, 8 * 400, 16 * 8, 8 * 8, 32 * 8, 928},    // one block into a tail period
        {6, 6 * 50, 16 * 6, 8 * 6, 8 * 6, 71},       // a block of no whole vectors
    };
    const std::size_t e = 48;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "B " << c.blockSize << " M " << c.maxLength);
        const auto b = static_cast<std::size_t>(c.blockSize);
        const auto m = static_cast<std::size_t>(c.maxLength);
        const auto p = c.lastPartition;
        convolution::CrossfadedManager manager(c.blockSize, c.maxLength, 4, static_cast<int>(e));
        const auto h1 = randomSignal(m, 45), h2 = randomSignal(m, 46);
        const auto exchange = c.exchangeBlock * b;
        ASSERT_GT(exchange, m + 2 * p) << "the history before the exchange must be the first response's alone";
        const auto nextPeriod = [&](std::size_t partition) { return (exchange + b + partition - 1) / partition * partition - b; };
        const auto oldTailEnd = nextPeriod(c.firstPartition) + c.firstPartition;
        const auto newResponseStart = nextPeriod(p) + 2 * p;
        const auto x = randomSignal(newResponseStart + m + 8 * b, 47);
        const auto y = run(manager, x, b, {{0, h1}, {c.exchangeBlock, h2}});

        // Fading in: the new response's head over the old response's tail.
        auto head2 = h2, tail1 = h1;
        std::fill(head2.begin() + static_cast<std::ptrdiff_t>(c.headLength), head2.end(), 0.0f);
        std::fill(tail1.begin(), tail1.begin() + static_cast<std::ptrdiff_t>(c.headLength), 0.0f);
        const auto before = directConvolution(x, h1), newHead = directConvolution(x, head2),
                   oldTail = directConvolution(x, tail1);
        std::vector<double> exchanging(x.size());
        for (std::size_t t = exchange; t < oldTailEnd; ++t) {
            const double in = fadeIn(t - exchange, e);
            exchanging[t] = (1.0 - in) * before[t] + in * (newHead[t] + oldTail[t]);
        }

        EXPECT_LT(relativeError(y, before, 0, exchange), tolerance);
        EXPECT_LT(relativeError(y, exchanging, exchange, oldTailEnd), tolerance);
        EXPECT_LT(relativeError(y, directConvolution(x, h2), newResponseStart, x.size()), tolerance);
    }
}

// A follower convolves its leader's input history with responses of its own: it must sound exactly
// like a convolution that keeps a history of its own, through fades and responses that come in any
// step of a tail period, given as samples or as prepared spectra, while the leader takes others.
TEST(CrossfadedManager, AFollowerSoundsLikeAConvolutionWithAHistoryOfItsOwn)
{
    struct Case {
        int blockSize, maxLength, expectedMode;
    };
    const Case cases[] = {{16, 10 * 16, 1}, {16, 50 * 16, 2}, {8, 400 * 8, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "B " << c.blockSize << " M " << c.maxLength);
        const auto b = static_cast<std::size_t>(c.blockSize);
        const auto m = static_cast<std::size_t>(c.maxLength);
        const int fade = 3 * c.blockSize;
        convolution::CrossfadedManager leader(c.blockSize, c.maxLength, 4, fade), follower(c.blockSize, c.maxLength, 4, fade);
        convolution::CrossfadedManager own(c.blockSize, c.maxLength, 4, fade);
        follower.followInputOf(leader);
        const auto h1 = randomSignal(m, 50), h2 = randomSignal(m, 51), h3 = randomSignal(m, 52), h4 = randomSignal(m, 53);
        const auto prepared = own.prepare(h4);
        leader.setImpulseResponse(h1);
        follower.setImpulseResponse(h2);
        own.setImpulseResponse(h2);
        const auto x = randomSignal(5 * m + 40 * b, 54);
        std::vector<float> leaderOut(b), followerOut(b), expected(b);
        for (std::size_t block = 0; block < x.size() / b; ++block) {
            // The follower's responses come in steps 5 and 27 of the large tail's period, one of
            // them during a fade; the leader takes another in between.
            if (block == m / b + 5 || block == 3 * m / b + 27) {
                follower.setImpulseResponse(block < 2 * m / b ? h3 : h1);
                own.setImpulseResponse(block < 2 * m / b ? h3 : h1);
            }
            if (block == m / b + 6) {
                follower.setImpulseResponse(prepared);
                own.setImpulseResponse(prepared);
            }
            if (block == 2 * m / b + 11)
                leader.setImpulseResponse(h3);
            const auto in = std::span<const float>(x).subspan(block * b, b);
            leader.process(in, leaderOut);
            // What the follower is given does not count: it hears the leader's input.
            follower.process(std::vector<float>(b, 0.0f), followerOut);
            own.process(in, expected);
            ASSERT_EQ(followerOut, expected) << "block " << block;
        }
    }
}

// The tails read the block after the head has written its output: processed in place, the input
// they hear must still be the block's, in steady blocks and in fades.
TEST(CrossfadedManager, InPlaceProcessingEqualsOutOfPlace)
{
    const int b = 16, m = 50 * 16;
    const auto h1 = randomSignal(m, 60), h2 = randomSignal(m, 61);
    const auto x = randomSignal(3 * m, 62);
    convolution::CrossfadedManager outOfPlace(b, m, 4, 2 * b), inPlace(b, m, 4, 2 * b);
    const std::vector<Schedule> schedule{{0, h1}, {60, h2}};
    const auto expected = run(outOfPlace, x, b, schedule);
    auto y = x;
    for (std::size_t block = 0; block < x.size() / b; ++block) {
        for (const auto& entry : schedule)
            if (entry.block == block)
                inPlace.setImpulseResponse(entry.response);
        const auto samples = std::span<float>(y).subspan(block * b, b);
        inPlace.process(samples, samples);
    }
    EXPECT_EQ(y, expected);
}

TEST(CrossfadedManager, FollowsOnlyALeaderOfItsOwnShape)
{
    convolution::CrossfadedManager leader(16, 50 * 16, 4, 16);
    convolution::CrossfadedManager otherBlock(8, 50 * 16, 4, 16), otherLength(16, 400 * 16, 4, 16);
    EXPECT_THROW(otherBlock.followInputOf(leader), std::invalid_argument);
    EXPECT_THROW(otherLength.followInputOf(leader), std::invalid_argument);
}
