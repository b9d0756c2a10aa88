/*
 * Runs a text entry whose background colour follows the pointer. The members keep the full colour
 * set, while the editor's own colour table holds what is shown now. The mouse handlers copy one of
 * the three backgrounds into that table through showBackground, and the look-and-feel reads it
 * back when it paints. applyColors writes the whole set at once, on construction and after
 * setColors.
 */
#include "uilib/widgets/TextField.h"

#include <algorithm>

namespace voskar::voskUI {
namespace {

// The field's inner rectangle, half a pixel in so that one-pixel lines sit on whole pixels.
juce::Rectangle<float> insetBounds(int width, int height)
{
    // A field of 100 by 20 gives a rectangle from 0.5 to 99.5 and from 0.5 to 19.5, so a one-pixel
    // line around it covers exactly the outermost pixels. The bound at 0 keeps an empty field from
    // getting a size of -1.
    return {0.5f, 0.5f, std::max(static_cast<float>(width) - 1.0f, 0.0f), std::max(static_cast<float>(height) - 1.0f, 0.0f)};
}

} // namespace

void TextFieldLookAndFeel::fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour(editor.findColour(juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle(insetBounds(width, height), 2.0f);
}

void TextFieldLookAndFeel::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (!showOutline)
        return;
    g.setColour(editor.findColour(juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle(insetBounds(width, height), 0.0f, 1.0f);
}

TextField::TextField(const juce::String& name, juce::juce_wchar passwordCharacter, const TextFieldParameterSet& set)
    : Widget(name, passwordCharacter), lookAndFeel(std::make_unique<TextFieldLookAndFeel>(set.showOutline)),
      textColor(set.textColor), backgroundColor(set.backgroundColor), hoverStateBackgroundColor(set.hoverStateBackgroundColor),
      clickStateBackgroundColor(set.clickStateBackgroundColor), highlightColor(set.highlightColor),
      outlineColor(set.outlineColor), caretColor(set.caretColor)
{
    setScrollbarsShown(false);
    setLookAndFeel(lookAndFeel.get());
    // The colours come before the hint, because setHintText reads the text colour that applyColors
    // stores in the editor.
    applyColors();
    // Setting the font before the text makes it the current font, which setText then uses.
    setFont(set.font.withHeight(set.fontBodyHeight));
    setHintText(set.hintText);
    setTextAlignment(set.textAlignment);
    setIsReadOnly(set.isReadOnly);
    setIsMultiLine(set.isMultiLine);
    setLineSpacing(set.lineSpacing);
    setText(set.text);
    setIndents(4, 0);
    setShowOutline(set.showOutline);
}

TextField::~TextField()
{
    // The look is deleted before the base editor, so the editor has to drop it first.
    setLookAndFeel(nullptr);
}

void TextField::showBackground(juce::Colour colour)
{
    // A read-only field takes no pointer, so it keeps its normal background.
    if (isReadOnly())
        return;
    // Only the shown colour changes; backgroundColor keeps the normal one for mouseExit to
    // restore.
    setColour(juce::TextEditor::backgroundColourId, colour);
    repaint();
}

void TextField::mouseEnter(const juce::MouseEvent& event)
{
    Widget::mouseEnter(event);
    showBackground(hoverStateBackgroundColor);
}

void TextField::mouseExit(const juce::MouseEvent& event)
{
    Widget::mouseExit(event);
    showBackground(backgroundColor);
}

void TextField::enabledMouseDown(const juce::MouseEvent& event)
{
    Widget::enabledMouseDown(event);
    showBackground(clickStateBackgroundColor);
}

void TextField::mouseUp(const juce::MouseEvent& event)
{
    Widget::mouseUp(event);
    // The release returns to the hover colour, not the normal one, which waits for mouseExit.
    showBackground(hoverStateBackgroundColor);
}

void TextField::setHintText(const std::string& hint)
{
    setTextToShowWhenEmpty(juce::String(hint), findColour(juce::TextEditor::textColourId));
}

void TextField::setText(const std::string& newText)
{
    // The second argument asks the editor to notify its listeners of the change.
    juce::TextEditor::setText(juce::String(newText), true);
}

void TextField::setFont(const juce::Font& font)
{
    applyFontToAllText(font);
}

void TextField::setFontBodyHeight(float height)
{
    // Typeface and style stay as they are; setFont, in contrast, also takes over the height of the
    // font it is given.
    applyFontToAllText(getFont().withHeight(height));
}

void TextField::setTextAlignment(const Justification& alignment)
{
    setJustification(juce::Justification(alignment.flags));
}

void TextField::setIsReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    setCaretVisible(!readOnly);
    // The second flag covers child components, so they let clicks through too.
    setInterceptsMouseClicks(!readOnly, !readOnly);
    // A read-only field is drawn from a cached image until its next repaint.
    setBufferedToImage(readOnly);
}

void TextField::setIsMultiLine(bool multiLine)
{
    setMultiLine(multiLine, true);
}

void TextField::setShowOutline(bool show)
{
    lookAndFeel->setShowOutline(show);
    repaint();
}

void TextField::setColors(juce::Colour text, juce::Colour background, juce::Colour hoverBackground, juce::Colour clickBackground,
                          juce::Colour highlight, juce::Colour outline, juce::Colour caret)
{
    textColor = text;
    backgroundColor = background;
    hoverStateBackgroundColor = hoverBackground;
    clickStateBackgroundColor = clickBackground;
    highlightColor = highlight;
    outlineColor = outline;
    caretColor = caret;
    applyColors();
}

void TextField::applyColors()
{
    // This recolours the existing text and also sets the colour for text added later.
    applyColourToAllText(textColor);
    setColour(juce::TextEditor::highlightColourId, highlightColor);
    // The normal background is shown even under the pointer, until the next mouse event picks
    // another.
    setColour(juce::TextEditor::backgroundColourId, backgroundColor);
    // Selected text is black whatever the set says, so the highlight colour has to be readable
    // behind black.
    setColour(juce::TextEditor::highlightedTextColourId, juce::Colours::black);
    setColour(juce::TextEditor::outlineColourId, outlineColor);
    setColour(juce::CaretComponent::caretColourId, caretColor);
    repaint();
}

} // namespace voskar::voskUI
