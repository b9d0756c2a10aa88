#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/ConcurrentValueCells.h"
#include "plugin/EngineManager.h"
#include "plugin/Factory.h"
#include "plugin/HeadTracking.h"
#include "plugin/IPresenter.h"
#include "plugin/ParameterSpecSet.h"
#include "plugin/PersistentPropertySet.h"
#include "plugin/PreferenceHandler.h"
#include "plugin/PreferenceSynchronizer.h"
#include "plugin/ProcessorHolders.h"

namespace voskar::halvix {

// The one object JUCE's plug-in client makes for each plug-in instance. It owns the instance's
// parameter table and tree, loudspeaker setups, headphone-model names, preferences, head
// tracking and the engine manager, and joins them with its synchronizers. No exception of ours
// leaves one of the JUCE operations below into the host.
class Processor final : public juce::AudioProcessor,
                        public IProcessor,
                        public IPersistentPropertySetHolder,
                        public core::IAnalyzerHolder,
                        public IHeadTrackingHolder,
                        public ISpeakerSetupsHolder,
                        public IAudioStateHolder {
public:
    Processor();
    ~Processor() override;

    const juce::String getName() const override;
    // Builds the engine for the current "setup" and "hpc_model" and reports its latency.
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    // Audio thread, real-time safe. Renders the headphone pair into channels 0 and 1 and clears
    // the others while the setup fits the input and an engine exists; otherwise clears everything.
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    // Audio thread, real-time safe. Runs the engine with its bypass flag under the same channel
    // checks as processBlock (so its latency stays the same); otherwise leaves the buffer as it is.
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
    void numChannelsChanged() override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    // Defined in the editor library, which every program that builds a processor links.
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destination) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    juce::AudioProcessorValueTreeState& getAudioProcessorValueTreeState() override;
    core::IPersistentPropertySet& getPersistentPropertySet() override;
    engine::IAnalyzer* getAnalyzer() override;
    core::IHeadTracking& getHeadTracking() override;
    const std::vector<engine::LoudspeakerSetup>& getSpeakerSetups() const override;
    core::IBoolValue& getAudioEnabled() override;
    core::IIntValue& getInputChannelCount() override;

private:
    // The layouts the AAX deliverable offers: stereo to stereo, and 7.0, 7.1, 7.0.4 or 7.1.4 to
    // stereo or to the same layout.
    static bool isAaxLayoutSupported(const juce::AudioChannelSet& input, const juce::AudioChannelSet& output);
    // Whether the engine may render this buffer: the setup fits the input, an engine exists and
    // the buffer has a channel for every loudspeaker.
    bool canRender(const juce::AudioBuffer<float>& buffer) const;
    // Passes the buffer to the engine in pieces of at most the prepared block size.
    void render(juce::AudioBuffer<float>& buffer, bool bypass);

    // Both are set on the host's threads while presenters register with them on the message thread.
    ConcurrentBoolValue audioEnabled{false};
    Factory factory;
    const std::vector<engine::LoudspeakerSetup> speakerSetups;
    ParameterSpecSet parameterSpecs;
    juce::AudioProcessorValueTreeState parameters;
    const std::vector<std::string> headphoneModelNames;
    core::PersistentPropertySet persistentPropertySet;
    core::IPreferenceHandler* preferenceHandler = nullptr;
    std::unique_ptr<core::PreferenceSynchronizer> preferenceSynchronizer;
    HeadTracking headTracking;
    std::unique_ptr<core::EngineManager> engineManager;
    ConcurrentIntValue inputChannelCount{0};
    std::atomic<bool> setupValid{false};
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
    // The maximum block size of the last preparation; larger host blocks are split to it.
    std::atomic<int> preparedBlockSize{0};
};

} // namespace voskar::halvix

// JUCE's plug-in clients call this once per plug-in instance and take ownership of the processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
