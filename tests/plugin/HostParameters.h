/*
 * Gives tests a real JUCE parameter tree without an audio engine behind it. The tree is built from
 * the same layout function and spec set the plugin uses, on a processor whose overrides do
 * nothing. Tests construct the fixture, optionally with their own model names, and reach host
 * parameters by id.
 */
#pragma once

#include <string>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/ParameterLayout.h"
#include "plugin/ParameterSpecSet.h"

namespace voskar::halvix::test {

// The least processor a parameter tree can live on.
class TestProcessor final : public juce::AudioProcessor {
public:
    TestProcessor() : juce::AudioProcessor(BusesProperties()) {}

    const juce::String getName() const override { return "test"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};

// Tests select by position here: index 3 is "7.0.4" and index 4 is the last legal choice.
inline const std::vector<std::string> testSetupNames{"Stereo", "7.0", "7.1", "7.0.4", "7.1.4"};

// The parameter table and a real parameter tree built from it, as the processor builds them.
struct HostParameters {
    explicit HostParameters(std::vector<std::string> modelNames = {"Model A", "Model B"})
        : specs(testSetupNames, std::move(modelNames)), tree(processor, nullptr, "PARAMETERS", core::createParameterLayout(specs))
    {
    }

    // The id must exist in the layout, because getParameter returns null for an unknown one.
    juce::RangedAudioParameter& parameter(const char* id) { return *tree.getParameter(id); }

    // Members are initialised in this order: the tree refers to the processor and takes its layout
    // from specs, so it comes last.
    TestProcessor processor;
    ParameterSpecSet specs;
    juce::AudioProcessorValueTreeState tree;
};

} // namespace voskar::halvix::test
