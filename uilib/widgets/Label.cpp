/*
 * Shows one of three stored colours as the label's text colour, switching on pointer and
 * enablement events. Each event handler runs the Widget version first and then sets the colour
 * through showTextColour, so the last event decides what is seen. The remaining setters pass text,
 * font and alignment on to juce::Label.
 */
#include "uilib/widgets/Label.h"

namespace voskar::voskUI {

Label::Label(const LabelParameterSet& set)
    : Widget({}, juce::String::fromUTF8(set.text.c_str())), textColor(set.textColor), hoverStateTextColor(set.hoverStateTextColor),
      clickStateTextColor(set.clickStateTextColor)
{
    setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);
    setColour(juce::Label::textColourId, textColor);
    // The separate body height replaces whatever height the given font carries.
    juce::Label::setFont(set.font.withHeight(set.fontBodyHeight));
    setJustificationType(juce::Justification(set.textAlignment.flags));
    setBufferedToImage(true);
}

void Label::mouseEnter(const juce::MouseEvent& event)
{
    Widget::mouseEnter(event);
    if (isEnabled())
        showTextColour(hoverStateTextColor);
}

void Label::mouseExit(const juce::MouseEvent& event)
{
    Widget::mouseExit(event);
    showTextColour(textColor);
}

void Label::enabledMouseDown(const juce::MouseEvent& event)
{
    Widget::enabledMouseDown(event);
    showTextColour(clickStateTextColor);
}

void Label::mouseUp(const juce::MouseEvent& event)
{
    Widget::mouseUp(event);
    // A label disabled during the press must not pick up the hover colour on release.
    showTextColour(isEnabled() ? hoverStateTextColor : textColor);
}

void Label::enablementChanged()
{
    Widget::enablementChanged();
    // Disabling under the pointer would otherwise leave the hover or click colour showing.
    if (!isEnabled())
        showTextColour(textColor);
}

void Label::setText(const std::string& text)
{
    juce::Label::setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
}

void Label::setTextColor(juce::Colour colour)
{
    textColor = colour;
    showTextColour(colour);
}

void Label::setFontBodyHeight(float height)
{
    juce::Label::setFont(getFont().withHeight(height));
}

void Label::setFont(const juce::Font& font)
{
    // Only the height of the current font survives: a 20-high font given to a label at 14 is shown
    // at 14.
    juce::Label::setFont(font.withHeight(getFont().getHeight()));
}

void Label::setTextAlignment(const Justification& alignment)
{
    setJustificationType(juce::Justification(alignment.flags));
}

void Label::showTextColour(juce::Colour colour)
{
    setColour(juce::Label::textColourId, colour);
}

} // namespace voskar::voskUI
