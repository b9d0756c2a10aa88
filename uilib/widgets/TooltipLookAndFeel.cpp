/*
 * Sizes and paints tooltips. JUCE asks getTooltipBounds where the window goes and then has
 * drawTooltip fill it at that size. Both lay the text out through the same helper, so a change of
 * font or wrapping reaches the measured box and the drawn text together.
 */
#include "uilib/widgets/TooltipLookAndFeel.h"

#include <algorithm>

#include "uilib/media/Fonts.h"

namespace voskar::voskUI {
namespace {

// Lines wrap at 1000 pixels at most, and balancing narrows them so that the last one is not left
// much shorter than the rest.
juce::TextLayout layoutOf(const juce::String& text)
{
    juce::AttributedString string;
    string.setJustification(juce::Justification::centred);
    string.append(text, getUnitProLightFont().withHeight(13.0f), juce::Colours::white);
    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths(string, 1000.0f);
    return layout;
}

} // namespace

juce::Rectangle<int> TooltipLookAndFeel::getTooltipBounds(const juce::String& tipText, juce::Point<int> screenPos,
                                                          juce::Rectangle<int> parentArea)
{
    const auto layout = layoutOf(tipText);
    // The extra 14 and 6 pixels become about 7 at either side and 3 above and below.
    const auto width = static_cast<int>(layout.getWidth() + 14.0f);
    const auto height = static_cast<int>(layout.getHeight() + 6.0f);
    const auto centreX = parentArea.getX() + parentArea.getWidth() / 2;
    const auto centreY = parentArea.getY() + parentArea.getHeight() / 2;
    // In an area from 0 to 1000, a box 114 wide goes to 800 - 114 - 12 = 674 for a mouse at 800,
    // and to 224 for a mouse at 200. A mouse exactly in the middle gets the box to its right.
    const auto x = screenPos.x > centreX ? screenPos.x - width - 12 : screenPos.x + 24;
    const auto y = screenPos.y > centreY ? screenPos.y - height - 6 : screenPos.y + 6;
    // Moves a box that sticks out back into the area, and shrinks one that is larger than it.
    return juce::Rectangle<int>(x, y, width, height).constrainedWithin(parentArea);
}

void TooltipLookAndFeel::drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(0.0f, 0.0f, w, h, 2.0f);
    g.setColour(juce::Colour(0xff555555));
    // The half-pixel offset centres the one-pixel line on the outermost pixels, so it stays sharp
    // and is not clipped.
    g.drawRoundedRectangle(0.5f, 0.5f, std::max(w - 1.0f, 0.0f), std::max(h - 1.0f, 0.0f), 2.0f, 1.0f);
    // The centring stored in the layout places the text within the whole box.
    layoutOf(text).draw(g, {0.0f, 0.0f, w, h});
}

} // namespace voskar::voskUI
