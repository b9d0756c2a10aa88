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
    const Case cases[] = {{512, 48, 1}, {16, 20, 2}, {16, 16, 1}, {8, 0, 1}, {8, -3, 1}};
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
    // Mode 2 and mode 3 with shared transforms. After the exchange the newly heard Manager's tail
    // still plays frames built before it had the response, for about 2.5 tail partitions, so the
    // comparison starts three partitions after the fade.
    struct Case {
        int blockSize, maxLength;
        std::size_t tailPartition;
    };
    const Case cases[] = {{16, 16 * 50, 8 * 16}, {8, 8 * 400, 32 * 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "B " << c.blockSize << " M " << c.maxLength);
        const auto b = static_cast<std::size_t>(c.blockSize);
        const auto m = static_cast<std::size_t>(c.maxLength);
        convolution::CrossfadedManager manager(c.blockSize, c.maxLength, 4, 48);
        const auto h1 = randomSignal(m, 45), h2 = randomSignal(m, 46);
        const std::size_t exchangeBlock = (2 * m + 4 * c.tailPartition) / b;
        const auto x = randomSignal(exchangeBlock * b + 2 * m + 4 * c.tailPartition + 8 * b, 47);
        const auto y = run(manager, x, b, {{0, h1}, {exchangeBlock, h2}});
        const auto exchange = exchangeBlock * b;
        EXPECT_LT(relativeError(y, directConvolution(x, h1), 0, exchange), tolerance);
        EXPECT_LT(relativeError(y, directConvolution(x, h2), exchange + 3 * c.tailPartition + 48, x.size()), tolerance);
    }
}
