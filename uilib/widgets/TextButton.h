#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// Draws a push button: a rounded border, a face inset by the border's whole pixels and the caption,
// in the colours of the pointer; a disabled button has a fixed face and caption.
class TextButtonLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    // The caption, face and border colours for normal, hover and click.
    struct Colors {
        juce::Colour textColor;
        juce::Colour hoverStateTextColor;
        juce::Colour clickStateTextColor;
        juce::Colour backgroundColor;
        juce::Colour hoverStateBackgroundColor;
        juce::Colour clickStateBackgroundColor;
        juce::Colour borderColor;
        juce::Colour hoverStateBorderColor;
        juce::Colour clickStateBorderColor;

        static Colors of(const TextButtonParameterSet& set);
    };

    explicit TextButtonLookAndFeel(const TextButtonParameterSet& set);

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour, bool hovered,
                              bool pressed) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool hovered, bool pressed) override;

    const juce::Font& getFont() const noexcept { return font; }
    void setFont(const juce::Font& newFont) { font = newFont; }
    void setColors(const Colors& newColors) { colors = newColors; }
    void setBorderThickness(float thickness) { borderThickness = thickness; }
    void setCornerSize(float size) { cornerSize = size; }

private:
    juce::Font font;
    Colors colors;
    float borderThickness;
    float cornerSize;
};

// A push button with a caption.
class TextButton final : public Widget<juce::TextButton> {
public:
    TextButton(const juce::String& name, const TextButtonParameterSet& set);
    ~TextButton() override;

    void setColors(const TextButtonLookAndFeel::Colors& colors);
    // Keeps the current height.
    void setFont(const juce::Font& font);
    void setFontBodyHeight(float height);
    void setBorderThickness(float thickness);
    void setCornerSize(float size);

private:
    std::unique_ptr<TextButtonLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextButton)
};

} // namespace voskar::voskUI
