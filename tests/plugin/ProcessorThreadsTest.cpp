#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/ChannelStripPresenter.h"
#include "plugin/ParameterAdapters.h"
#include "plugin/Processor.h"
#include "plugin/VisibilityPresenters.h"
#include "tests/plugin/FakeViews.h"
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

// The presenters an editor binds to the processor's audio-enabled flag and input channel count.
struct AudioStatePresenters {
    explicit AudioStatePresenters(Processor& processor)
    {
        warning = std::make_unique<core::WarningOverlayVisibilityPresenter>(std::make_unique<test::FakeShowable>(),
                                                                            processor.getAudioEnabled());
        std::vector<std::unique_ptr<core::IComponent>> strips;
        std::vector<std::unique_ptr<core::ILabel>> labels;
        for (std::size_t k = 1; k <= 12; ++k) {
            const auto channel = "ch" + std::to_string(k);
            strips.push_back(std::make_unique<test::FakeComponent>(
                0, std::map<std::string, test::FakeComponent::Child>{{channel + "SoloTextToggle", {}},
                                                                     {channel + "MuteTextToggle", {}}}));
            labels.push_back(std::make_unique<test::FakeLabel>());
        }
        strips_ = std::make_unique<core::ChannelStripPresenter>(
            std::move(strips), std::move(labels),
            std::make_unique<ChoiceParameter>(processor.getAudioProcessorValueTreeState(), "setup"),
            processor.getSpeakerSetups(), processor.getInputChannelCount());
    }

    std::unique_ptr<core::IPresenter> warning;
    std::unique_ptr<core::IPresenter> strips_;
};

// A host thread prepares, releases and switches the layout (the audio-enabled flag and the input
// channel count change there) while the message thread opens and closes editors, whose presenters
// register with and unregister from both values.
TEST_F(ProcessorTest, TheHostPreparesAndChangesLayoutsWhileEditorsComeAndGo)
{
    Processor processor;
    std::atomic<bool> done{false};
    std::thread host([&] {
        const std::array layouts{juce::AudioChannelSet::create7point1point4(), juce::AudioChannelSet::stereo(),
                                 juce::AudioChannelSet::create7point1()};
        for (int step = 0; step < 60; ++step) {
            processor.setBusesLayout(test::layoutOf(layouts[static_cast<std::size_t>(step) % layouts.size()],
                                                    juce::AudioChannelSet::stereo()));
            if (step % 20 == 0)
                processor.prepareToPlay(48000.0, 256);
            if (step % 20 == 10)
                processor.releaseResources();
        }
        done = true;
    });
    int editors = 0;
    while (!done) {
        const AudioStatePresenters presenters(processor);
        test::pumpMessages(1);
        ++editors;
    }
    host.join();
    test::pumpMessages(20);
    EXPECT_GT(editors, 0);
    EXPECT_EQ(processor.getInputChannelCount().get(), 8); // the last layout, 7.1
}

} // namespace
} // namespace voskar::halvix
