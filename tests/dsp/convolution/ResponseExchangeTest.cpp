#include "dsp/convolution/CrossfadedManager.h"
#include "dsp/convolution/ModeEvaluator.h"

#include "tests/dsp/convolution/ConvolutionTestSupport.h"

#include <gtest/gtest.h>

namespace convolution = voskar::vkcl::convolution;
using namespace convolution_test;

// Expected weight of the new response at sample k of a fade of e samples.
double fadeInWeight(std::size_t k, std::size_t e)
{
    if (k >= e)
        return 1.0;
    double weight = 1.0;
    for (std::size_t i = 0; i < k; ++i)
        weight -= 1.0 / static_cast<double>(e);
    return 1.0 - static_cast<float>(weight);
}

// Outside fades the head convolves with the current response alone; at every exchange both the
// response heard so far and the new one must answer on the whole input history, as if each had run
// all along. Long responses (many head partitions) and long pauses between exchanges show any
// history or spectra lost.
TEST(CrossfadedManager, EveryExchangeFadesBetweenConvolutionsOfTheWholeHistory)
{
    const std::size_t b = 16;
    const std::size_t e = 20; // two blocks of fade
    convolution::CrossfadedManager manager(static_cast<int>(b), 200, 4, static_cast<int>(e));
    const std::vector<std::vector<float>> responses{randomSignal(200, 80), randomSignal(200, 81), randomSignal(200, 82)};
    std::vector<std::vector<double>> convolved;
    const auto x = randomSignal(b * 100, 83);
    for (const auto& h : responses)
        convolved.push_back(directConvolution(x, h));
    struct Exchange {
        std::size_t block;
        std::size_t response;
    };
    const Exchange exchanges[] = {{0, 0}, {20, 1}, {45, 2}, {70, 0}};

    std::vector<float> y(x.size());
    std::vector<double> expected(x.size());
    std::size_t current = 0;
    for (std::size_t block = 0; block < x.size() / b; ++block) {
        for (std::size_t i = 0; i < std::size(exchanges); ++i)
            if (exchanges[i].block == block) {
                manager.setImpulseResponse(responses[exchanges[i].response]);
                current = i;
            }
        manager.process(std::span<const float>(x).subspan(block * b, b), std::span<float>(y).subspan(block * b, b));
        // The first response is taken without a fade; each later one fades in from its block on.
        const auto& now = exchanges[current];
        const auto fadeStart = now.block * b;
        for (std::size_t t = block * b; t < (block + 1) * b; ++t) {
            const double in = current == 0 ? 1.0 : fadeInWeight(t - fadeStart, e);
            const auto before = current == 0 ? now.response : exchanges[current - 1].response;
            expected[t] = (1.0 - in) * convolved[before][t] + in * convolved[now.response][t];
        }
    }
    EXPECT_LT(relativeError(y, expected, 0, x.size()), tolerance);
}

// Spectra prepared ahead must sound exactly like the response given as samples: the same
// transforms, the same cut to the maximum length, the same fade, the same tail timing. Responses
// change every few blocks, also while a fade runs, and each is longer than the maximum.
TEST(PreparedResponse, SoundsExactlyLikeTheResponseItselfInEveryMode)
{
    struct Case {
        std::size_t blockSize;
        int maxLength;
        int expectedMode;
    };
    const Case cases[] = {{32, 300, 1}, {16, 1000, 2}, {8, 3000, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "B " << c.blockSize << " M " << c.maxLength);
        const auto b = c.blockSize;
        ASSERT_EQ(convolution::ModeEvaluator().evaluate(4, static_cast<int>(b), c.maxLength), c.expectedMode);
        convolution::CrossfadedManager fromSamples(static_cast<int>(b), c.maxLength, 4, 20);
        convolution::CrossfadedManager fromSpectra(static_cast<int>(b), c.maxLength, 4, 20);
        std::vector<std::vector<float>> responses;
        std::vector<convolution::Manager::PreparedResponse> prepared;
        for (unsigned seed = 0; seed < 4; ++seed) {
            responses.push_back(randomSignal(static_cast<std::size_t>(c.maxLength) + 50, 70 + seed));
            prepared.push_back(fromSpectra.prepare(responses.back()));
        }

        const auto x = randomSignal(b * 400, 41);
        std::vector<float> expected(x.size());
        std::vector<float> actual(x.size());
        for (std::size_t block = 0; block < x.size() / b; ++block) {
            // A change every 7 blocks, and one in the very next block (while the fade of two blocks runs).
            if (block % 7 == 0 || block % 7 == 1) {
                const auto which = (block / 7 + block % 7) % responses.size();
                fromSamples.setImpulseResponse(responses[which]);
                fromSpectra.setImpulseResponse(prepared[which]);
            }
            const std::span<const float> in(x.data() + block * b, b);
            fromSamples.process(in, std::span<float>(expected).subspan(block * b, b));
            fromSpectra.process(in, std::span<float>(actual).subspan(block * b, b));
        }
        EXPECT_EQ(actual, expected);
    }
}
