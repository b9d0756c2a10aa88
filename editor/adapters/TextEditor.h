#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ControlInterfaces.h"
#include "plugin/ListenerList.h"

namespace voskar::halvix {

// Reports each text change, and a commit on Return and on every loss of the keyboard focus, each
// with the whole text. JUCE posts these notifications: they arrive from the message loop.
class TextEditor final : public core::ITextEditor, public juce::TextEditor::Listener {
public:
    explicit TextEditor(juce::TextEditor& editor);
    ~TextEditor() override;
    TextEditor(const TextEditor&) = delete;
    TextEditor& operator=(const TextEditor&) = delete;

    void setEnabled(bool enabled) override;
    std::string getText() const override;
    // With the editor's own change notification, so a text change is reported; no commit.
    void setText(const std::string& text) override;
    void clear() override;
    void addListener(core::ITextEditor::Listener* listener) override;
    void removeListener(core::ITextEditor::Listener* listener) override;

    void textEditorTextChanged(juce::TextEditor&) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;

private:
    void commit();

    juce::TextEditor& editor;
    ListenerList<core::ITextEditor::Listener> listeners;
};

} // namespace voskar::halvix
