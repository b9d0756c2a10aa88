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
    const auto steps = parameter.getNumSteps();
    const auto index = juce::roundToInt(parameter.convertTo0to1(parameterValue) * static_cast<float>(steps - 1));
    box.setSelectedItemIndex(index, juce::dontSendNotification);
}

void ComboBoxAttachment::comboBoxChanged(juce::ComboBox*)
{
    const auto items = box.getNumItems();
    const auto index = box.getSelectedItemIndex();
    if (index < 0)
        return;
    const auto normalised = items > 1 ? static_cast<float>(index) / static_cast<float>(items - 1) : 0.0f;
    attachment.setValueAsCompleteGesture(parameter.convertFrom0to1(normalised));
}

} // namespace voskar::halvix
