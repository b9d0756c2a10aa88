/*
 * Draws and runs a button that moves between the states 0, 1 and 2 on mouse presses or through
 * setState. Both ways end in changeState, which stores the state, hands it to the look-and-feel
 * for the colours, repaints and then tells the listeners. The look keeps its own copy of the
 * state, so the two stay equal only as long as changes go through changeState. The appearance
 * setters write to the look and repaint.
 */
#include "uilib/widgets/TernaryButton.h"

namespace voskar::voskUI {
namespace {

// Text of a disabled button, drawn at the disabled opacity.
const juce::Colour disabledTextColour{palette::outlineGrey};
constexpr float disabledOpacity = 0.3f;

} // namespace

TernaryButtonLookAndFeel::TernaryButtonLookAndFeel(const TernaryButtonParameterSet& set)
    : font(set.font.withHeight(set.fontBodyHeight)), backgroundColor(set.backgroundColor), stateColors(set.stateColors),
      borderThickness(set.borderThickness), cornerSize(set.cornerSize)
{
}

void TernaryButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&, bool hovered,
                                                    bool pressed)
{
    // currentState indexes a table of three, so it has to stay within 0 to 2; setState and
    // enabledMouseDown pass on no other value.
    const auto& colours = stateColors[currentState];
    // pressed goes before hovered here, the reverse of this method's own parameters. Both are
    // bool, so a swap would still compile.
    g.setColour(internal::forPointerState(pointerStateFor(button, pressed, hovered), colours.borderColor,
                                          colours.hoverStateBorderColor, colours.clickStateBorderColor));
    if (!button.isEnabled())
        g.setOpacity(disabledOpacity);
    const auto width = static_cast<float>(button.getWidth());
    const auto height = static_cast<float>(button.getHeight());
    g.fillRoundedRectangle(0.0f, 0.0f, width, height, internal::cornerSize(cornerSize, width, height));

    // The face is drawn opaque (setting a colour ends the ring's opacity); what it leaves of the
    // first fill is the border ring.
    const auto inset = internal::borderInset(borderThickness, width, height);
    g.setColour(backgroundColor);
    // The inset comes off both sides: a width of 60 with an inset of 2 leaves a face of 56. The
    // lower bound keeps a tiny button from getting a negative size.
    const auto faceWidth = std::max(width - 2.0f * inset, 0.0f);
    const auto faceHeight = std::max(height - 2.0f * inset, 0.0f);
    g.fillRoundedRectangle(inset, inset, faceWidth, faceHeight, internal::cornerSize(cornerSize, faceWidth, faceHeight));
}

void TernaryButtonLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool hovered, bool pressed)
{
    const auto& colours = stateColors[currentState];
    if (button.isEnabled()) {
        g.setColour(internal::forPointerState(pointerStateFor(button, pressed, hovered), colours.textColor,
                                              colours.hoverStateTextColor, colours.clickStateTextColor));
    } else {
        g.setColour(disabledTextColour);
        // The opacity has to follow the colour, since setColour would replace it.
        g.setOpacity(disabledOpacity);
    }
    g.setFont(font);
    g.drawText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}

TernaryButton::TernaryButton(const juce::String& name, const TernaryButtonParameterSet& set)
    : Widget<juce::TextButton>(name), lookAndFeel(set)
{
    setLookAndFeel(&lookAndFeel);
    setButtonText(juce::String(set.buttonText));
}

TernaryButton::~TernaryButton()
{
    // The look is a member and is destroyed before the base component, so the component must let
    // go of it first.
    setLookAndFeel(nullptr);
}

void TernaryButton::setState(int newState)
{
    // Repeating the current state ends here as well, so listeners hear nothing.
    if (newState < 0 || newState > 2 || newState == state)
        return;
    changeState(newState);
}

void TernaryButton::enabledMouseDown(const juce::MouseEvent& event)
{
    const auto& mods = event.mods;
    // The right button is tested first and wins when both are down. From state 1 a right click
    // goes straight to 2, and a second one goes to 0. The new state always differs from the old
    // one, so changeState needs no check of its own.
    if (mods.isRightButtonDown() || (mods.isLeftButtonDown() && mods.isCtrlDown()))
        changeState(state == 2 ? 0 : 2);
    else if (mods.isLeftButtonDown())
        changeState(state == 1 ? 0 : 1);
}

void TernaryButton::changeState(int newState)
{
    state = newState;
    // State and look are updated before the listeners run, so a listener that calls
    // getTernaryState already sees the new value.
    lookAndFeel.setCurrentState(static_cast<std::uint64_t>(newState));
    repaint();
    internal::callInRegistrationOrder(*this, ternaryListeners,
                                      [newState](Listener& listener) { listener.ternaryStateChanged(newState); });
}

void TernaryButton::addListener(Listener* listener)
{
    if (listener == nullptr || ternaryListeners.contains(listener))
        return;
    // The base list delivers the plain button callbacks, the second list ternaryStateChanged.
    juce::Button::addListener(listener);
    ternaryListeners.add(listener);
}

void TernaryButton::removeListener(Listener* listener)
{
    // The listener has to leave both lists, or the one that still holds it would call it after its
    // deletion.
    juce::Button::removeListener(listener);
    ternaryListeners.remove(listener);
}

void TernaryButton::setBackgroundColor(juce::Colour colour)
{
    lookAndFeel.setBackgroundColor(colour);
    repaint();
}

void TernaryButton::setStateColors(const TernaryButtonLookAndFeel::StateColorTable& colours)
{
    lookAndFeel.setStateColors(colours);
    repaint();
}

void TernaryButton::setFont(const juce::Font& font)
{
    lookAndFeel.setFont(font.withHeight(lookAndFeel.getFont().getHeight()));
    repaint();
}

void TernaryButton::setFontBodyHeight(float height)
{
    lookAndFeel.setFont(lookAndFeel.getFont().withHeight(height));
    repaint();
}

void TernaryButton::setBorderThickness(float thickness)
{
    lookAndFeel.setBorderThickness(thickness);
    repaint();
}

void TernaryButton::setCornerSize(float size)
{
    lookAndFeel.setCornerSize(size);
    repaint();
}

} // namespace voskar::voskUI
