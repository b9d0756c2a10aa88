/*
 * Holds a text with its font, colours and spacing, and lays the text out afresh in each paint, so
 * no layout is cached and a new width needs no extra work here. The two colour setters only store
 * their value, while the other setters also ask for a repaint.
 */
#include "uilib/widgets/MultilineText.h"

#include <utility>

namespace voskar::voskUI {

MultilineText::MultilineText(MultilineTextParameterSet set)
    : text(std::move(set.text)), textColor(set.textColor), backgroundColor(set.backgroundColor), font(set.font),
      fontBodyHeight(set.fontBodyHeight), spacing(set.spacing), textAlignment(std::move(set.textAlignment))
{
    setWantsKeyboardFocus(true);
}

std::unique_ptr<juce::AccessibilityHandler> MultilineText::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::staticText);
}

void MultilineText::setText(const juce::String& newText)
{
    text = newText.toStdString();
    repaint();
}

void MultilineText::setTextColor(juce::Colour colour)
{
    // No repaint is requested, so a caller that wants the colour shown immediately must repaint
    // the component.
    textColor = colour;
}

void MultilineText::setBackgroundColor(juce::Colour colour)
{
    backgroundColor = colour;
}

void MultilineText::setFontBodyHeight(float height)
{
    fontBodyHeight = height;
    repaint();
}

void MultilineText::setSpacing(float pixels)
{
    spacing = pixels;
    repaint();
}

void MultilineText::setFont(const juce::Font& newFont)
{
    font = newFont;
    repaint();
}

void MultilineText::setTextAlignment(const Justification& alignment)
{
    textAlignment = alignment;
    repaint();
}

void MultilineText::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColor);
    g.setColour(textColor);
    const auto height = internal::fontHeight(fontBodyHeight);
    // The height is applied to a copy, so the stored font's own height has no effect and setFont()
    // and setFontBodyHeight() work in either order.
    g.setFont(font.withHeight(height));
    // The vertical position is the first line's baseline, not its top; with 0 that line would sit
    // above the component.
    g.drawMultiLineText(juce::String(text), 0, internal::truncateToInt(height), getWidth(),
                        juce::Justification(textAlignment.flags), spacing);
}

} // namespace voskar::voskUI
