#include "dsp/convolution/CrossfadedManager.h"
#include "dsp/convolution/ModeEvaluator.h"

#include "tests/dsp/convolution/ConvolutionTestSupport.h"

#include <gtest/gtest.h>

namespace convolution = voskar::vkcl::convolution;
using namespace convolution_test;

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
