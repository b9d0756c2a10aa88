#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ControlInterfaces.h"
#include "plugin/ListenerList.h"
#include "uilib/widgets/TernaryButton.h"

// Adapters of buttons. Each registers with its button when it is built and unregisters when it is
// destroyed; its listeners are called in the order they were added.
namespace voskar::halvix {

namespace internal {

// What Button and TextButton share: clicks, the visual state as 0 normal, 1 mouse over,
// 2 pressed, and the list of IButton listeners.
template <class Interface>
class ButtonAdapter : public Interface, public juce::Button::Listener {
public:
    explicit ButtonAdapter(juce::Button& button) : button(button) { button.addListener(this); }
    ~ButtonAdapter() override { button.removeListener(this); }
    ButtonAdapter(const ButtonAdapter&) = delete;
    ButtonAdapter& operator=(const ButtonAdapter&) = delete;

    void addListener(core::IButton::Listener* listener) override { listeners.add(listener); }
    void removeListener(core::IButton::Listener* listener) override { listeners.remove(listener); }
    int getState() const override { return static_cast<int>(button.getState()); }
    // JUCE stores, draws and reports a different state at once; values other than 0, 1 and 2
    // change nothing.
    void setState(int state) override
    {
        if (state >= juce::Button::buttonNormal && state <= juce::Button::buttonDown)
            button.setState(static_cast<juce::Button::ButtonState>(state));
    }

    void buttonClicked(juce::Button*) override
    {
        listeners.call([](core::IButton::Listener& listener) { listener.onClick(); });
    }

protected:
    juce::Button& button;
    ListenerList<core::IButton::Listener> listeners;
};

} // namespace internal

// Reports clicks and every change of the visual state, by the mouse or by setState.
class Button final : public internal::ButtonAdapter<core::IButton> {
public:
    using ButtonAdapter::ButtonAdapter;
    void buttonStateChanged(juce::Button*) override;
};

// Reports clicks only.
class TextButton final : public internal::ButtonAdapter<core::ITextButton> {
public:
    using ButtonAdapter::ButtonAdapter;
    void setButtonText(const std::string& text) override;
    void setEnabled(bool enabled) override;
};

// Reports the toggle state after each click; setToggleState tells no one.
class ToggleButton final : public core::IToggleButton, public juce::Button::Listener {
public:
    explicit ToggleButton(juce::Button& button);
    ~ToggleButton() override;
    ToggleButton(const ToggleButton&) = delete;
    ToggleButton& operator=(const ToggleButton&) = delete;

    void setToggleState(bool state) override;
    void addListener(core::IToggleButton::Listener* listener) override;
    void removeListener(core::IToggleButton::Listener* listener) override;

    void buttonClicked(juce::Button*) override;

private:
    juce::Button& button;
    ListenerList<core::IToggleButton::Listener> listeners;
};

// Reports the states the user chooses. The library button also tells its listeners about the
// states set through setState; those are the presenter's own and are not reported back, or the
// presenter would write every state it shows to the host as an edit.
class TernaryButton final : public core::ITernaryButton, public voskUI::TernaryButton::Listener {
public:
    explicit TernaryButton(voskUI::TernaryButton& button);
    ~TernaryButton() override;
    TernaryButton(const TernaryButton&) = delete;
    TernaryButton& operator=(const TernaryButton&) = delete;

    // A disabled button also lets clicks through to the component behind it.
    void setEnabled(bool enabled) override;
    void addListener(core::ITernaryButton::Listener* listener) override;
    void removeListener(core::ITernaryButton::Listener* listener) override;
    void setState(int state) override;

    void ternaryStateChanged(int newState) override;
    // Clicks and pointer states are the ternary state's business only.
    void buttonClicked(juce::Button*) override {}

private:
    voskUI::TernaryButton& button;
    ListenerList<core::ITernaryButton::Listener> listeners;
    bool settingState = false;
};

} // namespace voskar::halvix
