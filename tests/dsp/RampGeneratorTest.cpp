/*
 * Checks how the ramp generator turns a time into a sample count and which values it writes. Each
 * test sets a target and then reads blocks, and the generator keeps its position in the ramp
 * between them. The expected values are compared exactly, which works because the chosen steps are
 * exact in binary.
 */
#include "dsp/RampGenerator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace vkcl = voskar::vkcl;
using std::chrono::milliseconds;

namespace {

std::vector<float> run(vkcl::RampGenerator& ramp, std::size_t count)
{
    // The buffer starts with a value that no test expects, so a sample left unwritten shows up.
    std::vector<float> out(count, -99.0f);
    ramp.process(out);
    return out;
}

} // namespace

TEST(RampGenerator, ConvertsItsTimeInSinglePrecision)
{
    struct Case {
        std::int64_t ms;
        std::int32_t rate;
        std::uint64_t expected;
    };
    // A time that lies slightly low in single precision loses a whole sample: 30 ms at 44100 gives
    // 1322 and not 1323. Zero or negative times and rates give no ramp.
    const Case cases[] = {
        {30, 48000, 1439}, // 0.03f is a little below 0.03
        {30, 44100, 1322}, {1, 48000, 48}, {200, 48000, 9600}, {1000, 1000, 1000}, {0, 48000, 0}, {-5, 48000, 0}, {10, -48000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms at " << c.rate);
        vkcl::RampGenerator ramp(milliseconds(c.ms), 0.0f, c.rate);
        EXPECT_EQ(ramp.getRampSamples(), c.expected);

        // The ramp reaches its target on exactly its last sample.
        ramp.setTarget(2.0f);
        const auto out = run(ramp, c.expected + 2);
        // With fewer than two ramp samples there is no sample before the last, and the unsigned
        // index would wrap for zero.
        if (c.expected > 1) {
            EXPECT_LT(out[c.expected - 2], 2.0f);
        }
        EXPECT_EQ(out[c.expected == 0 ? 0 : c.expected - 1], 2.0f);
        EXPECT_EQ(out.back(), 2.0f);
    }
}

TEST(RampGenerator, WritesALinearRampThenItsTarget)
{
    vkcl::RampGenerator ramp(milliseconds(1), 0.0f, 4000); // 4 samples
    ASSERT_EQ(ramp.getRampSamples(), 4u);
    EXPECT_EQ(run(ramp, 2), (std::vector<float>{0.0f, 0.0f})) << "an idle generator writes its value";
    ramp.setTarget(1.0f);
    // Split into blocks: the ramp carries on across calls.
    auto out = run(ramp, 3);
    const auto rest = run(ramp, 3);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f}));
}

TEST(RampGenerator, NewTargetsDuringARamp)
{
    struct Case {
        const char* name;
        float newTarget;
        std::vector<float> expected; // after two samples of the ramp 0 -> 1 over 4 samples
    };
    // The value is 0.5 when the new target arrives, and a new ramp again takes four samples. For
    // target 1 the step is 0.5 / 4 = 0.125, for target -0.5 it is -1 / 4 = -0.25.
    const Case cases[] = {
        {"the same target restarts a full ramp from the current value", 1.0f, {0.625f, 0.75f, 0.875f, 1.0f, 1.0f}},
        {"the current value stops the ramp there", 0.5f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
        {"a new target ramps from the current value", -0.5f, {0.25f, 0.0f, -0.25f, -0.5f, -0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vkcl::RampGenerator ramp(milliseconds(1), 0.0f, 4000);
        ramp.setTarget(1.0f);
        EXPECT_EQ(run(ramp, 2), (std::vector<float>{0.25f, 0.5f}));
        ramp.setTarget(c.newTarget);
        EXPECT_EQ(run(ramp, 5), c.expected);
    }
}

TEST(RampGenerator, JumpsWithoutALengthAndIgnoresItsOwnTargetWhenIdle)
{
    vkcl::RampGenerator jump(milliseconds(0), 0.3f, 48000);
    EXPECT_EQ(run(jump, 2), (std::vector<float>{0.3f, 0.3f}));
    // Without a length the very first sample after the call has the new value.
    jump.setTarget(0.8f);
    EXPECT_EQ(run(jump, 2), (std::vector<float>{0.8f, 0.8f}));

    vkcl::RampGenerator idle(milliseconds(1), 30.0f, 4000);
    idle.setTarget(30.0f);
    EXPECT_EQ(run(idle, 3), (std::vector<float>{30.0f, 30.0f, 30.0f}));
}
