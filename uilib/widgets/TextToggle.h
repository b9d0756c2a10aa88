#pragma once

#include <memory>
#include <type_traits>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {
namespace internal {

// What every text toggle's look shares: the texts of the on and off states and the font.
class TextToggleLookAndFeelBase : public juce::LookAndFeel_V4 {
public:
    TextToggleLookAndFeelBase(juce::String onText, juce::String offText, juce::Font font);

    void setOnText(const juce::String& text) { onText = text; }
    void setOffText(const juce::String& text) { offText = text; }
    const juce::Font& getFont() const noexcept { return font; }
    void setFont(const juce::Font& newFont) { font = newFont; }
    void setFontBodyHeight(float height) { font = font.withHeight(height); }

protected:
    // The text of the button's toggle state.
    const juce::String& textFor(const juce::Button& button) const noexcept
    {
        return button.getToggleState() ? onText : offText;
    }

private:
    juce::String onText;
    juce::String offText;
    juce::Font font;
};

// A filled rectangle with a one-pixel border, its colours chosen by the toggle state and the
// pointer, and colours of its own while disabled.
class TextToggleLookAndFeel final : public TextToggleLookAndFeelBase {
public:
    explicit TextToggleLookAndFeel(const TextToggleParameterSet& set);

    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool hovered, bool pressed) override;

    void setOffStateFontColor(juce::Colour colour) { offStateFontColor = colour; }
    void setOnStateFontColor(juce::Colour colour) { onStateFontColor = colour; }
    void setOffBackground(const ColorCollection& colours) { offBackground = colours; }
    void setOnBackground(const ColorCollection& colours) { onBackground = colours; }
    void setOffBorder(const ColorCollection& colours) { offBorder = colours; }
    void setOnBorder(const ColorCollection& colours) { onBorder = colours; }
    void setDisabledBackgroundColor(juce::Colour colour) { disabledBackgroundColor = colour; }
    void setDisabledBorderColor(juce::Colour colour) { disabledBorderColor = colour; }

private:
    int borderThickness = 1;
    juce::Colour offStateFontColor;
    juce::Colour onStateFontColor;
    ColorCollection offBackground;
    ColorCollection onBackground;
    ColorCollection offBorder;
    ColorCollection onBorder;
    juce::Colour disabledBackgroundColor;
    juce::Colour disabledBorderColor;
};

// An outline with rounded right-hand corners and the text, in fixed cyan (on) or slate (off)
// tones that follow the pointer.
class OutlineTextButtonLookAndFeel final : public TextToggleLookAndFeelBase {
public:
    using TextToggleLookAndFeelBase::TextToggleLookAndFeelBase;

    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool hovered, bool pressed) override;
};

// A picture per toggle state, with the text in its right-hand three quarters in the button's tick
// colour (on) or tick-disabled colour (off).
class VisualizerToggleLookAndFeel final : public TextToggleLookAndFeelBase {
public:
    VisualizerToggleLookAndFeel(juce::String onText, juce::String offText, juce::Font font);

    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool hovered, bool pressed) override;

private:
    // Empty when the picture does not parse; the text is drawn all the same.
    std::unique_ptr<juce::Drawable> onDrawable;
    std::unique_ptr<juce::Drawable> offDrawable;
};

// A toggle that owns its text-toggle look, so that the texts and the height can be set on any
// such toggle whatever its look.
class TextToggleBase : public Widget<juce::ToggleButton> {
public:
    TextToggleBase(const juce::String& name, std::unique_ptr<TextToggleLookAndFeelBase> look);
    ~TextToggleBase() override;

    void setButtonOnText(const juce::String& text);
    void setButtonOffText(const juce::String& text);
    void setFontBodyHeight(float height);

private:
    std::unique_ptr<TextToggleLookAndFeelBase> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextToggleBase)
};

// A text toggle with the fixed look LookAndFeel.
template <class LookAndFeel, int>
class TextToggle final : public TextToggleBase {
    static_assert(std::is_base_of_v<TextToggleLookAndFeelBase, LookAndFeel>);

public:
    TextToggle(const juce::String& name, std::unique_ptr<LookAndFeel> look) : TextToggleBase(name, std::move(look)) {}
};

using OutlinedTextToggle = TextToggle<OutlineTextButtonLookAndFeel, 1>;
using VisualizerToggle = TextToggle<VisualizerToggleLookAndFeel, 1>;

} // namespace internal

// The fixed-look toggles of a basic set: its texts in the font table's Heebo Medium at the set's
// height.
std::unique_ptr<internal::OutlinedTextToggle> makeOutlinedTextToggle(const TextToggleParameterSetBasic& set);
std::unique_ptr<internal::VisualizerToggle> makeVisualizerToggle(const TextToggleParameterSetBasic& set);

// An on/off button showing one text when on and another when off, in the colours of its set.
class TextToggle final : public Widget<juce::ToggleButton> {
public:
    explicit TextToggle(const TextToggleParameterSet& set);
    ~TextToggle() override;

    void setButtonOnText(const juce::String& text);
    void setButtonOffText(const juce::String& text);
    // Keeps the current height.
    void setFont(const juce::Font& font);
    void setFontBodyHeight(float height);
    void setOffStateFontColor(juce::Colour colour);
    void setOnStateFontColor(juce::Colour colour);
    void setOffBackground(const ColorCollection& colours);
    void setOnBackground(const ColorCollection& colours);
    void setOffBorder(const ColorCollection& colours);
    void setOnBorder(const ColorCollection& colours);
    void setDisabledBackgroundColor(juce::Colour colour);
    void setDisabledBorderColor(juce::Colour colour);

private:
    // Changes the look and repaints.
    template <class Change>
    void changeLook(Change&& change)
    {
        change(lookAndFeel);
        repaint();
    }

    internal::TextToggleLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextToggle)
};

} // namespace voskar::voskUI
