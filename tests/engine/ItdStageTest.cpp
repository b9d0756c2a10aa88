#include "engine/ItdStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace voskar::halvix::engine {
namespace {

TEST(ItdStage, BaseDelayFollowsTheSampleRate)
{
    EXPECT_EQ(itdBaseDelay(44100), 13.0f);
    EXPECT_EQ(itdBaseDelay(48000), 14.0f);
    EXPECT_EQ(itdBaseDelay(96000), 27.0f);
}

// Fixtures and files use itd > 0 for a source on the left: the left ear leads.
TEST(ItdStage, EarDelayTargetsScaleTheInterauralDelayOnEitherSide)
{
    struct Case {
        float itd;
        float percent;
        float left;
        float right;
    };
    const Case cases[] = {
        {20, 150, 4, 14},  {-20, 150, 14, 4},  // larger difference on either side
        {20, 50, 24, 14},  {-20, 50, 14, 24},  // smaller difference on either side
        {40, 150, -6, 14}, {-40, 150, 14, -6}, // beyond the base delay: the delay line treats it as 0
        {20, 100, 14, 14}, {-20, 100, 14, 14}, // as measured
        {0, 150, 14, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "itd " << c.itd << ", " << c.percent << " %");
        const auto targets = itdDelayTargets(14.0f, c.itd, (c.percent - 100.0f) / 100.0f);
        EXPECT_EQ(targets.left, c.left);
        EXPECT_EQ(targets.right, c.right);
    }
}

// Position of the first non-zero sample, or the length when there is none.
std::size_t onset(const std::vector<float>& samples)
{
    return static_cast<std::size_t>(std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; }) -
                                    samples.begin());
}

TEST(ItdStage, DelaysEachEarByItsTargetOnceTheOneMillisecondRampHasRun)
{
    struct Case {
        float itd;
        float percent;
        std::size_t left;
        std::size_t right;
    };
    const Case cases[] = {{20, 150, 4, 14}, {-20, 150, 14, 4}, {20, 50, 24, 14}, {40, 150, 0, 14}, {20, 100, 14, 14}};
    constexpr std::size_t block = 64;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "itd " << c.itd << ", " << c.percent << " %");
        ItdStage stage(48000, block);
        stage.setScale(c.percent);
        stage.setItd(c.itd);
        std::vector<float> input(block, 0.0f), left(block), right(block), centre(block);
        // 48 samples of ramp, then the delay lines settle within the block after it.
        for (int k = 0; k < 3; ++k)
            stage.process(input, left, right, centre);
        input[10] = 1.0f;
        stage.process(input, left, right, centre);
        EXPECT_EQ(onset(left), 10 + c.left);
        EXPECT_EQ(onset(right), 10 + c.right);
        EXPECT_EQ(onset(centre), 10 + 14u);
    }
}

// Each ear as a delay line read with one ramp value per sample: the stage's output bit for bit,
// through ramps that start and end inside blocks, settled blocks and a short block.
TEST(ItdStage, EqualsDelayLinesDrivenByTheirRampsSampleBySample)
{
    constexpr std::int32_t rate = 48000;
    constexpr std::size_t block = 40;
    ItdStage stage(rate, block);
    vkcl::DelayLine leftLine(120), rightLine(120);
    vkcl::RampGenerator leftRamp(std::chrono::milliseconds(1), 30.0f, rate), rightRamp(std::chrono::milliseconds(1), 30.0f, rate);
    vkcl::DelayProcessor centreDelay(120, 14);
    const auto retarget = [&](float itd, float percent) {
        stage.setScale(percent);
        stage.setItd(itd);
        const auto targets = itdDelayTargets(stage.getBaseDelay(), itd, (percent - 100.0f) / 100.0f);
        leftRamp.setTarget(targets.left);
        rightRamp.setTarget(targets.right);
    };

    float next = 1.0f;
    for (std::size_t b = 0; b < 12; ++b) {
        SCOPED_TRACE(b);
        if (b == 0)
            retarget(0.0f, 100.0f);
        if (b == 4)
            retarget(20.0f, 150.0f);
        if (b == 9)
            retarget(-7.0f, 60.0f);
        const std::size_t n = b == 6 ? 7 : block;
        std::vector<float> input(n);
        for (auto& x : input)
            x = next++;
        std::vector<float> left(n), right(n), centre(n);
        stage.process(input, left, right, centre);

        auto expectedLeft = input, expectedRight = input, expectedCentre = input;
        std::vector<float> leftDelays(n), rightDelays(n);
        leftRamp.process(leftDelays);
        rightRamp.process(rightDelays);
        leftLine.process(expectedLeft, leftDelays);
        rightLine.process(expectedRight, rightDelays);
        centreDelay.process(expectedCentre);
        EXPECT_EQ(left, expectedLeft);
        EXPECT_EQ(right, expectedRight);
        EXPECT_EQ(centre, expectedCentre);
    }
}

} // namespace
} // namespace voskar::halvix::engine
