#include <thread>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "tests/editor/window/EditorRig.h"
#include "uilib/widgets/Meter.h"

namespace voskar::halvix {
namespace {

using test::EditorTest;

voskUI::Meter& meter(MainComponent& root, const char* id)
{
    return dynamic_cast<voskUI::Meter&>(test::descendant(root, id));
}

TEST_F(EditorTest, TheFirstMeterTickRefreshesTheOutputsAndTheNextTheChannels)
{
    prepare();
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 40; ++block) {
        test::fillWithNoise(buffer, block);
        processor.processBlock(buffer, midi);
    }
    // Two ticks can come in one go when the message thread was held up: then it tries again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto editor = openEditor();
        auto& root = editor->getMainComponent();
        // Every presenter shows its reading once when it is built; each tick then moves the bars
        // on towards the engine's levels.
        auto& left = meter(root, "outputLeftMeter");
        auto& right = meter(root, "outputRightMeter");
        auto& channel = meter(root, "ch1Meter");
        const auto leftAtOpening = left.getValue();
        const auto rightAtOpening = right.getValue();
        const auto channelAtOpening = channel.getValue();
        ASSERT_GT(channelAtOpening, 0.0f);
        ASSERT_TRUE(test::pumpUntil([&] { return left.getValue() != leftAtOpening || channel.getValue() != channelAtOpening; }));
        if (left.getValue() != leftAtOpening && channel.getValue() != channelAtOpening)
            continue;
        EXPECT_NE(left.getValue(), leftAtOpening);
        EXPECT_NE(right.getValue(), rightAtOpening);
        EXPECT_EQ(channel.getValue(), channelAtOpening);
        EXPECT_TRUE(test::pumpUntil([&] { return channel.getValue() != channelAtOpening; }));
        return;
    }
    FAIL() << "the two meter groups never refreshed on different ticks";
}

// The host prepares and releases on its own thread while editors open and close: the editor's
// bindings register with the audio-enabled value and the input channel count, which that thread
// sets. Run under ThreadSanitizer.
TEST_F(EditorTest, OpensAndClosesWhileAHostThreadPreparesAndReleases)
{
    std::atomic<bool> stop{false};
    std::thread host([&] {
        // 96 kHz finds no responses in the tiny data folder, so audio goes off and on again.
        for (int round = 0; !stop.load(); ++round) {
            processor.prepareToPlay(round % 2 == 0 ? 48000.0 : 96000.0, 512);
            processor.releaseResources();
        }
    });
    for (int round = 0; round < 20; ++round) {
        auto editor = openEditor();
        test::pumpMessages(20);
        editor.reset();
    }
    stop.store(true);
    host.join();
}

} // namespace
} // namespace voskar::halvix
