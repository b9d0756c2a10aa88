/*
 * Runs the three in-place block operations through one table, pairing each with a scalar lambda
 * that predicts the result for every sample.
 */
#include "dsp/BlockArithmetic.h"
#include "tests/support/SameBits.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace voskar::vkcl {
namespace {

// Blocks that are and are not whole groups of four samples, each sample against its scalar result.
TEST(BlockArithmetic, EverySampleGetsItsScalarResultWhateverTheBlockLength)
{
    struct Case {
        const char* name;
        std::function<void(std::span<float>, std::span<const float>)> apply;
        std::function<float(float, float)> expected;
    };
    // Being constexpr lets both scale lambdas read it without a capture.
    constexpr float gain = 0.3f;
    const Case cases[] = {
        {"multiply", multiplyInPlace, [](float a, float b) { return a * b; }},
        {"add", addInPlace, [](float a, float b) { return a + b; }},
        {"scale", [](std::span<float> s, std::span<const float>) { scaleInPlace(s, gain); }, [](float a, float) { return a * gain; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Covers the empty block, blocks shorter than one group (1, 3), whole groups (4, 8) and
        // groups with one sample left over (5, 13).
        for (const std::size_t n : {0u, 1u, 3u, 4u, 5u, 8u, 13u}) {
            SCOPED_TRACE(n);
            std::vector<float> target(n), source(n);
            for (std::size_t k = 0; k < n; ++k) {
                target[k] = 0.1f * static_cast<float>(k) - 0.7f;
                source[k] = 1.0f / static_cast<float>(k + 3);
            }
            // The scalar results must be taken before apply runs, because it overwrites target.
            auto expected = target;
            for (std::size_t k = 0; k < n; ++k)
                expected[k] = c.expected(target[k], source[k]);
            c.apply(target, source);
            EXPECT_TRUE(voskar::testsupport::sameBits(target, expected));
        }
    }
}

} // namespace
} // namespace voskar::vkcl
