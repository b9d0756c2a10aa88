/*
 * Connects the host's callbacks to the rendering engine. The constructor builds the parameters
 * from the loaded speaker setups and wires synchronizers between parameters, head tracking and
 * engine. prepareToPlay hands the selected setup and headphone model to the engine, then stores
 * the block size and the audio-enabled flag. Each audio block must pass canRender, which reads
 * that flag, before render feeds it to the engine in pieces no longer than the stored size.
 */
#include "plugin/Processor.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "dsp/Units.h"
#include "plugin/ParameterAdapters.h"
#include "plugin/ParameterLayout.h"
#include "plugin/PluginState.h"
#include "plugin/SpeakerSetupsForHost.h"
#include "plugin/State.h"
#include "plugin/ValueConversion.h"

namespace voskar::halvix {

namespace {

// The most loudspeakers a setup has.
constexpr std::size_t maximumLoudspeakers = 12;

ParameterSpecSet makeParameterSpecs(const core::IFactory& factory, const std::vector<engine::LoudspeakerSetup>& setups)
{
    const auto path = factory.createPath();
    return ParameterSpecSet(core::makeSetupChoiceNames(setups), factory.createHeadphoneModelNames(*path));
}

// Reads the names back from the built parameter, so that its index selects the same entry in this
// list. An unknown id or a parameter that is not a choice gives an empty list.
std::vector<std::string> choiceTexts(juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId)
{
    std::vector<std::string> texts;
    if (const auto* const choice = dynamic_cast<juce::AudioParameterChoice*>(tree.getParameter(parameterId)))
        for (const auto& text : choice->choices)
            texts.push_back(text.toStdString());
    return texts;
}

// The index a choice parameter holds, below count. A choice of one entry holds NaN (JUCE
// normalises its value over a range of width 0), so the raw value is never cast unchecked.
std::uint64_t choiceIndex(juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId, std::size_t count)
{
    return core::toClampedIndex(tree.getRawParameterValue(parameterId)->load(), count);
}

// The engine works on blocks of a power of two no smaller than the host's maximum block, and its
// output lags its input by exactly one such block.
int engineLatencySamples(int maximumBlockSize)
{
    // A maximum of 0 or less counts as 1. A maximum of 512 stays 512, while 480 gives 512.
    const auto size = static_cast<std::size_t>(std::max(maximumBlockSize, 1));
    return static_cast<int>(vkcl::isPowerOfTwo(size) ? size : vkcl::nextPowerOfTwo(size));
}

// Runs a host callback's work; a failure of ours stays here, since nothing of the host can handle
// it, and leaves the instance as the work left it.
template <typename Work>
void runGuarded(Work&& work) noexcept
{
    // Only std::exception is caught; anything else thrown meets noexcept and terminates the
    // process.
    try {
        std::forward<Work>(work)();
    } catch (const std::exception&) {
    }
}

} // namespace

// Members are initialised in the order the class declares them, not in the order of this list, so
// the declarations must keep each member behind those it reads: factory and speakerSetups before
// parameterSpecs, then parameters, then headphoneModelNames, and persistentPropertySet and
// headTracking before engineManager.
Processor::Processor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      speakerSetups(core::loadSpeakerSetupsForHost()), parameterSpecs(makeParameterSpecs(factory, speakerSetups)),
      parameters(*this, nullptr, "PARAMETERS", core::createParameterLayout(parameterSpecs)),
      headphoneModelNames(choiceTexts(parameters, "hpc_model")), persistentPropertySet(factory),
      preferenceHandler(&getSharedPreferenceHandler()),
      preferenceSynchronizer(std::make_unique<core::PreferenceSynchronizer>(persistentPropertySet, *preferenceHandler)),
      headTracking(parameters),
      engineManager(std::make_unique<core::EngineManager>(
          std::make_unique<State>(parameters, parameterSpecs), parameterSpecs, speakerSetups, headTracking.getYaw(),
          persistentPropertySet.getItdScaleFactor(), persistentPropertySet.getLfeLevelEnabled(), factory, audioEnabled))
{
    inputChannelCount.set(getTotalNumInputChannels());
    // Without a headphone model audio starts disabled; prepareToPlay later overwrites this with
    // the engine's readiness.
    audioEnabled.set(!headphoneModelNames.empty());

    synchronizers.push_back(factory.createReloadSynchronizer(
        std::make_unique<ChoiceParameter>(parameters, "setup"), std::make_unique<ChoiceParameter>(parameters, "hpc_model"),
        *engineManager, inputChannelCount, speakerSetups, headphoneModelNames));
    synchronizers.push_back(factory.createSpeakerSetupValidationSynchronizer(
        std::make_unique<ChoiceParameter>(parameters, "setup"), speakerSetups, inputChannelCount, setupValid));
    synchronizers.push_back(factory.createHeadTrackingParameterSynchronizer(headTracking.getYawParameter(), headTracking.getYaw(),
                                                                            headTracking.getConnectionState()));
    synchronizers.push_back(factory.createHeadTrackingOscSynchronizer(headTracking.getOscReceiver(), headTracking.getYaw(),
                                                                      headTracking.getConnectionState()));
    synchronizers.push_back(factory.createHeadTrackingParameterResetSynchronizer(
        headTracking.getYawParameter(), headTracking.getYaw(), headTracking.getConnectionState()));
}

// Resets the pointers one by one because the standard does not fix the order in which a vector
// destroys its elements.
Processor::~Processor()
{
    // The synchronizers go first to last, before the values they listen to.
    for (auto& synchronizer : synchronizers)
        synchronizer.reset();
}

const juce::String Processor::getName() const
{
    return "OVRA";
}

void Processor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    runGuarded([&] {
        const auto setupIndex = choiceIndex(parameters, "setup", speakerSetups.size());
        const auto modelIndex = choiceIndex(parameters, "hpc_model", headphoneModelNames.size());
        // If this throws, the steps below are skipped, so block size, enabled flag and latency
        // keep their earlier values.
        engineManager->prepare(sampleRate, maximumExpectedSamplesPerBlock, setupIndex, headphoneModelNames[modelIndex]);
        preparedBlockSize.store(std::max(maximumExpectedSamplesPerBlock, 1));
        audioEnabled.set(engineManager->isReady());
        setLatencySamples(engineLatencySamples(maximumExpectedSamplesPerBlock));
    });
}

void Processor::releaseResources()
{
    runGuarded([this] { engineManager->release(); });
}

// The buffer needs at least one channel per loudspeaker: 12 channels accept a setup of 8, while 8
// channels refuse a setup of 12. Having no current setup also prevents rendering.
bool Processor::canRender(const juce::AudioBuffer<float>& buffer) const
{
    if (!setupValid.load() || !audioEnabled.get())
        return false;
    const auto* const setup = engineManager->getCurrentSetup();
    return setup != nullptr && setup->loudspeakers.size() <= static_cast<std::size_t>(buffer.getNumChannels());
}

// Renders in place and splits a host block larger than the prepared one: with 512 prepared, 1200
// samples run as 512, 512 and 176. Channels past the twelfth are not passed on.
void Processor::render(juce::AudioBuffer<float>& buffer, bool bypass)
{
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = std::min(static_cast<std::size_t>(buffer.getNumChannels()), maximumLoudspeakers);
    // At least 1, since a step of 0 would never end the loop.
    const auto pieceSize = std::max(preparedBlockSize.load(), 1);
    std::array<float*, maximumLoudspeakers> channels{};
    for (int start = 0; start < numSamples; start += pieceSize) {
        for (std::size_t channel = 0; channel < numChannels; ++channel)
            channels[channel] = buffer.getWritePointer(static_cast<int>(channel), start);
        engineManager->process(channels.data(), static_cast<std::size_t>(std::min(pieceSize, numSamples - start)), bypass);
    }
}

void Processor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    if (!canRender(buffer)) {
        // What cannot be rendered becomes silence; the buffer holds input samples that would
        // otherwise reach the output.
        buffer.clear();
        return;
    }
    render(buffer, false);
    // Only the first two channels carry output; with as many outputs as inputs, the others would
    // still hold data from the in-place run.
    for (int channel = 2; channel < buffer.getNumChannels(); ++channel)
        buffer.clear(channel, 0, buffer.getNumSamples());
}

// Unlike in processBlock, a buffer that cannot be rendered passes through unchanged, and channels
// from the third on are not cleared.
void Processor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    if (canRender(buffer))
        render(buffer, true);
}

// Stereo input allows only stereo output. A listed surround input allows stereo or itself: 7.1 to
// 7.1 passes, 7.1 to 7.0 does not.
bool Processor::isAaxLayoutSupported(const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    const auto stereo = juce::AudioChannelSet::stereo();
    if (input == stereo)
        return output == stereo;
    const std::array surround{juce::AudioChannelSet::create7point0(), juce::AudioChannelSet::create7point1(),
                              juce::AudioChannelSet::create7point0point4(), juce::AudioChannelSet::create7point1point4()};
    return std::find(surround.begin(), surround.end(), input) != surround.end() && (output == stereo || output == input);
}

bool Processor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    if (wrapperType == wrapperType_AAX)
        return isAaxLayoutSupported(layouts.getMainInputChannelSet(), layouts.getMainOutputChannelSet());

    // Outside AAX only channel counts matter: with a setup of 12 loudspeakers loaded, 12 inputs go
    // with 12 or 2 outputs but not 8. An input count that no setup has is refused.
    const auto inputs = static_cast<std::size_t>(layouts.getMainInputChannels());
    const auto outputs = static_cast<std::size_t>(layouts.getMainOutputChannels());
    const auto fitsInput = [inputs](const engine::LoudspeakerSetup& setup) { return setup.loudspeakers.size() == inputs; };
    return std::any_of(speakerSetups.begin(), speakerSetups.end(), fitsInput) && (outputs == inputs || outputs == 2);
}

void Processor::numChannelsChanged()
{
    runGuarded([this] { inputChannelCount.set(getTotalNumInputChannels()); });
}

double Processor::getTailLengthSeconds() const
{
    return 0.0;
}

bool Processor::acceptsMidi() const
{
    return false;
}

bool Processor::producesMidi() const
{
    return false;
}

bool Processor::isMidiEffect() const
{
    return false;
}

bool Processor::hasEditor() const
{
    return true;
}

int Processor::getNumPrograms()
{
    return 1;
}

int Processor::getCurrentProgram()
{
    return 0;
}

void Processor::setCurrentProgram(int) {}

// VST3 hosts list this one program and refuse one without a name.
const juce::String Processor::getProgramName(int)
{
    return "Default";
}

void Processor::changeProgramName(int, const juce::String&) {}

void Processor::getStateInformation(juce::MemoryBlock& destination)
{
    // The copy into destination is the last step of saving, so an earlier failure leaves it
    // untouched.
    runGuarded([&] { core::savePluginState(parameters, headTracking.getOscReceiver(), destination); });
}

void Processor::setStateInformation(const void* data, int sizeInBytes)
{
    // The parameters are replaced before the port is set, so a failure in between leaves new
    // parameters with the old port.
    runGuarded([&] { core::loadPluginState(data, sizeInBytes, parameters, headTracking.getOscReceiver()); });
}

juce::AudioProcessorValueTreeState& Processor::getAudioProcessorValueTreeState()
{
    return parameters;
}

core::IPersistentPropertySet& Processor::getPersistentPropertySet()
{
    return persistentPropertySet;
}

engine::IAnalyzer* Processor::getAnalyzer()
{
    return engineManager->getAnalyzer();
}

core::IHeadTracking& Processor::getHeadTracking()
{
    return headTracking;
}

const std::vector<engine::LoudspeakerSetup>& Processor::getSpeakerSetups() const
{
    return speakerSetups;
}

core::IBoolValue& Processor::getAudioEnabled()
{
    return audioEnabled;
}

core::IIntValue& Processor::getInputChannelCount()
{
    return inputChannelCount;
}

} // namespace voskar::halvix

// The JUCE wrapper that calls this owns the result. Construction runs outside runGuarded, so its
// exceptions reach the caller.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new voskar::halvix::Processor();
}
