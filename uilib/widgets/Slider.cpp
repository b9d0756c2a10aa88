/*
 * Keeps the text and colour settings of a slider's value label and builds that label when the
 * slider asks for one. The setters store their value first and then pass it to the label on
 * screen, if there is one, so the same setting also reaches the next label through
 * createSliderTextBox. A look serves one slider, because it tracks a single label.
 */
#include "uilib/widgets/Slider.h"

#include "uilib/media/ConstantTables.h"

namespace voskar::voskUI {

SliderLookAndFeel::SliderLookAndFeel(float fontHeight, float thickness, std::size_t decimals)
    : fontBodyHeight(fontHeight), fillbarThickness(thickness), decimalCount(decimals)
{
    setColour(juce::Slider::backgroundColourId, juce::Colour(palette::nearBlack));
}

void SliderLookAndFeel::setTextColor(const juce::Colour& colour)
{
    textColor = colour;
    if (textBox != nullptr)
        textBox->setColour(juce::Label::textColourId, colour);
}

juce::Label* SliderLookAndFeel::createSliderTextBox(juce::Slider& slider)
{
    // The label starts from the stored settings, not from the label it replaces. A colour that was
    // never set is not passed on.
    auto label = std::make_unique<DraggableLabel>(fontBodyHeight, decimalCount, &slider);
    label->setNumberOfDigits(numberOfDigits);
    label->setShowKiloUnits(showKiloUnits);
    if (textColor)
        label->setColour(juce::Label::textColourId, *textColor);
    if (highlightColor)
        label->setHighlightColor(*highlightColor);
    if (caretColor)
        label->setCaretColor(*caretColor);
    textBox = label.get();
    // The slider takes ownership here. textBox only watches the label and turns null once the
    // slider deletes it.
    return label.release();
}

void SliderLookAndFeel::setFontBodyHeight(float height)
{
    fontBodyHeight = height;
    if (textBox != nullptr)
        textBox->setFont(textBox->getFont().withHeight(height));
}

void SliderLookAndFeel::setDecimalCount(std::size_t count)
{
    decimalCount = count;
    if (textBox != nullptr)
        textBox->setDecimalCount(count);
}

void SliderLookAndFeel::setNumberOfDigits(std::size_t count)
{
    numberOfDigits = count;
    if (textBox != nullptr)
        textBox->setNumberOfDigits(count);
}

void SliderLookAndFeel::setShowKiloUnits(bool show)
{
    showKiloUnits = show;
    if (textBox != nullptr)
        textBox->setShowKiloUnits(show);
}

void SliderLookAndFeel::setHighlightColor(juce::Colour colour)
{
    highlightColor = colour;
    if (textBox != nullptr)
        textBox->setHighlightColor(colour);
}

void SliderLookAndFeel::setCaretColor(juce::Colour colour)
{
    caretColor = colour;
    if (textBox != nullptr)
        textBox->setCaretColor(colour);
}

} // namespace voskar::voskUI
