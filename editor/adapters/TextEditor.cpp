/*
 * Passes text between UTF-8 strings and a JUCE editor, and turns the editor's notifications into
 * change and commit reports. The adapter is registered with the editor for its whole life, so the
 * editor must outlive it.
 */
#include "editor/adapters/TextEditor.h"

#include "uilib/layout/ComponentDescription.h"

namespace voskar::halvix {

TextEditor::TextEditor(juce::TextEditor& editor) : editor(editor)
{
    editor.addListener(this);
}

TextEditor::~TextEditor()
{
    editor.removeListener(this);
}

void TextEditor::setEnabled(bool enabled)
{
    editor.setEnabled(enabled);
}

std::string TextEditor::getText() const
{
    return editor.getText().toStdString();
}

void TextEditor::setText(const std::string& text)
{
    editor.setText(voskUI::fromUtf8(text), true);
}

void TextEditor::clear()
{
    editor.clear();
}

void TextEditor::addListener(core::ITextEditor::Listener* listener)
{
    listeners.add(listener);
}

void TextEditor::removeListener(core::ITextEditor::Listener* listener)
{
    listeners.remove(listener);
}

void TextEditor::textEditorTextChanged(juce::TextEditor&)
{
    // Read once, so that every listener gets the same text even if one of them changes the editor.
    const auto text = getText();
    listeners.call([&text](core::ITextEditor::Listener& listener) { listener.onTextChange(text); });
}

void TextEditor::textEditorReturnKeyPressed(juce::TextEditor&)
{
    commit();
}

void TextEditor::textEditorFocusLost(juce::TextEditor&)
{
    commit();
}

// Does not compare with the last commit, so Return followed by a loss of focus reports the same
// text twice.
void TextEditor::commit()
{
    const auto text = getText();
    listeners.call([&text](core::ITextEditor::Listener& listener) { listener.onTextCommit(text); });
}

} // namespace voskar::halvix
