#include "dsp/convolution/ModeEvaluator.h"

#include <gtest/gtest.h>

namespace convolution = voskar::vkcl::convolution;

TEST(ModeEvaluator, ChoosesTheSplitAtItsEdges)
{
    constexpr int b = 64;
    struct Case {
        int request, blockSize, maxLength, expected;
    };
    const Case cases[] = {
        // Up to 16 blocks every request gives the head alone.
        {1, b, 16 * b, 1},
        {2, b, 16 * b, 1},
        {3, b, 16 * b, 1},
        {4, b, 16 * b, 1},
        {2, b, 16 * b + 1, 2},
        // A request for the large tail needs more than 64 blocks.
        {3, b, 64 * b, 2},
        {3, b, 64 * b + 1, 3},
        // Automatic: the head alone up to 24 blocks, the small tail up to 288, the large one beyond.
        {4, b, 24 * b, 1},
        {4, b, 24 * b + 1, 2},
        {4, b, 288 * b, 2},
        {4, b, 288 * b + 1, 3},
        // Explicit requests of 1 and 2 stand.
        {1, b, 1000 * b, 1},
        {2, b, 1000 * b, 2},
        // The lengths the engine uses at 48 kHz: direct part 3455, late part 16992.
        {4, 512, 3455, 1},
        {4, 512, 16992, 2},
        {4, 64, 3455, 2},
        {4, 64, 16992, 2},
        {4, 32, 16992, 3},
        // A block of no samples cannot be partitioned.
        {4, 0, 1000, 1},
        {3, -64, 1000, 1},
    };
    const convolution::ModeEvaluator evaluator;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " B " << c.blockSize << " M " << c.maxLength);
        EXPECT_EQ(evaluator.evaluate(c.request, c.blockSize, c.maxLength), c.expected);
    }
}
