#pragma once

#include <array>
#include <cstdint>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// Draws a ternary button: a rounded border ring around a filled face, and the text, in the
// colours of the button's state and of the pointer.
class TernaryButtonLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    // The text and border colours of the states 0, 1 and 2.
    using StateColorTable = std::array<TernaryButtonParameterSet::StateColors, 3>;

    explicit TernaryButtonLookAndFeel(const TernaryButtonParameterSet& set);

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour, bool hovered,
                              bool pressed) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool hovered, bool pressed) override;

    const juce::Font& getFont() const noexcept { return font; }
    void setFont(const juce::Font& newFont) { font = newFont; }
    void setBackgroundColor(juce::Colour colour) { backgroundColor = colour; }
    const StateColorTable& getStateColors() const noexcept { return stateColors; }
    void setStateColors(const StateColorTable& colours) { stateColors = colours; }
    // The state whose colours are drawn: 0, 1 or 2.
    void setCurrentState(std::uint64_t state) { currentState = state; }
    void setBorderThickness(float thickness) { borderThickness = thickness; }
    void setCornerSize(float size) { cornerSize = size; }

private:
    juce::Font font;
    juce::Colour backgroundColor;
    StateColorTable stateColors;
    std::uint64_t currentState = 0;
    float borderThickness;
    float cornerSize;
};

// A text button with three states. A left click sets state 1, a right click or a Ctrl+left click
// state 2, and the same click again returns to state 0.
class TernaryButton final : public Widget<juce::TextButton> {
public:
    // Hears the state the user or setState chose; also a juce::Button::Listener.
    class Listener : public juce::Button::Listener {
    public:
        virtual void ternaryStateChanged(int newState) = 0;
    };

    TernaryButton(const juce::String& name, const TernaryButtonParameterSet& set);
    ~TernaryButton() override;

    // Keeps juce::Button's setState (buttonNormal, buttonOver, buttonDown) callable: it would
    // otherwise be hidden, and an enumerator would convert to a ternary state.
    using juce::Button::setState;
    // Sets state 0, 1 or 2; other values change nothing. Notifies only on a change.
    void setState(int newState);
    // The ternary state; getState is juce::Button's pointer state.
    int getTernaryState() const noexcept { return state; }

    // Registers with the base button too; adding a listener twice or a null one does nothing.
    // Listeners are called in the order they were added.
    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    void setBackgroundColor(juce::Colour colour);
    void setStateColors(const TernaryButtonLookAndFeel::StateColorTable& colours);
    // Keeps the current height.
    void setFont(const juce::Font& font);
    void setFontBodyHeight(float height);
    void setBorderThickness(float thickness);
    void setCornerSize(float size);

private:
    void enabledMouseDown(const juce::MouseEvent& event) override;
    void changeState(int newState);

    int state = 0;
    TernaryButtonLookAndFeel lookAndFeel;
    juce::ListenerList<Listener> ternaryListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TernaryButton)
};

} // namespace voskar::voskUI
