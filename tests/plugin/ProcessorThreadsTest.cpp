#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/Processor.h"
#include "tests/plugin/MessageLoop.h"
#include "tests/plugin/ProcessorRig.h"

namespace voskar::halvix {
namespace {

using test::ProcessorTest;

// A host's threads at once: its audio thread renders and moves "yaw" and "master_gain" inside its
// process calls, as a VST3 host hands over automation, and switches "setup" (a rebuild the
// processor defers to the message thread), while the message thread loads saved states (each a
// rebuild of its own) and runs the deferred rebuilds.
TEST_F(ProcessorTest, RendersWhileTheHostsThreadsChangeParametersAndLoadStates)
{
    Processor processor;
    ASSERT_TRUE(
        processor.setBusesLayout(test::layoutOf(juce::AudioChannelSet::create7point1point4(), juce::AudioChannelSet::stereo())));
    test::setParameterText(processor, "setup", "7.1.4");
    processor.prepareToPlay(48000.0, 256);

    juce::MemoryBlock stereoState;
    juce::MemoryBlock surroundState;
    processor.getStateInformation(surroundState);
    test::setParameterText(processor, "setup", "Stereo");
    processor.getStateInformation(stereoState);

    auto& tree = processor.getAudioProcessorValueTreeState();
    auto* const yaw = tree.getParameter("yaw");
    auto* const gain = tree.getParameter("master_gain");
    auto* const setup = tree.getParameter("setup");
    std::atomic<bool> finite{true};
    std::atomic<bool> done{false};
    std::thread audioThread([&] {
        juce::AudioBuffer<float> buffer(12, 256);
        juce::MidiBuffer midi;
        for (int block = 0; block < 400; ++block) {
            test::fillWithNoise(buffer, block);
            yaw->setValueNotifyingHost(static_cast<float>(block % 37) / 36.0f);
            gain->setValueNotifyingHost(static_cast<float>(block % 11) / 10.0f);
            if (block % 50 == 25)
                setup->setValueNotifyingHost(setup->getValue() < 0.5f ? 1.0f : 0.0f);
            processor.processBlock(buffer, midi);
            for (int channel = 0; channel < 2; ++channel) {
                const auto* const samples = buffer.getReadPointer(channel);
                if (!std::all_of(samples, samples + 256, [](float s) { return std::isfinite(s); }))
                    finite = false;
            }
        }
        done = true;
    });
    for (int load = 0; !done; ++load) {
        const auto& state = load % 2 == 0 ? stereoState : surroundState;
        processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        test::pumpMessages(5);
    }
    audioThread.join();
    test::pumpMessages(50);

    EXPECT_TRUE(finite);
    EXPECT_TRUE(processor.getAudioEnabled().get());
    ASSERT_NE(processor.getAnalyzer(), nullptr);
}

} // namespace
} // namespace voskar::halvix
