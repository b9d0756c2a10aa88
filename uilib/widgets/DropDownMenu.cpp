/*
 * Draws a drop-down's header and popup list, and forwards style changes to that look. For the
 * header, drawComboBox works out the pointer state and drawHeader paints with the matching
 * colours, leaving the font colour in a member. JUCE paints the label, a child of the box,
 * afterwards, and drawLabel reads that colour. The widget's setters store the new value in the
 * look and repaint, since the look has no link back to the box.
 */
#include "uilib/widgets/DropDownMenu.h"

#include <algorithm>

namespace voskar::voskUI {
namespace {

constexpr float headerCornerRadius = 2.0f;
// The popup's base under its (by default translucent) background colour.
const juce::Colour popupBaseColour{palette::nearBlack};
constexpr float inactiveItemOpacity = 0.3f;
constexpr int textInsetPixels = 6;

// The values are matched to the fields of Colors by position, and all are colours, so a swapped
// pair would still compile.
DropDownMenuLookAndFeel::Colors colorsOf(const DropDownMenuParameterSet& set)
{
    return {set.fontColor,       set.hoverStateHeaderFontColor,   set.clickStateHeaderFontColor,
            set.arrowColor,      set.hoverStateArrowColor,        set.clickStateArrowColor,
            set.borderColor,     set.hoverStateHeaderBorderColor, set.clickStateHeaderBorderColor,
            set.backgroundColor, set.selectionBackgroundColor};
}

} // namespace

DropDownMenuLookAndFeel::DropDownMenuLookAndFeel(const DropDownMenuParameterSet& set)
    : font(getFontByName("Heebo Light").withHeight(set.fontBodyHeight)), borderThickness(set.borderThickness),
      colors(colorsOf(set)), headerFontColorInUse(set.fontColor)
{
    // JUCE treats the popup window as opaque when this colour is opaque. Keeping it transparent
    // leaves the area outside the rounded corners clear; the visible background comes from
    // drawPopupMenuBackground.
    setColour(juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
}

void DropDownMenuLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    g.setColour(popupBaseColour);
    g.fillRoundedRectangle(area, headerCornerRadius);
    g.setColour(colors.background);
    g.fillRoundedRectangle(area, headerCornerRadius);
    g.setColour(colors.border);
    g.drawRoundedRectangle(area, headerCornerRadius, borderThickness);
}

void DropDownMenuLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool isActive,
                                                bool isHighlighted, bool, bool, const juce::String& text, const juce::String&,
                                                const juce::Drawable*, const juce::Colour*)
{
    if (isHighlighted) {
        g.setColour(colors.selectionBackground);
        g.fillRect(area);
        g.setColour(juce::Colours::black);
    } else {
        g.setColour(colors.font);
    }
    g.setFont(font);
    // Must follow the setColour calls above, because setting a colour also resets the opacity.
    if (!isActive)
        g.setOpacity(inactiveItemOpacity);
    // An item 100 wide has its text from 6 to 94; one narrower than 12 gets a text width of 0.
    const juce::Rectangle<int> textArea(area.getX() + textInsetPixels, area.getY(),
                                        std::max(area.getWidth() - 2 * textInsetPixels, 0), std::max(area.getHeight(), 0));
    g.drawText(text, textArea, juce::Justification::centredLeft, true);
}

int DropDownMenuLookAndFeel::getMenuWindowFlags()
{
    // Clears just the shadow bit and leaves the other flags of the base look as they are.
    return LookAndFeel_V4::getMenuWindowFlags() & ~juce::ComponentPeer::windowHasDropShadow;
}

void DropDownMenuLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                                           juce::ComboBox& box)
{
    // The true includes child components: the label covers the whole box, so the pointer is often
    // over the label and not directly over the box.
    drawHeader(g, static_cast<float>(width), static_cast<float>(height),
               pointerStateFor(box, isButtonDown, box.isMouseOver(true)));
}

void DropDownMenuLookAndFeel::drawHeader(juce::Graphics& g, float width, float height, PointerState pointer)
{
    headerFontColorInUse = internal::forPointerState(pointer, colors.font, colors.hoverHeaderFont, colors.clickHeaderFont);
    const juce::Rectangle<float> area(0.0f, 0.0f, width, height);
    g.setColour(colors.background);
    g.fillRoundedRectangle(area, headerCornerRadius);
    g.setColour(internal::forPointerState(pointer, colors.border, colors.hoverHeaderBorder, colors.clickHeaderBorder));
    g.drawRoundedRectangle(area, headerCornerRadius, borderThickness);
    g.setColour(internal::forPointerState(pointer, colors.arrow, colors.hoverArrow, colors.clickArrow));
    g.fillPath(headerArrow(width, height));
}

juce::Path DropDownMenuLookAndFeel::headerArrow(float width, float height)
{
    // A flat triangle pointing down, 7 pixels from the right edge, its size following the height.
    const auto arrowHeight = 0.199f * height;
    // For a header 200 by 30 the arrow is 5.97 high and about 11.41 wide, so its top is at 12.015,
    // its left at about 181.59 and its tip at about (187.29, 17.985).
    const auto top = (height - arrowHeight) / 2.0f;
    const auto arrowWidth = 1.912f * arrowHeight;
    const auto left = width - arrowWidth - 7.0f;
    juce::Path arrow;
    arrow.addTriangle(left, top, left + arrowWidth, top, left + arrowWidth / 2.0f, top + arrowHeight);
    return arrow;
}

void DropDownMenuLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(box.getLocalBounds());
    // The side borders match textInsetPixels, but drawLabel insets by that constant and does not
    // read them, so a change to one needs the other.
    label.setBorderSize(juce::BorderSize<int>(1, 6, 1, 6));
    label.setFont(font);
}

juce::PopupMenu::Options DropDownMenuLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label)
{
    return LookAndFeel_V2::getOptionsForComboBoxPopupMenu(box, label)
        .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::downwards);
}

void DropDownMenuLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.setColour(headerFontColorInUse);
    g.setFont(font);
    // Limiting the inset to the label's width keeps the text width from going negative: a label 4
    // wide gets an inset of 4 and a width of 0.
    const auto inset = std::min(label.getWidth(), textInsetPixels);
    g.drawText(label.getText(), juce::Rectangle<int>(inset, 0, label.getWidth() - inset, label.getHeight()),
               juce::Justification::centredLeft, true);
}

DropDownMenu::DropDownMenu(const DropDownMenuParameterSet& set) : lookAndFeel(std::make_unique<DropDownMenuLookAndFeel>(set))
{
    setWantsKeyboardFocus(false);
    setLookAndFeel(lookAndFeel.get());
}

DropDownMenu::~DropDownMenu()
{
    // Clears the component's plain pointer before the look, a member, is destroyed ahead of the
    // base class.
    setLookAndFeel(nullptr);
}

void DropDownMenu::mouseEnter(const juce::MouseEvent&)
{
    // No hover flag is stored; the repaint asks JUCE afresh where the pointer is.
    repaint();
}

void DropDownMenu::mouseExit(const juce::MouseEvent&)
{
    repaint();
}

void DropDownMenu::setFontBodyHeight(float height)
{
    // Changing the height of the current font keeps its typeface. A repaint is enough for the
    // header because drawLabel uses the look's font and not the label's own.
    lookAndFeel->setFont(lookAndFeel->getFont().withHeight(height));
    repaint();
}

void DropDownMenu::setBorderThickness(float thickness)
{
    lookAndFeel->setBorderThickness(thickness);
    repaint();
}

void DropDownMenu::setColors(const DropDownMenuLookAndFeel::Colors& colors)
{
    // The kept header font colour is still the old one here; drawHeader replaces it in the coming
    // repaint, before the label is drawn.
    lookAndFeel->setColors(colors);
    repaint();
}

} // namespace voskar::voskUI
