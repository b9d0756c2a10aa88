#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::halvix {

// Binds a combo box to a stepped host parameter: the item of id k + 1 stands for step k. Unlike
// juce::ComboBoxParameterAttachment it shows the host's values without a change notification, so
// the box's listeners hear only the user's choices: a restored state or a preset must not look
// like a choice (a new loudspeaker setup resets the channel states). The user's choices are
// written to the parameter as complete gestures. Message thread only.
class ComboBoxAttachment final : private juce::ComboBox::Listener {
public:
    ComboBoxAttachment(juce::RangedAudioParameter& parameter, juce::ComboBox& box,
                       juce::UndoManager* undoManager = nullptr);
    ~ComboBoxAttachment() override;
    ComboBoxAttachment(const ComboBoxAttachment&) = delete;
    ComboBoxAttachment& operator=(const ComboBoxAttachment&) = delete;

private:
    void show(float parameterValue);
    void comboBoxChanged(juce::ComboBox*) override;

    juce::ComboBox& box;
    juce::RangedAudioParameter& parameter;
    juce::ParameterAttachment attachment;
};

} // namespace voskar::halvix
