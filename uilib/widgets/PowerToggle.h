#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// Draws an on/off toggle as a rounded rectangle, with only the chosen corners rounded, and the
// power symbol; six fill colours for on or off by normal, hover and click.
class PowerToggleLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    explicit PowerToggleLookAndFeel(const PowerToggleParameterSet& set);

    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool hovered, bool pressed) override;

    void setActiveFillColor(juce::Colour colour) { activeFillColor = colour; }
    void setActiveHoverColor(juce::Colour colour) { activeHoverColor = colour; }
    void setActiveClickColor(juce::Colour colour) { activeClickColor = colour; }
    void setInactiveFillColor(juce::Colour colour) { inactiveFillColor = colour; }
    void setInactiveHoverColor(juce::Colour colour) { inactiveHoverColor = colour; }
    void setInactiveClickColor(juce::Colour colour) { inactiveClickColor = colour; }
    void setCurves(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);
    void setCornerSize(float size) { cornerSize = size; }

private:
    // Empty when a symbol does not parse; the fill is drawn all the same.
    std::unique_ptr<juce::Drawable> onDrawable;
    std::unique_ptr<juce::Drawable> offDrawable;
    juce::Colour activeFillColor;
    juce::Colour activeHoverColor;
    juce::Colour activeClickColor;
    juce::Colour inactiveFillColor;
    juce::Colour inactiveHoverColor;
    juce::Colour inactiveClickColor;
    bool curveTopLeft;
    bool curveTopRight;
    bool curveBottomLeft;
    bool curveBottomRight;
    // The corner radius as a factor of a quarter of the inner height.
    float cornerSize;
};

// An on/off toggle with the power symbol. A disabled toggle looks like an enabled one.
class PowerToggle final : public Widget<juce::ToggleButton> {
public:
    explicit PowerToggle(const PowerToggleParameterSet& set);
    ~PowerToggle() override;

    void setActiveFillColor(juce::Colour colour);
    void setActiveHoverColor(juce::Colour colour);
    void setActiveClickColor(juce::Colour colour);
    void setInactiveFillColor(juce::Colour colour);
    void setInactiveHoverColor(juce::Colour colour);
    void setInactiveClickColor(juce::Colour colour);
    void setCurves(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);
    void setCornerSize(float size);

private:
    template <class Change>
    void changeLook(Change&& change)
    {
        change(lookAndFeel);
        repaint();
    }

    PowerToggleLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PowerToggle)
};

} // namespace voskar::voskUI
