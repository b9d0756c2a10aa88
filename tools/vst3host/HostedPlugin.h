#pragma once

#include <memory>
#include <string>

#include <juce_audio_processors/juce_audio_processors.h>

// One plug-in instance loaded from a VST3 bundle through JUCE's VST3 hosting, as a host loads it.
namespace voskar::vst3host {

// Message thread. Throws std::runtime_error when the bundle holds no loadable plug-in.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin(const std::string& bundlePath, double sampleRate, int blockSize);

// The latency the plug-in's VST3 processor reports now, as a host asks for it after activating it
// (JUCE's hosting learns of a change only through a later restart request).
int reportedLatencySamples(juce::AudioPluginInstance& plugin);

// One bus each way, of the usual channel set for each width (7.1.4 for 12 inputs, say).
juce::AudioProcessor::BusesLayout layoutFor(int inputs, int outputs);

// The parameter whose name is `name`, or null.
juce::AudioProcessorParameter* findParameter(juce::AudioPluginInstance& plugin, const juce::String& name);

// Sets a parameter by its value text ("7.1.4", "-6.0"), as a host's generic view does. Throws
// std::runtime_error for an unknown name.
void setParameterText(juce::AudioPluginInstance& plugin, const juce::String& name, const juce::String& text);

// The component's stream inside JUCE's host-side state of a VST3 instance, as the plug-in wrote
// it; empty when it is not there.
juce::MemoryBlock componentStateOf(const juce::MemoryBlock& hostState);

// The plug-in's own state inside JUCE's host-side state of a VST3 instance (the component's
// stream), parsed as JUCE's binary XML; null when it is not there.
std::unique_ptr<juce::XmlElement> pluginStateXml(const juce::MemoryBlock& hostState);

// A host-side state of a VST3 instance whose component stream is `componentState`.
juce::MemoryBlock hostStateWithComponentState(const juce::MemoryBlock& componentState);

} // namespace voskar::vst3host
