/*
 * Shows a slider as a bare number inside a rounded gradient outline. The look lays the text box
 * over the whole component, and paint draws the outline alone, with no track or knob. The number
 * comes from getTextFromValue, which joins the formatted value and the unit. The outline settings
 * are read afresh at each paint, so their setters store the value and ask for a repaint.
 */
#include "uilib/widgets/ValueField.h"

#include <algorithm>

#include "uilib/media/ConstantTables.h"
#include "uilib/widgets/NumberFormat.h"

namespace voskar::voskUI {

ValueFieldLookAndFeel::ValueFieldLookAndFeel(juce::Colour colour, float fontBodyHeight, std::size_t decimalCount)
    : SliderLookAndFeel(fontBodyHeight, 0.0f, decimalCount), textColor(colour)
{
}

// Recolours the existing label in place; without a text box the call does nothing.
void ValueFieldLookAndFeel::setTextColor(const juce::Colour& colour)
{
    if (textBox == nullptr)
        return;
    textBox->setColour(juce::Label::textColourId, colour);
    textBox->setColour(juce::Label::textWhenEditingColourId, colour);
}

juce::Label* ValueFieldLookAndFeel::createSliderTextBox(juce::Slider& slider)
{
    auto* label = SliderLookAndFeel::createSliderTextBox(slider);
    // The display and editing colours are set alike, so the number keeps its colour when typing
    // starts.
    label->setColour(juce::Label::textColourId, textColor);
    label->setColour(juce::Label::textWhenEditingColourId, textColor);
    return label;
}

// The first rectangle is the slider's, the second the text box's; both fill the component.
juce::Slider::SliderLayout ValueFieldLookAndFeel::getSliderLayout(juce::Slider& slider)
{
    return {slider.getLocalBounds(), slider.getLocalBounds()};
}

ValueField::ValueField(const ValueFieldParameterSet& set)
    : Slider(std::make_unique<ValueFieldLookAndFeel>(set.textColor, set.fontBodyHeight, set.decimalCount)), color1(set.color1),
      color2(set.color2), gradientDirection(set.gradientDirection), borderThickness(set.borderThickness),
      cornerSize(set.cornerSize), unit(set.unit)
{
    setLookAndFeel(lookAndFeel.get());
    // Dragging sideways or up and down both change the value, and the interval of 0 below makes it
    // continuous instead of stepped.
    setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    setRange(-100.0, 100.0, 0.0);
    lookAndFeel->setHighlightColor(set.highlightColor);
    lookAndFeel->setCaretColor(set.caretColor);
}

void ValueField::mouseDoubleClick(const juce::MouseEvent&)
{
    // Takes the place of JUCE's own double-click action, which returns a slider to its default
    // value, and opens the number for typing instead.
    showTextBox();
}

void ValueField::paint(juce::Graphics& g)
{
    const auto outline = getOutlineBounds();
    const auto& directions = getGradientDirectionTable();
    const auto direction = directions.find(static_cast<std::int32_t>(gradientDirection));
    // A direction the table does not know falls back to entry 0, so that entry must exist: at
    // would throw without it.
    const auto makeGradient = direction != directions.end() ? direction->second : directions.at(0);
    g.setGradientFill(makeGradient(color1, color2, outline));
    g.drawRoundedRectangle(outline, cornerSize, borderThickness);
}

// A stroke straddles its path, so half the thickness is kept free plus one more pixel. At
// thickness 2 the inset is 2, and a field of 100 by 30 gives a path of 96 by 26 whose stroke
// covers 1 to 99 across. A field too small for the inset gets size zero.
juce::Rectangle<float> ValueField::getOutlineBounds() const
{
    const auto inset = borderThickness / 2.0f + 1.0f;
    return {inset, inset, std::max(static_cast<float>(getWidth()) - 2.0f * inset, 0.0f),
            std::max(static_cast<float>(getHeight()) - 2.0f * inset, 0.0f)};
}

juce::String ValueField::getTextFromValue(double value)
{
    // The unit follows the digits directly, so one that should stand apart has to begin with a
    // space.
    return juce::String(formatFixed(value, toDecimals(lookAndFeel->getDecimalCount())) + unit);
}

void ValueField::setTextColor(const juce::Colour& colour)
{
    lookAndFeel->setTextColor(colour);
    repaint();
}

void ValueField::setUnit(const std::string& newUnit)
{
    unit = newUnit;
    // Has the slider build its text again through getTextFromValue; a repaint alone would show the
    // old unit.
    updateText();
}

void ValueField::setColors(juce::Colour first, juce::Colour second)
{
    color1 = first;
    color2 = second;
    repaint();
}

void ValueField::setGradientDirection(std::uint32_t direction)
{
    gradientDirection = direction;
    repaint();
}

// Also moves the outline, because its inset is worked out from the thickness when painting.
void ValueField::setBorderThickness(float thickness)
{
    borderThickness = thickness;
    repaint();
}

void ValueField::setCornerSize(float size)
{
    cornerSize = size;
    repaint();
}

} // namespace voskar::voskUI
