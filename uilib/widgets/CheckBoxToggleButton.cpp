/*
 * The button owns the look-and-feel that paints it, installs it on construction and detaches it on
 * destruction. Painting ends in drawTickBox, which measures the component itself. The colours live
 * in the look-and-feel, so the button's setters pass them on and then ask for a repaint.
 */
#include "uilib/widgets/CheckBoxToggleButton.h"

#include <algorithm>

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI {
namespace {

// The outline is stroked centred on the box edge, so its outer side lies 1.375 - 0.375 = 1 pixel
// inside the bounds.
constexpr float boxInset = 1.375f;
constexpr float boxCornerSize = 2.0f;
constexpr float outlineThickness = 0.75f;

} // namespace

CheckBoxLookAndFeel::CheckBoxLookAndFeel(const CheckBoxParameterSet& set)
    : tickDrawable(createEmbeddedDrawable("check_svg")), backgroundColor(set.backgroundColor), outlineColor(set.outlineColor)
{
}

void CheckBoxLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    drawTickBox(g, button, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), button.getToggleState(),
                button.isEnabled(), false, false);
}

void CheckBoxLookAndFeel::drawTickBox(juce::Graphics& g, juce::Component& component, float, float, float, float, bool ticked,
                                      bool, bool, bool)
{
    const auto bounds = component.getLocalBounds().toFloat();
    const juce::Rectangle<float> box(bounds.getX() + boxInset, bounds.getY() + boxInset,
                                     std::max(bounds.getWidth() - 2.0f * boxInset, 0.0f),
                                     std::max(bounds.getHeight() - 2.0f * boxInset, 0.0f));
    if (ticked) {
        g.setColour(backgroundColor);
        g.fillRoundedRectangle(box, boxCornerSize);
        // Taking a quarter off each side leaves the tick half the box's width and height.
        if (tickDrawable != nullptr)
            tickDrawable->drawWithin(g, box.reduced(box.getWidth() / 4.0f, box.getHeight() / 4.0f),
                                     juce::RectanglePlacement::centred, 1.0f);
    }
    // The outline comes last so that the fill does not cover its inner half.
    g.setColour(outlineColor);
    g.drawRoundedRectangle(box, boxCornerSize, outlineThickness);
}

CheckBoxToggleButton::CheckBoxToggleButton(const CheckBoxParameterSet& set)
    : Widget<juce::ToggleButton>("CheckBox"), lookAndFeel(set)
{
    setLookAndFeel(&lookAndFeel);
}

CheckBoxToggleButton::~CheckBoxToggleButton()
{
    // The lookAndFeel member is destroyed before the base class, which would otherwise still point
    // to it.
    setLookAndFeel(nullptr);
}

void CheckBoxToggleButton::setBackgroundColor(juce::Colour colour)
{
    lookAndFeel.setBackgroundColor(colour);
    repaint();
}

void CheckBoxToggleButton::setOutlineColor(juce::Colour colour)
{
    lookAndFeel.setOutlineColor(colour);
    repaint();
}

} // namespace voskar::voskUI
