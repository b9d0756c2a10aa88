#pragma once

#include <cstdint>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Slider.h"

namespace voskar::voskUI {

// The value field's look: a text box over the whole field, in the text colour given at
// construction. A text box made later (after a look change) gets that colour again.
class ValueFieldLookAndFeel final : public SliderLookAndFeel {
public:
    ValueFieldLookAndFeel(juce::Colour textColor, float fontBodyHeight, std::size_t decimalCount);

    // Text and editing colour of the current text box.
    void setTextColor(const juce::Colour& colour) override;
    juce::Label* createSliderTextBox(juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;

private:
    juce::Colour textColor;
};

// A small numeric field: the value and its unit inside a rounded outline in a two-colour gradient.
// Dragging in any direction changes the value; a double-click opens the editor for typing.
class ValueField final : public Slider<ValueFieldLookAndFeel> {
public:
    explicit ValueField(const ValueFieldParameterSet& set);

    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    // The value in fixed-point with the look's decimals, followed directly by the unit.
    juce::String getTextFromValue(double value) override;

    void setTextColor(const juce::Colour& colour) override;
    // Appended without a separator (a unit that wants a space carries it, " cm"); shown at once.
    void setUnit(const std::string& newUnit);
    const std::string& getUnit() const noexcept { return unit; }

    // Each shown at once.
    void setColors(juce::Colour first, juce::Colour second);
    // 0 horizontal (first colour left), 1 vertical (first colour on top); others draw as 0.
    void setGradientDirection(std::uint32_t direction);
    void setBorderThickness(float thickness);
    void setCornerSize(float size);

    // The outline's rectangle: inset by half the border and one pixel.
    juce::Rectangle<float> getOutlineBounds() const;

private:
    juce::Colour color1;
    juce::Colour color2;
    std::uint32_t gradientDirection;
    float borderThickness;
    float cornerSize;
    std::string unit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ValueField)
};

} // namespace voskar::voskUI
