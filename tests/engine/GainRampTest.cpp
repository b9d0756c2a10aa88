#include "engine/GainRamp.h"

#include <gtest/gtest.h>

#include <vector>

namespace voskar::halvix::engine {
namespace {

// A ramp of 4 samples (1 ms at 4000 Hz) in blocks of 8: a settled gain of 1 leaves the samples as
// they are, a ramp multiplies by its values, and once it lands every sample by the target.
TEST(GainRamp, MultipliesByTheRampAndByTheSettledGain)
{
    GainRamp gain(1, 1.0f, 4000, 8);
    const std::vector<float> input{0.1f, -2.0f, 3.0f, 1e-30f, -0.0f, 7.0f, 0.3f, -1.5f};
    const auto applied = [&] {
        auto samples = input;
        gain.apply(samples);
        return samples;
    };
    const auto times = [&](const std::vector<float>& gains) {
        auto expected = input;
        for (std::size_t k = 0; k < expected.size(); ++k)
            expected[k] *= gains[k];
        return expected;
    };
    EXPECT_EQ(applied(), input);
    gain.setTarget(0.5f);
    EXPECT_EQ(applied(), times({0.875f, 0.75f, 0.625f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(applied(), times(std::vector<float>(8, 0.5f)));
    gain.setTarget(1.0f);
    EXPECT_EQ(applied(), times({0.625f, 0.75f, 0.875f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(applied(), input);
}

} // namespace
} // namespace voskar::halvix::engine
