#pragma once

#include <memory>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// The text field's look: a rounded background in the editor's background colour and, when shown,
// a one-pixel outline that stays the same with or without keyboard focus.
class TextFieldLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    explicit TextFieldLookAndFeel(bool showOutline) : showOutline(showOutline) {}

    void setShowOutline(bool show) noexcept { showOutline = show; }
    bool getShowOutline() const noexcept { return showOutline; }

    void fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

private:
    bool showOutline;
};

// A single- or multi-line text entry whose background follows the pointer (normal, hover,
// pressed). A read-only field shows no caret and lets clicks through to what lies behind it.
class TextField final : public Widget<juce::TextEditor> {
public:
    TextField(const juce::String& name, juce::juce_wchar passwordCharacter, const TextFieldParameterSet& set);
    ~TextField() override;

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    // Shown while the field is empty, in the current text colour.
    void setHintText(const std::string& hint);
    // Replaces the text (UTF-8) and tells the listeners.
    using juce::TextEditor::setText;
    void setText(const std::string& newText);
    // The font at its own height, for all text and new text.
    void setFont(const juce::Font& font);
    // The current font at this height, for all text.
    void setFontBodyHeight(float height);
    void setTextAlignment(const Justification& alignment);
    void setIsReadOnly(bool readOnly);
    // Multi-line with word wrap when true.
    void setIsMultiLine(bool multiLine);
    void setShowOutline(bool show);
    void setColors(juce::Colour text, juce::Colour background, juce::Colour hoverBackground, juce::Colour clickBackground,
                   juce::Colour highlight, juce::Colour outline, juce::Colour caret);

protected:
    void enabledMouseDown(const juce::MouseEvent& event) override;

private:
    void applyColors();
    void showBackground(juce::Colour colour);

    std::unique_ptr<TextFieldLookAndFeel> lookAndFeel;
    juce::Colour textColor;
    juce::Colour backgroundColor;
    juce::Colour hoverStateBackgroundColor;
    juce::Colour clickStateBackgroundColor;
    juce::Colour highlightColor;
    juce::Colour outlineColor;
    juce::Colour caretColor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextField)
};

} // namespace voskar::voskUI
