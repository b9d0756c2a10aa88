/*
 * Shows a slider's value and prepares the text editor when one opens over it. JUCE calls
 * onEditorShow once the editor exists, and prepareEditor then swaps the displayed text for the
 * bare number read from the slider, so a unit never has to be typed around.
 */
#include "uilib/widgets/DraggableLabel.h"

#include "uilib/media/Fonts.h"
#include "uilib/widgets/NumberFormat.h"

namespace voskar::voskUI {
DraggableLabel::DraggableLabel(float fontHeight, std::size_t decimals, juce::Slider* owner)
    : juce::Label({}, {}), decimalCount(decimals), slider(owner)
{
    // A scale of 1 stops JUCE from squeezing long text horizontally.
    setMinimumHorizontalScale(1.0f);
    setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);
    setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    setColour(juce::TextEditor::highlightedTextColourId, juce::Colours::black);
    setFont(getHeeboRegularFont().withHeight(fontHeight));
    setJustificationType(juce::Justification::centred);
    setInterceptsMouseClicks(false, false);
    onEditorShow = [this] { prepareEditor(); };
}

DraggableLabel::~DraggableLabel() = default;

void DraggableLabel::setHighlightColor(juce::Colour colour)
{
    setColour(juce::TextEditor::highlightColourId, colour);
}

void DraggableLabel::setCaretColor(juce::Colour colour)
{
    setColour(juce::CaretComponent::caretColourId, colour);
}

juce::String DraggableLabel::getEditText() const
{
    // Without a slider the edit text is that of zero.
    const auto value = slider != nullptr ? slider->getValue() : 0.0;
    return showKiloUnits ? formatSignificant(value, toDigits(numberOfDigits)) : formatFixed(value, toDecimals(decimalCount));
}

void DraggableLabel::prepareEditor()
{
    auto* editor = getCurrentTextEditor();
    if (editor == nullptr)
        return;
    // A length of 0 sets no limit; just the characters are restricted.
    editor->setInputRestrictions(0, "-.0123456789");
    editor->setJustification(juce::Justification::centred);
    // Without a change notification: JUCE would post one, and if the label lacks keyboard focus
    // when it arrives, the label commits and closes the editor it has just opened.
    editor->setText(getEditText(), false);
    // Selecting after the text is set lets the first typed character replace the whole number.
    editor->selectAll();
}

} // namespace voskar::voskUI
