/*
 * Draws a captioned push button whose border, face and caption colours follow the pointer. The
 * button owns its look-and-feel, which holds the font, the colours and the border's shape. JUCE
 * calls the two draw methods during a repaint, so each setter changes the look and then asks for
 * one.
 */
#include "uilib/widgets/TextButton.h"

namespace voskar::voskUI {
namespace {

// A disabled button's face and caption, whatever its set says.
const juce::Colour disabledBackgroundColour{palette::slate};
const juce::Colour disabledTextColour{palette::outlineGrey};

} // namespace

TextButtonLookAndFeel::Colors TextButtonLookAndFeel::Colors::of(const TextButtonParameterSet& set)
{
    // The values are matched by position to the fields of Colors: caption, face, border, each as
    // normal, hover, click. They share one type, so a wrong order would compile and only show as
    // wrong colours.
    return {set.textColor,
            set.hoverStateTextColor,
            set.clickStateTextColor,
            set.backgroundColor,
            set.hoverStateBackgroundColor,
            set.clickStateBackgroundColor,
            set.borderColor,
            set.hoverStateBorderColor,
            set.clickStateBorderColor};
}

TextButtonLookAndFeel::TextButtonLookAndFeel(const TextButtonParameterSet& set)
    : font(set.font.withHeight(set.fontBodyHeight)), colors(Colors::of(set)), borderThickness(set.borderThickness),
      cornerSize(set.cornerSize)
{
}

void TextButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&, bool hovered,
                                                 bool pressed)
{
    // One pointer state serves border and face, so they change together. pressed is passed before
    // hovered, unlike in the parameter list.
    const auto state = pointerStateFor(button, pressed, hovered);
    const auto width = static_cast<float>(button.getWidth());
    const auto height = static_cast<float>(button.getHeight());

    // The border is what the face leaves of this first fill; it follows the pointer even while
    // the button is disabled.
    g.setColour(internal::forPointerState(state, colors.borderColor, colors.hoverStateBorderColor, colors.clickStateBorderColor));
    g.fillRoundedRectangle(0.0f, 0.0f, width, height, internal::cornerSize(cornerSize, width, height));

    // The fixed colour replaces all three face colours while the button is disabled.
    g.setColour(button.isEnabled() ? internal::forPointerState(state, colors.backgroundColor, colors.hoverStateBackgroundColor,
                                                               colors.clickStateBackgroundColor)
                                   : disabledBackgroundColour);
    const auto inset = internal::borderInset(borderThickness, width, height);
    // An inset of 3 turns a width of 80 into a face of 74; the bound at 0 covers a button smaller
    // than its border.
    const auto faceWidth = std::max(width - 2.0f * inset, 0.0f);
    const auto faceHeight = std::max(height - 2.0f * inset, 0.0f);
    // The face's corner is worked out from its own, smaller size rather than taken from the
    // border's.
    g.fillRoundedRectangle(inset, inset, faceWidth, faceHeight, internal::cornerSize(cornerSize, faceWidth, faceHeight));
}

void TextButtonLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool hovered, bool pressed)
{
    g.setColour(button.isEnabled() ? internal::forPointerState(pointerStateFor(button, pressed, hovered), colors.textColor,
                                                               colors.hoverStateTextColor, colors.clickStateTextColor)
                                   : disabledTextColour);
    g.setFont(font);
    // The caption is centred in the whole button, border included, and is shortened with an
    // ellipsis when it does not fit.
    g.drawText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}

TextButton::TextButton(const juce::String& name, const TextButtonParameterSet& set)
    : Widget<juce::TextButton>(name), lookAndFeel(std::make_unique<TextButtonLookAndFeel>(set))
{
    setLookAndFeel(lookAndFeel.get());
    // The caption is decoded as UTF-8, so characters beyond ASCII survive.
    setButtonText(juce::String::fromUTF8(set.buttonText.c_str()));
}

TextButton::~TextButton()
{
    // Members are destroyed before the base component, which would otherwise still refer to the
    // deleted look.
    setLookAndFeel(nullptr);
}

void TextButton::setColors(const TextButtonLookAndFeel::Colors& colors)
{
    lookAndFeel->setColors(colors);
    repaint();
}

void TextButton::setFont(const juce::Font& font)
{
    // Only typeface and style come from the new font: with a current height of 14, a font of
    // height 20 is stored at 14.
    lookAndFeel->setFont(font.withHeight(lookAndFeel->getFont().getHeight()));
    repaint();
}

void TextButton::setFontBodyHeight(float height)
{
    lookAndFeel->setFont(lookAndFeel->getFont().withHeight(height));
    repaint();
}

void TextButton::setBorderThickness(float thickness)
{
    lookAndFeel->setBorderThickness(thickness);
    repaint();
}

void TextButton::setCornerSize(float size)
{
    lookAndFeel->setCornerSize(size);
    repaint();
}

} // namespace voskar::voskUI
