/*
 * Carries events from the widgets to the core's listeners and commands from the core to the
 * widgets. An event enters through a library callback and goes out through the listener list with
 * the state it reports, while a command goes straight to the held button. The button must outlive
 * its adapter, because the destructor still unregisters from it.
 */
#include "editor/adapters/Buttons.h"

#include "uilib/layout/ComponentDescription.h"

namespace voskar::halvix {

void Button::buttonStateChanged(juce::Button*)
{
    // Read once, so that every listener gets the same state even if an earlier one changes the
    // button.
    const auto state = getState();
    listeners.call([state](core::IButton::Listener& listener) { listener.onStateChange(state); });
}

void TextButton::setButtonText(const std::string& text)
{
    button.setButtonText(voskUI::fromUtf8(text));
}

void TextButton::setEnabled(bool enabled)
{
    button.setEnabled(enabled);
}

ToggleButton::ToggleButton(juce::Button& button) : button(button)
{
    button.addListener(this);
}

ToggleButton::~ToggleButton()
{
    button.removeListener(this);
}

void ToggleButton::setToggleState(bool state)
{
    // A notification would run buttonClicked and report this state as a click.
    button.setToggleState(state, juce::dontSendNotification);
}

void ToggleButton::addListener(core::IToggleButton::Listener* listener)
{
    listeners.add(listener);
}

void ToggleButton::removeListener(core::IToggleButton::Listener* listener)
{
    listeners.remove(listener);
}

void ToggleButton::buttonClicked(juce::Button*)
{
    // JUCE flips a toggling button before it calls its click listeners, so this is already the new
    // state.
    const auto state = button.getToggleState();
    listeners.call([state](core::IToggleButton::Listener& listener) { listener.onToggleStateChange(state); });
}

TernaryButton::TernaryButton(voskUI::TernaryButton& button) : button(button)
{
    button.addListener(this);
}

TernaryButton::~TernaryButton()
{
    button.removeListener(this);
}

void TernaryButton::setEnabled(bool enabled)
{
    button.setEnabled(enabled);
    // JUCE still gives the mouse to a disabled component, so interception is switched as well, for
    // the button and its children.
    button.setInterceptsMouseClicks(enabled, enabled);
}

void TernaryButton::addListener(core::ITernaryButton::Listener* listener)
{
    listeners.add(listener);
}

void TernaryButton::removeListener(core::ITernaryButton::Listener* listener)
{
    listeners.remove(listener);
}

void TernaryButton::setState(int state)
{
    // Covers the callbacks that arrive before setState returns; the former value comes back on
    // every exit.
    const juce::ScopedValueSetter<bool> own(settingState, true);
    button.setState(state);
}

void TernaryButton::ternaryStateChanged(int newState)
{
    if (settingState)
        return;
    listeners.call([newState](core::ITernaryButton::Listener& listener) { listener.onTernaryStateChange(newState); });
}

} // namespace voskar::halvix
