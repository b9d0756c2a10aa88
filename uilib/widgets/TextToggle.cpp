/*
 * Draws on/off buttons that show one text while on and another while off. The drawing lives in
 * look-and-feel objects, which hold the texts, the font and, where they vary, the colours; a
 * button owns its look and JUCE calls the look's drawToggleButton when the button paints. A setter
 * on a button changes the look first and then repaints, because the look has no link back to the
 * button. The look is attached in the button's constructor and has to be detached in its
 * destructor, before the look itself goes away.
 */
#include "uilib/widgets/TextToggle.h"

#include <algorithm>

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI {
namespace internal {
namespace {

// The outlined toggle's tones: cyan while on, slate while off, each for normal, hover and down.
const ColorCollection outlineOnColours{juce::Colour{palette::cyan}, juce::Colour{0xff8cfffe}, juce::Colour{0xff00cccb}};
const ColorCollection outlineOffColours{juce::Colour{palette::slate}, juce::Colour{0xff686e77}, juce::Colour{0xff35383d}};

// Hands out a reference, so the collection has to outlive its use. The callers pass look members
// or the constants above, and choosing between two of those with a conditional makes no temporary.
const juce::Colour& pick(const ColorCollection& colours, PointerState state)
{
    return forPointerState(state, colours.normal, colours.hover, colours.down);
}

} // namespace

TextToggleLookAndFeelBase::TextToggleLookAndFeelBase(juce::String on, juce::String off, juce::Font textFont)
    : onText(std::move(on)), offText(std::move(off)), font(std::move(textFont))
{
}

// The set's strings are UTF-8, and fromUTF8 keeps characters outside ASCII intact where a plain
// char pointer would not. The set's font is taken at fontBodyHeight, whatever height it came with.
TextToggleLookAndFeel::TextToggleLookAndFeel(const TextToggleParameterSet& set)
    : TextToggleLookAndFeelBase(juce::String::fromUTF8(set.buttonOnText.c_str()), juce::String::fromUTF8(set.buttonOffText.c_str()),
                                set.font.withHeight(set.fontBodyHeight)),
      offStateFontColor(set.offStateFontColor), onStateFontColor(set.onStateFontColor), offBackground(set.offBackground),
      onBackground(set.onBackground), offBorder(set.offBorder), onBorder(set.onBorder),
      disabledBackgroundColor(set.disabledBackgroundColor), disabledBorderColor(set.disabledBorderColor)
{
}

// Picks along two axes: the toggle state chooses the on or off collection, then the pointer state
// chooses the tone within it. A disabled button leaves both out for its box and has a single
// background and border colour, so there the text alone tells on from off.
void TextToggleLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool hovered, bool pressed)
{
    const auto on = button.getToggleState();
    const auto enabled = button.isEnabled();
    const auto state = pointerStateFor(button, pressed, hovered);
    const auto bounds = button.getLocalBounds();

    g.setColour(enabled ? pick(on ? onBackground : offBackground, state) : disabledBackgroundColor);
    g.fillRect(bounds);
    g.setColour(enabled ? pick(on ? onBorder : offBorder, state) : disabledBorderColor);
    // Drawn after the fill because drawRect keeps its line inside the bounds and so paints over
    // the outermost pixels of the background.
    g.drawRect(bounds, borderThickness);

    const auto textColour = on ? onStateFontColor : offStateFontColor;
    // withBrightness sets the brightness instead of scaling it, so a disabled white text and a
    // disabled black one both come out as the same mid grey.
    g.setColour(enabled ? textColour : textColour.withBrightness(0.5f));
    g.setFont(getFont());
    // JUCE 7 reads a minimum scale of 0 as its default of 0.7.
    g.drawFittedText(textFor(button), bounds, juce::Justification::centred, 1, 0.0f);
}

// The outline is 3 pixels smaller than the button each way, which leaves room for the one-pixel
// stroke that straddles the path. A button of 100 by 31 gets a path of 97 by 28 with corner radius
// 28 / 4 = 7, running from x 1.3 to 98.3, so the stroke ends at 98.8. Below 3 pixels the size is
// held at zero and cannot turn negative.
void OutlineTextButtonLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool hovered, bool pressed)
{
    const auto x = static_cast<float>(button.getLocalBounds().getX());
    const auto y = static_cast<float>(button.getLocalBounds().getY());
    const auto width = std::max(static_cast<float>(button.getWidth()) - 3.0f, 0.0f);
    const auto height = std::max(static_cast<float>(button.getHeight()) - 3.0f, 0.0f);

    juce::Path outline;
    // The four flags are top left, top right, bottom left and bottom right, so the left corners
    // stay square.
    outline.addRoundedRectangle(x + 1.3f, y + 1.5f, width, height, height / 4.0f, height / 4.0f, false, true, false, true);
    g.setColour(pick(button.getToggleState() ? outlineOnColours : outlineOffColours, pointerStateFor(button, pressed, hovered)));
    g.strokePath(outline, juce::PathStrokeType(1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setFont(getFont());
    // A text too long for the outline is cut off with an ellipsis here, whereas drawFittedText in
    // the filled look squeezes it first.
    g.drawText(textFor(button), juce::Rectangle<float>(x + 1.5f, y + 1.5f, width, height).toNearestInt(),
               juce::Justification::centred, true);
}

// Loads both pictures once, so that painting has just to choose between them.
VisualizerToggleLookAndFeel::VisualizerToggleLookAndFeel(juce::String on, juce::String off, juce::Font textFont)
    : TextToggleLookAndFeelBase(std::move(on), std::move(off), std::move(textFont)),
      onDrawable(createEmbeddedDrawable("visualizerToggle_on_svg")), offDrawable(createEmbeddedDrawable("visualizerToggle_off_svg"))
{
    // These are defaults held by the look. findColour asks the button first, so a colour set on a
    // single button wins over them.
    setColour(juce::ToggleButton::tickColourId, juce::Colour{palette::dividerTeal});
    setColour(juce::ToggleButton::tickDisabledColourId, juce::Colour{palette::slate});
}

void VisualizerToggleLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto on = button.getToggleState();
    const auto colour = button.findColour(on ? juce::ToggleButton::tickColourId : juce::ToggleButton::tickDisabledColourId);
    const auto bounds = button.getLocalBounds().toFloat();

    g.setColour(colour);
    // The reference borrows the chosen pointer and leaves ownership with the look; a null one
    // skips the picture. stretchToFit fills the button both ways and does not keep the picture's
    // proportions.
    if (const auto& drawable = on ? onDrawable : offDrawable)
        drawable->drawWithin(g, bounds, juce::RectanglePlacement::stretchToFit, 1.0f);

    // The picture may have changed the colour.
    g.setColour(colour);
    g.setFont(getFont());
    // The text is centred in the area right of the first 26 percent, not in the whole button: at a
    // width of 200 the area starts at 52 and is 148 wide.
    g.drawText(textFor(button), juce::Rectangle<float>(0.26f * bounds.getWidth(), 0.0f, 0.74f * bounds.getWidth(), bounds.getHeight()),
               juce::Justification::centred, true);
}

// The look must not be null, since the setters use it without a check.
TextToggleBase::TextToggleBase(const juce::String& name, std::unique_ptr<TextToggleLookAndFeelBase> look)
    : Widget<juce::ToggleButton>(name), lookAndFeel(std::move(look))
{
    // The component does not take ownership, so the member has to keep the look alive for as long
    // as it is attached.
    setLookAndFeel(lookAndFeel.get());
}

TextToggleBase::~TextToggleBase()
{
    // Members are destroyed before the base class, so without this the component would still refer
    // to a look that is gone. JUCE asserts when a look is deleted while in use.
    setLookAndFeel(nullptr);
}

void TextToggleBase::setButtonOnText(const juce::String& text)
{
    lookAndFeel->setOnText(text);
    repaint();
}

void TextToggleBase::setButtonOffText(const juce::String& text)
{
    lookAndFeel->setOffText(text);
    repaint();
}

// Changes the size alone; typeface and style stay as the look was given them.
void TextToggleBase::setFontBodyHeight(float height)
{
    lookAndFeel->setFontBodyHeight(height);
    repaint();
}

} // namespace internal

namespace {

// Builds the look first and then moves it into the toggle. The toggle's constructor takes a
// unique_ptr to its own look type, so pairing a toggle with the wrong look fails to compile.
template <class Toggle, class LookAndFeel>
std::unique_ptr<Toggle> makeBasicToggle(const TextToggleParameterSetBasic& set)
{
    auto look = std::make_unique<LookAndFeel>(juce::String::fromUTF8(set.buttonOnText.c_str()),
                                              juce::String::fromUTF8(set.buttonOffText.c_str()),
                                              getHeeboMediumFont().withHeight(set.fontBodyHeight));
    return std::make_unique<Toggle>(juce::String(), std::move(look));
}

} // namespace

std::unique_ptr<internal::OutlinedTextToggle> makeOutlinedTextToggle(const TextToggleParameterSetBasic& set)
{
    return makeBasicToggle<internal::OutlinedTextToggle, internal::OutlineTextButtonLookAndFeel>(set);
}

std::unique_ptr<internal::VisualizerToggle> makeVisualizerToggle(const TextToggleParameterSetBasic& set)
{
    return makeBasicToggle<internal::VisualizerToggle, internal::VisualizerToggleLookAndFeel>(set);
}

// The look is a direct member here and not behind a pointer, because this class has one kind of
// look and sets its colours through the concrete type.
TextToggle::TextToggle(const TextToggleParameterSet& set) : Widget<juce::ToggleButton>(juce::String()), lookAndFeel(set)
{
    setLookAndFeel(&lookAndFeel);
}

TextToggle::~TextToggle()
{
    // Needed for the same reason as in TextToggleBase: the member look is destroyed before the
    // component base that refers to it.
    setLookAndFeel(nullptr);
}

void TextToggle::setButtonOnText(const juce::String& text)
{
    changeLook([&](auto& look) { look.setOnText(text); });
}

void TextToggle::setButtonOffText(const juce::String& text)
{
    changeLook([&](auto& look) { look.setOffText(text); });
}

void TextToggle::setFont(const juce::Font& font)
{
    // The new font is brought to the old height before it is stored: with 14 pixel text, passing a
    // 20 pixel font changes the typeface and leaves the text at 14. The size is changed through
    // setFontBodyHeight.
    changeLook([&](auto& look) { look.setFont(font.withHeight(look.getFont().getHeight())); });
}

void TextToggle::setFontBodyHeight(float height)
{
    changeLook([&](auto& look) { look.setFontBodyHeight(height); });
}

// This colour also decides the disabled text of the off state, which is derived from it at half
// brightness.
void TextToggle::setOffStateFontColor(juce::Colour colour)
{
    changeLook([&](auto& look) { look.setOffStateFontColor(colour); });
}

void TextToggle::setOnStateFontColor(juce::Colour colour)
{
    changeLook([&](auto& look) { look.setOnStateFontColor(colour); });
}

// Replaces the normal, hover and down tones together; to change one of them, pass the other two
// again.
void TextToggle::setOffBackground(const ColorCollection& colours)
{
    changeLook([&](auto& look) { look.setOffBackground(colours); });
}

void TextToggle::setOnBackground(const ColorCollection& colours)
{
    changeLook([&](auto& look) { look.setOnBackground(colours); });
}

void TextToggle::setOffBorder(const ColorCollection& colours)
{
    changeLook([&](auto& look) { look.setOffBorder(colours); });
}

void TextToggle::setOnBorder(const ColorCollection& colours)
{
    changeLook([&](auto& look) { look.setOnBorder(colours); });
}

// Shared by the on and off states, and seen just while the button is disabled.
void TextToggle::setDisabledBackgroundColor(juce::Colour colour)
{
    changeLook([&](auto& look) { look.setDisabledBackgroundColor(colour); });
}

void TextToggle::setDisabledBorderColor(juce::Colour colour)
{
    changeLook([&](auto& look) { look.setDisabledBorderColor(colour); });
}

} // namespace voskar::voskUI
