/*
 * Loads a VST3 bundle into a JUCE plug-in instance, finds and sets its parameters by name, and
 * converts between JUCE's host-side state and the component stream inside it. A caller makes the
 * instance with loadPlugin and passes it to the parameter and latency functions. The state
 * functions work on memory blocks alone: hostStateWithComponentState wraps a stream under the
 * element name that componentStateOf looks up, and pluginStateXml parses what componentStateOf
 * finds.
 */
#include "tools/vst3host/HostedPlugin.h"

#include <stdexcept>

#include <pluginterfaces/vst/ivstaudioprocessor.h>

namespace voskar::vst3host {

namespace {

const juce::String componentStateTag{"IComponent"};

// A named layout and a discrete one of the same width are different channel sets, so 12 has to
// become 7.1.4 and not 12 discrete channels. A width without a case, such as 4, becomes discrete.
juce::AudioChannelSet channelSetFor(int channels)
{
    switch (channels) {
    case 1:
        return juce::AudioChannelSet::mono();
    case 2:
        return juce::AudioChannelSet::stereo();
    case 6:
        return juce::AudioChannelSet::create5point1();
    case 7:
        return juce::AudioChannelSet::create7point0();
    case 8:
        return juce::AudioChannelSet::create7point1();
    case 11:
        return juce::AudioChannelSet::create7point0point4();
    case 12:
        return juce::AudioChannelSet::create7point1point4();
    default:
        return juce::AudioChannelSet::discreteChannels(channels);
    }
}

} // namespace

std::unique_ptr<juce::AudioPluginInstance> loadPlugin(const std::string& bundlePath, double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile(descriptions, juce::String(bundlePath));
    if (descriptions.isEmpty())
        throw std::runtime_error("no VST3 plug-in in " + bundlePath);
    juce::String error;
    // Takes the first description when the bundle has several; the check above makes the
    // dereference valid.
    auto plugin = format.createInstanceFromDescription(*descriptions.getFirst(), sampleRate, blockSize, error);
    if (plugin == nullptr)
        throw std::runtime_error("cannot create the plug-in: " + error.toStdString());
    return plugin;
}

int reportedLatencySamples(juce::AudioPluginInstance& plugin)
{
    struct ComponentVisitor final : juce::ExtensionsVisitor {
        void visitVST3Client(const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;
    plugin.getExtensions(visitor);
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    // The fallback covers an instance that is no VST3 client, which leaves `component` null, and a
    // component that does not offer the processor interface.
    if (visitor.component == nullptr ||
        visitor.component->queryInterface(Steinberg::Vst::IAudioProcessor_iid, reinterpret_cast<void**>(&processor)) !=
            Steinberg::kResultOk ||
        processor == nullptr)
        return plugin.getLatencySamples();
    const auto latency = static_cast<int>(processor->getLatencySamples());
    // queryInterface added a reference, which has to be given back here.
    processor->release();
    return latency;
}

juce::AudioProcessor::BusesLayout layoutFor(int inputs, int outputs)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(channelSetFor(inputs));
    layout.outputBuses.add(channelSetFor(outputs));
    return layout;
}

juce::AudioProcessorParameter* findParameter(juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* const parameter : plugin.getParameters())
        if (parameter->getName(1024) == name)
            return parameter;
    return nullptr;
}

void setParameterText(juce::AudioPluginInstance& plugin, const juce::String& name, const juce::String& text)
{
    auto* const parameter = findParameter(plugin, name);
    if (parameter == nullptr)
        throw std::runtime_error("no parameter named " + name.toStdString());
    // getValueForText gives the normalised value, 0 to 1, that setValueNotifyingHost takes.
    parameter->setValueNotifyingHost(parameter->getValueForText(text));
}

juce::MemoryBlock componentStateOf(const juce::MemoryBlock& hostState)
{
    const auto host = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), static_cast<int>(hostState.getSize()));
    const auto* const component = host != nullptr ? host->getChildByName(componentStateTag) : nullptr;
    juce::MemoryBlock componentState;
    // Text that does not decode gives an empty block too. It is in JUCE's own base64 form, so
    // toBase64Encoding has to be what writes it.
    if (component == nullptr || !componentState.fromBase64Encoding(component->getAllSubText()))
        return {};
    return componentState;
}

std::unique_ptr<juce::XmlElement> pluginStateXml(const juce::MemoryBlock& hostState)
{
    const auto componentState = componentStateOf(hostState);
    if (componentState.isEmpty())
        return nullptr;
    return juce::AudioProcessor::getXmlFromBinary(componentState.getData(), static_cast<int>(componentState.getSize()));
}

juce::MemoryBlock hostStateWithComponentState(const juce::MemoryBlock& componentState)
{
    juce::XmlElement host{"VST3PluginState"};
    host.createNewChildElement(componentStateTag)->addTextElement(componentState.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(host, block);
    return block;
}

} // namespace voskar::vst3host
