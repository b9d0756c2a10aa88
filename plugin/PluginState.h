#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/IHeadTracking.h"

// The block of bytes a host stores with its project: the parameter tree as XML with one added
// element "UserData" whose attribute "oscPort" holds the head tracker's port, in JUCE's binary XML
// form ("VC2!", the text's length, the UTF-8 text, a zero byte).
namespace voskar::halvix::core {

// Takes the tree's state under its lock and writes the block into destination.
void savePluginState(juce::AudioProcessorValueTreeState& tree, const IOscReceiver& receiver, juce::MemoryBlock& destination);

// Restores a block that came from a host project, which is outside input: a block that is not
// JUCE's binary XML whose declared length fits the block, or whose text fails the checks of
// parseCheckedXml, changes nothing; a parameter value that is not a finite number inside its
// parameter's range becomes that parameter's default before the tree is replaced; the port is set
// (unless it lies outside 0 to 65535, which leaves the port as it was) but the receiver is not
// reconnected. The tree's listeners run on the calling thread.
void loadPluginState(const void* data, int sizeInBytes, juce::AudioProcessorValueTreeState& tree, IOscReceiver& receiver);

} // namespace voskar::halvix::core
