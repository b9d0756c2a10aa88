#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/Editor.h"
#include "plugin/Processor.h"

namespace voskar::halvix {

// Defined here rather than with the processor so that the plug-in core does not depend on the
// editor. No exception reaches the host: an editor that cannot be built gives JUCE's generic one.
juce::AudioProcessorEditor* Processor::createEditor()
{
    try {
        return new Editor(*this);
    } catch (...) {
        jassertfalse;
    }
    return new juce::GenericAudioProcessorEditor(*this);
}

} // namespace voskar::halvix
