/*
 * Draws an on/off button through a look-and-feel object that the button itself owns. The setters
 * pass their change to that object through changeLook(), which then repaints, so the next
 * drawToggleButton() call reads the new values. The toggle state picks both the symbol and the set
 * of three colours, and the pointer state picks one colour from that set.
 */
#include "uilib/widgets/PowerToggle.h"

#include <algorithm>
#include <cmath>

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI {

// Both symbols are created once here, so drawing only has to choose between them.
PowerToggleLookAndFeel::PowerToggleLookAndFeel(const PowerToggleParameterSet& set)
    : onDrawable(createEmbeddedDrawable("powerButton_on_svg")), offDrawable(createEmbeddedDrawable("powerButton_off_svg")),
      activeFillColor(set.activeFillColor), activeHoverColor(set.activeHoverColor), activeClickColor(set.activeClickColor),
      inactiveFillColor(set.inactiveFillColor), inactiveHoverColor(set.inactiveHoverColor),
      inactiveClickColor(set.inactiveClickColor), curveTopLeft(set.curveTopLeft), curveTopRight(set.curveTopRight),
      curveBottomLeft(set.curveBottomLeft), curveBottomRight(set.curveBottomRight), cornerSize(set.cornerSize)
{
}

void PowerToggleLookAndFeel::setCurves(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    curveTopLeft = topLeft;
    curveTopRight = topRight;
    curveBottomLeft = bottomLeft;
    curveBottomRight = bottomRight;
}

void PowerToggleLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool hovered, bool pressed)
{
    const auto on = button.getToggleState();
    const auto x = static_cast<float>(button.getLocalBounds().getX()) + 1.0f;
    const auto y = static_cast<float>(button.getLocalBounds().getY()) + 1.0f;
    // One pixel is left free on each side; a button narrower than two pixels gets 0, not a
    // negative width.
    const auto width = std::max(static_cast<float>(button.getWidth()) - 2.0f, 0.0f);
    const auto height = std::max(static_cast<float>(button.getHeight()) - 2.0f, 0.0f);
    // With a button 42 pixels high and a cornerSize of 0.5, the inner height is 40 and the radius
    // asked for is 40 * 0.25 * 0.5 = 5.
    const auto radius = internal::cornerSize(height * 0.25f * cornerSize, width, height);

    juce::Path shape;
    shape.addRoundedRectangle(x, y, width + 0.2f, height, radius, radius, curveTopLeft, curveTopRight, curveBottomLeft,
                              curveBottomRight);
    // The flags go in with pressed first, the reverse of this method's own parameters. Both are
    // bool, so swapping them would still compile.
    const auto state = pointerStateFor(button, pressed, hovered);
    g.setColour(on ? internal::forPointerState(state, activeFillColor, activeHoverColor, activeClickColor)
                   : internal::forPointerState(state, inactiveFillColor, inactiveHoverColor, inactiveClickColor));
    g.fillPath(shape);

    // The reference avoids copying the unique_ptr, which would not compile. The symbol gets the
    // middle 60 % of the height: for an inner height of 40 it starts 8 pixels down and is 24 high,
    // keeping its proportions.
    if (const auto& symbol = on ? onDrawable : offDrawable)
        symbol->drawWithin(g, {x, y + 0.2f * height, width, 0.6f * height}, juce::RectanglePlacement::centred, 1.0f);
}

PowerToggle::PowerToggle(const PowerToggleParameterSet& set) : Widget<juce::ToggleButton>("PowerToggle"), lookAndFeel(set)
{
    // The button keeps only a reference to the look, which is a member and so already constructed
    // at this point.
    setLookAndFeel(&lookAndFeel);
}

PowerToggle::~PowerToggle()
{
    // The look is destroyed before the base button, so the button must let go of it first; JUCE
    // asserts when a look-and-feel is destroyed while still in use.
    setLookAndFeel(nullptr);
}

void PowerToggle::setActiveFillColor(juce::Colour colour)
{
    changeLook([&](auto& look) { look.setActiveFillColor(colour); });
}

void PowerToggle::setActiveHoverColor(juce::Colour colour)
{
    changeLook([&](auto& look) { look.setActiveHoverColor(colour); });
}

void PowerToggle::setActiveClickColor(juce::Colour colour)
{
    changeLook([&](auto& look) { look.setActiveClickColor(colour); });
}

void PowerToggle::setInactiveFillColor(juce::Colour colour)
{
    changeLook([&](auto& look) { look.setInactiveFillColor(colour); });
}

void PowerToggle::setInactiveHoverColor(juce::Colour colour)
{
    changeLook([&](auto& look) { look.setInactiveHoverColor(colour); });
}

void PowerToggle::setInactiveClickColor(juce::Colour colour)
{
    changeLook([&](auto& look) { look.setInactiveClickColor(colour); });
}

void PowerToggle::setCurves(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    // All four corners change in one step, with a single repaint.
    changeLook([&](auto& look) { look.setCurves(topLeft, topRight, bottomLeft, bottomRight); });
}

void PowerToggle::setCornerSize(float size)
{
    changeLook([&](auto& look) { look.setCornerSize(size); });
}

} // namespace voskar::voskUI
