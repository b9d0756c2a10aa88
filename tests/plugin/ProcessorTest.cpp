/*
 * Drives a real Processor the way a host does and checks what it reports and what it leaves in the
 * audio buffer. The usual path is to choose a bus layout, set "setup" by its text, call
 * prepareToPlay, then pass buffers through processBlock or processBlockBypassed, which write their
 * output over the input. Tests construct their own processors, but these share the environment and
 * data folder of the fixture's one machine, so a test that changes process-wide state has to put
 * it back. No message loop is pumped here, so choices that shape the engine are made before
 * prepareToPlay.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/Editor.h"
#include "plugin/Processor.h"
#include "tests/plugin/ProcessorRig.h"

namespace voskar::halvix {
namespace {

using test::layoutOf;
using test::ProcessorTest;
using Set = juce::AudioChannelSet;

// One of the two rates for which the rig's synthetic data folder has files, so preparation finds
// its data.
constexpr double sampleRate = 48000.0;

// The largest absolute sample over the channel's whole length, so a result of exactly 0.0f means
// that each sample is zero.
float peakOf(const juce::AudioBuffer<float>& buffer, int channel)
{
    return buffer.getMagnitude(channel, 0, buffer.getNumSamples());
}

// The buffer is as wide as the larger side of the layout: 7.1.4 to stereo gives max(12, 2) = 12
// channels. Since the input occupies the same memory as the output, channels 2 to 11 must be
// cleared or the noise fed in would remain there. In the second case a stereo input cannot feed a
// 7.1 setup, so even the first two channels must be silent.
TEST_F(ProcessorTest, RendersOnlyWhenTheSetupFitsTheInputAndClearsEveryChannelAboveTheHeadphonePair)
{
    struct Case {
        const char* name;
        Set input;
        Set output;
        const char* setup;
        bool renders;
    };
    const Case cases[]{
        {"7.1.4 into twelve channels", Set::create7point1point4(), Set::stereo(), "7.1.4", true},
        {"stereo input with 7.1", Set::stereo(), Set::stereo(), "7.1", false},
        {"Stereo with eight inputs", Set::create7point1(), Set::create7point1(), "Stereo", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Processor processor;
        ASSERT_TRUE(processor.setBusesLayout(layoutOf(c.input, c.output)));
        // Set before prepareToPlay so that the first engine is built for this setup; a later
        // change would be a rebuild deferred to the message thread.
        test::setParameterText(processor, "setup", c.setup);
        processor.prepareToPlay(sampleRate, 512);

        const auto width = std::max(c.input.size(), c.output.size());
        juce::AudioBuffer<float> buffer(width, 512);
        juce::MidiBuffer midi;
        // Collects all eight blocks, 8 * 512 = 4096 samples, because the first block may hold
        // nothing but the latency's silence.
        juce::AudioBuffer<float> rendered(width, 0);
        for (int block = 0; block < 8; ++block) {
            test::fillWithNoise(buffer, block);
            processor.processBlock(buffer, midi);
            // The third argument keeps the existing samples while the buffer grows; without it the
            // earlier blocks would be lost. The new block then goes into the last 512 samples.
            rendered.setSize(width, rendered.getNumSamples() + 512, true);
            for (int channel = 0; channel < width; ++channel)
                rendered.copyFrom(channel, rendered.getNumSamples() - 512, buffer, channel, 0, 512);
        }
        for (int channel = 0; channel < width; ++channel) {
            SCOPED_TRACE(channel);
            if (c.renders && channel < 2)
                EXPECT_GT(peakOf(rendered, channel), 1.0e-3f);
            else
                EXPECT_EQ(peakOf(rendered, channel), 0.0f);
        }
    }
}

// Discrete channel sets carry no speaker types, so here the channel counts alone decide. Inputs of
// 2, 7, 8, 11 and 12 are accepted when the output has two channels or as many as the input: 7 to 2
// and 7 to 7 pass, 7 to 8 does not, and 6 to 6 fails because no setup has six channels.
TEST_F(ProcessorTest, OffersEveryLayoutWhoseInputIsASetupAndWhoseOutputIsStereoOrTheInput)
{
    struct Case {
        int inputs;
        int outputs;
        bool supported;
    };
    const Case cases[]{{7, 7, true},  {7, 2, true},  {12, 2, true}, {2, 2, true},  {8, 8, true},    {11, 2, true},
                       {7, 8, false}, {1, 2, false}, {6, 6, false}, {2, 1, false}, {12, 13, false}, {0, 2, false}};
    // One processor serves the whole table, since checkBusesLayoutSupported only asks and leaves
    // the current layout as it is.
    Processor processor;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.inputs) + " -> " + std::to_string(c.outputs));
        const auto layout = layoutOf(Set::discreteChannels(c.inputs), Set::discreteChannels(c.outputs));
        EXPECT_EQ(processor.checkBusesLayoutSupported(layout), c.supported);
    }
}

// With the AAX wrapper a matching count is not enough. Seven discrete channels and 7.0 SDDS both
// have seven channels like 7.0, yet they are refused because their channel types differ.
TEST_F(ProcessorTest, TheAaxBuildOffersStereoAndTheSevenChannelBedsByTheirChannelTypes)
{
    struct Case {
        const char* name;
        Set input;
        Set output;
        bool supported;
    };
    const Case cases[]{
        {"stereo", Set::stereo(), Set::stereo(), true},
        {"7.0 to stereo", Set::create7point0(), Set::stereo(), true},
        {"7.1 to 7.1", Set::create7point1(), Set::create7point1(), true},
        {"7.0.4 to stereo", Set::create7point0point4(), Set::stereo(), true},
        {"7.1.4 to 7.1.4", Set::create7point1point4(), Set::create7point1point4(), true},
        {"mono", Set::mono(), Set::stereo(), false},
        {"5.1", Set::create5point1(), Set::create5point1(), false},
        {"7.1 to 7.0", Set::create7point1(), Set::create7point0(), false},
        {"stereo to 7.1", Set::stereo(), Set::create7point1(), false},
        {"seven discrete channels", Set::discreteChannels(7), Set::stereo(), false},
        {"7.0 SDDS", Set::create7point0SDDS(), Set::stereo(), false},
    };
    // JUCE reads this setting while the processor is constructed and keeps it in wrapperType. It
    // is put back straight afterwards so that processors made by later tests do not count as AAX.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_AAX);
    Processor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    ASSERT_EQ(processor.wrapperType, juce::AudioProcessor::wrapperType_AAX);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(processor.checkBusesLayoutSupported(layoutOf(c.input, c.output)), c.supported);
    }
}

// The bypassed engine passes its input through its FIFOs, so an impulse shows where the output
// lies against the input: exactly the reported latency later, for every host block size.
TEST_F(ProcessorTest, ReportsTheEngineBlockAsLatencyAndTheOutputLagsByExactlyThat)
{
    struct Case {
        int maximumBlock;
        int hostBlock;
        int latency;
    };
    // The latency is the prepared maximum rounded up to a power of two, and at least 2: 500 gives
    // 512, 100 gives 128, 1 gives 2. The host blocks of 333 and 37 do not divide the engine block,
    // so they exercise the FIFOs across block boundaries.
    const Case cases[]{{512, 512, 512}, {500, 500, 512}, {1000, 333, 1024}, {64, 64, 64}, {100, 37, 128}, {1, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.maximumBlock) + " / " + std::to_string(c.hostBlock));
        Processor processor;
        processor.prepareToPlay(sampleRate, c.maximumBlock);
        ASSERT_TRUE(processor.getAudioEnabled().get());
        EXPECT_EQ(processor.getLatencySamples(), c.latency);

        constexpr int impulseAt = 5;
        // Long enough for the delayed impulse to come out with room to spare. For 100 / 37 the
        // total is 4 * 128 + 2 * 37 + 6 = 592 samples, and the peak is expected at 5 + 128 = 133.
        const int total = 4 * c.latency + 2 * c.hostBlock + impulseAt + 1;
        std::vector<float> left;
        juce::AudioBuffer<float> buffer(2, c.hostBlock);
        juce::MidiBuffer midi;
        for (int start = 0; start < total; start += c.hostBlock) {
            // The buffer still holds the previous call's output, which would otherwise be fed back
            // in as input.
            buffer.clear();
            if (impulseAt >= start && impulseAt < start + c.hostBlock)
                buffer.setSample(0, impulseAt - start, 1.0f);
            processor.processBlockBypassed(buffer, midi);
            left.insert(left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + c.hostBlock);
        }
        // Compares magnitudes, so a sample of inverted sign would be found too and then fail the
        // exact comparison with 1.0f.
        const auto peak = std::max_element(left.begin(), left.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        EXPECT_EQ(*peak, 1.0f);
        EXPECT_EQ(peak - left.begin(), impulseAt + c.latency);
    }
}

// 1000 samples against a prepared 256 make three full pieces and one of 232. The impulse at 10 is
// due at 266, inside the second piece, so the FIFOs must carry on from one piece to the next
// within a single call.
TEST_F(ProcessorTest, ABlockLargerThanPreparedIsRenderedInPiecesWithTheSameLatency)
{
    Processor processor;
    processor.prepareToPlay(sampleRate, 256);
    juce::AudioBuffer<float> buffer(2, 1000);
    buffer.clear();
    buffer.setSample(1, 10, 1.0f);
    juce::MidiBuffer midi;
    processor.processBlockBypassed(buffer, midi);
    EXPECT_EQ(buffer.getSample(1, 10 + 256), 1.0f);
    EXPECT_EQ(buffer.getMagnitude(1, 0, 1000), 1.0f);

    test::fillWithNoise(buffer, 3);
    processor.processBlock(buffer, midi);
    for (int channel = 0; channel < 2; ++channel) {
        const auto* const samples = buffer.getReadPointer(channel);
        EXPECT_TRUE(std::all_of(samples, samples + 1000, [](float s) { return std::isfinite(s); }));
    }
}

// prepareToPlay is called twice with no releaseResources between, so the second call has to
// replace a live engine.
TEST_F(ProcessorTest, ASecondPreparationWithAnotherBlockSizeReplacesTheEngineAndItsLatency)
{
    Processor processor;
    processor.prepareToPlay(sampleRate, 256);
    EXPECT_EQ(processor.getLatencySamples(), 256);
    processor.prepareToPlay(sampleRate, 1024);
    EXPECT_EQ(processor.getLatencySamples(), 1024);
    EXPECT_TRUE(processor.getAudioEnabled().get());
}

// Here bypass must not delay: the output is compared with the input at the same index, bit for
// bit. The first two cases have a setup wider than the two input channels, the third has never
// been prepared.
TEST_F(ProcessorTest, BypassLeavesTheBufferUntouchedWhereRenderingWouldNotRun)
{
    struct Case {
        const char* name;
        Set layout;
        const char* setup;
        bool prepared;
    };
    const Case cases[]{
        {"7.1.4 chosen on a stereo track", Set::stereo(), "7.1.4", true},
        {"7.1 chosen on a stereo track", Set::stereo(), "7.1", true},
        {"no engine yet", Set::stereo(), "Stereo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Processor processor;
        ASSERT_TRUE(processor.setBusesLayout(layoutOf(c.layout, c.layout)));
        test::setParameterText(processor, "setup", c.setup);
        if (c.prepared)
            processor.prepareToPlay(sampleRate, 512);
        juce::AudioBuffer<float> buffer(2, 512);
        test::fillWithNoise(buffer, 7);
        // A deep copy, needed because processing overwrites the buffer.
        const juce::AudioBuffer<float> input(buffer);
        juce::MidiBuffer midi;
        processor.processBlockBypassed(buffer, midi);
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_TRUE(
                std::equal(input.getReadPointer(channel), input.getReadPointer(channel) + 512, buffer.getReadPointer(channel)));
    }
}

TEST_F(ProcessorTest, WithoutDataFilesTheModelListSaysSoAndAudioStaysOffAndSilent)
{
    // Declared before the processor, because the model list is already filled from the data
    // folders at construction. Its destructor restores the shared machine's folder for the tests
    // that follow.
    const test::ScopedVariable noData("XDG_DATA_DIRS", getMachine().emptyDataDirs());
    Processor processor;
    const auto* const models =
        dynamic_cast<juce::AudioParameterChoice*>(processor.getAudioProcessorValueTreeState().getParameter("hpc_model"));
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(models->choices, juce::StringArray{"HPC File Missing"});
    // The flag starts out true and drops only when preparation finds no data, so constructing a
    // processor alone does not report audio as off.
    EXPECT_TRUE(processor.getAudioEnabled().get());

    processor.prepareToPlay(sampleRate, 512);
    EXPECT_FALSE(processor.getAudioEnabled().get());
    EXPECT_EQ(processor.getAnalyzer(), nullptr);
    juce::AudioBuffer<float> buffer(2, 512);
    test::fillWithNoise(buffer, 1);
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
    EXPECT_EQ(buffer.getMagnitude(0, 512), 0.0f);

    // A project whose model no longer fits the one-entry choice (made where the file was present)
    // loads as the choice's one legal value, which JUCE cannot normalise: no NaN may take its place.
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), static_cast<int>(state.getSize()));
    ASSERT_NE(xml, nullptr);
    auto* const model = xml->getChildByAttribute("id", "hpc_model");
    ASSERT_NE(model, nullptr);
    // Index 3 lies outside a list whose only index is 0. The choice's range runs from 0 to 0, so
    // normalising would divide zero by zero.
    model->setAttribute("value", 3);
    juce::AudioProcessor::copyXmlToBinary(*xml, state);
    processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_EQ(processor.getAudioProcessorValueTreeState().getRawParameterValue("hpc_model")->load(), 0.0f);
    processor.prepareToPlay(sampleRate, 512);
    EXPECT_FALSE(processor.getAudioEnabled().get());

    processor.getStateInformation(state);
    xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), static_cast<int>(state.getSize()));
    ASSERT_NE(xml, nullptr);
    // Saves again after the load and looks at every stored parameter, since a NaN could reach the
    // project file even when the raw value reads 0. strtod parses "nan" and "inf" as such, so
    // isfinite catches them.
    for (const auto* const parameter : xml->getChildWithTagNameIterator("PARAM")) {
        SCOPED_TRACE(parameter->getStringAttribute("id"));
        const auto text = parameter->getStringAttribute("value").toStdString();
        EXPECT_TRUE(std::isfinite(std::strtod(text.c_str(), nullptr))) << text;
    }
}

// The count follows setBusesLayout itself; no prepareToPlay is needed for it to go from 2 to 12.
TEST_F(ProcessorTest, FollowsTheHostLayoutInItsInputChannelCount)
{
    Processor processor;
    EXPECT_EQ(processor.getInputChannelCount().get(), 2);
    ASSERT_TRUE(processor.setBusesLayout(layoutOf(Set::create7point1point4(), Set::stereo())));
    EXPECT_EQ(processor.getInputChannelCount().get(), 12);
}

TEST_F(ProcessorTest, DescribesItselfAsAnEffectWithoutMidiAndWithOneProgram)
{
    Processor processor;
    EXPECT_EQ(processor.getName(), "OVRA");
    EXPECT_FALSE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_EQ(processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ(processor.getNumPrograms(), 1);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.getProgramName(0), "Default"); // VST3 hosts refuse a program without a name
    EXPECT_TRUE(processor.hasEditor());
    // The caller owns the editor. Being declared after the processor, it is destroyed first, as
    // JUCE requires.
    const std::unique_ptr<juce::AudioProcessorEditor> editor{processor.createEditor()};
    EXPECT_NE(dynamic_cast<Editor*>(editor.get()), nullptr);
    EXPECT_EQ(processor.getSpeakerSetups().size(), 5u);
    // Fixed totals: adding or removing a setup or a parameter means changing these two lines as
    // well.
    EXPECT_EQ(processor.getParameters().size(), 21);
    // createPluginFilter is the function through which JUCE's plug-in wrappers obtain their
    // processor; the caller takes ownership of the result.
    const std::unique_ptr<juce::AudioProcessor> fromHook{createPluginFilter()};
    EXPECT_NE(dynamic_cast<Processor*>(fromHook.get()), nullptr);
}

} // namespace
} // namespace voskar::halvix
