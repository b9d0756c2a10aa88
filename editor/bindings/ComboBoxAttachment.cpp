#include "editor/bindings/ComboBoxAttachment.h"

namespace voskar::halvix {

ComboBoxAttachment::ComboBoxAttachment(juce::RangedAudioParameter& parameter, juce::ComboBox& box,
                                       juce::UndoManager* undoManager)
    : box(box), parameter(parameter), attachment(parameter, [this](float value) { show(value); }, undoManager)
{
    attachment.sendInitialUpdate();
    box.addListener(this);
}

ComboBoxAttachment::~ComboBoxAttachment()
{
    box.removeListener(this);
}

void ComboBoxAttachment::show(float parameterValue)
{
    // Item ids are choice indices plus one, as JUCE keeps id 0 for no selection; a choice without
    // an item (an empty text) shows no selection.
    const auto index =
        juce::roundToInt(parameter.convertTo0to1(parameterValue) * static_cast<float>(parameter.getNumSteps() - 1));
    box.setSelectedId(index + 1, juce::dontSendNotification);
}

void ComboBoxAttachment::comboBoxChanged(juce::ComboBox*)
{
    const auto index = box.getSelectedId() - 1;
    if (index < 0)
        return;
    const auto steps = parameter.getNumSteps();
    const auto normalised = steps > 1 ? static_cast<float>(index) / static_cast<float>(steps - 1) : 0.0f;
    attachment.setValueAsCompleteGesture(parameter.convertFrom0to1(normalised));
}

} // namespace voskar::halvix
