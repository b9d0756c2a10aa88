#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// Draws a check box over the whole button: a rounded outline, filled and ticked while on. It has
// no hover, pressed or disabled look.
class CheckBoxLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    explicit CheckBoxLookAndFeel(const CheckBoxParameterSet& set);

    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool hovered, bool pressed) override;
    // The box covers the component's bounds; the area given is not used.
    void drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y, float w, float h, bool ticked,
                     bool enabled, bool hovered, bool pressed) override;

    void setBackgroundColor(juce::Colour colour) { backgroundColor = colour; }
    void setOutlineColor(juce::Colour colour) { outlineColor = colour; }

private:
    // Empty when the tick does not parse; the box is drawn all the same.
    std::unique_ptr<juce::Drawable> tickDrawable;
    juce::Colour backgroundColor;
    juce::Colour outlineColor;
};

class CheckBoxToggleButton final : public Widget<juce::ToggleButton> {
public:
    explicit CheckBoxToggleButton(const CheckBoxParameterSet& set);
    ~CheckBoxToggleButton() override;

    void setBackgroundColor(juce::Colour colour);
    void setOutlineColor(juce::Colour colour);

private:
    CheckBoxLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CheckBoxToggleButton)
};

} // namespace voskar::voskUI
