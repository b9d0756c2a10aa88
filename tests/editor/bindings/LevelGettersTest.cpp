/*
 * Checks the functions that read input and output levels through an analyzer holder. The getters
 * are made once, while the holder has no analyzer, and then called as the analyzer appears and
 * goes away again. This shows that they ask the holder at each call instead of keeping what they
 * found when they were made.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor/bindings/LevelGetters.h"

namespace voskar::halvix {
namespace {

class FakeAnalyzer final : public engine::IAnalyzer {
public:
    explicit FakeAnalyzer(std::vector<engine::Level> inputs) : inputs(std::move(inputs)) {}
    std::vector<engine::Level> getInputLevels() const override { return inputs; }
    // Left and right differ in both numbers, so swapped outputs would show.
    std::pair<engine::Level, engine::Level> getOutputLevels() const override { return {{-10.0f, -4.0f}, {-12.0f, -6.0f}}; }

private:
    std::vector<engine::Level> inputs;
};

class FakeHolder final : public core::IAnalyzerHolder {
public:
    engine::IAnalyzer* getAnalyzer() override { return analyzer; }
    // Null stands for no engine; the test changes this pointer under getters that already exist.
    engine::IAnalyzer* analyzer = nullptr;
};

// Exact comparison of floats works here because the levels are expected to come through unchanged,
// with no arithmetic on them.
bool operator==(const engine::Level& a, const engine::Level& b)
{
    return a.rms == b.rms && a.peak == b.peak;
}

TEST(LevelGetters, ReadTheCurrentEngineAtEveryCallAndSilenceWithoutOneOrForAMissingChannel)
{
    FakeHolder holder;
    std::vector<std::function<engine::Level()>> inputs;
    // Channels count from 1 and the vector from 0, so channel 3 is inputs[2].
    for (int channel = 1; channel <= 12; ++channel)
        inputs.push_back(inputLevelGetter(holder, channel));
    const auto left = leftOutputLevelGetter(holder);
    const auto right = rightOutputLevelGetter(holder);

    // Made before any engine exists.
    for (const auto& getter : inputs)
        EXPECT_TRUE(getter() == silentLevel);
    EXPECT_TRUE(left() == silentLevel);
    EXPECT_TRUE(right() == silentLevel);

    // A stereo engine appears later: the getters find it.
    FakeAnalyzer stereo({{-20.0f, -15.0f}, {-30.0f, -25.0f}});
    holder.analyzer = &stereo;
    EXPECT_TRUE(inputs[0]() == (engine::Level{-20.0f, -15.0f}));
    EXPECT_TRUE(inputs[1]() == (engine::Level{-30.0f, -25.0f}));
    // The analyzer has two inputs, so channels 3 to 12 lie beyond its list and must read as
    // silent.
    for (int channel = 3; channel <= 12; ++channel) {
        SCOPED_TRACE(channel);
        EXPECT_TRUE(inputs[static_cast<std::size_t>(channel - 1)]() == silentLevel);
    }
    EXPECT_TRUE(left() == (engine::Level{-10.0f, -4.0f}));
    EXPECT_TRUE(right() == (engine::Level{-12.0f, -6.0f}));

    // Taking the analyzer away must bring back silence, not the last level read.
    holder.analyzer = nullptr;
    EXPECT_TRUE(inputs[0]() == silentLevel);
    EXPECT_TRUE(left() == silentLevel);
}

} // namespace
} // namespace voskar::halvix
