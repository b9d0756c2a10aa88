/*
 * Checks what the text editor adapter reports while a user types, commits or leaves the field, and
 * what its own setText and clear do. Field bundles a real juce::TextEditor, the adapter and two
 * listeners; keys go straight to the editor, and the message loop is run so that the posted
 * notifications reach the log before it is compared.
 */
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/adapters/TextEditor.h"
#include "tests/editor/adapters/Recorder.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

using test::TwoListeners;

// JUCE posts the editor's notifications; a user types slower than the loop runs, so each key is
// followed by a pump.
struct Field {
    Field() { editor.setBounds(0, 0, 100, 24); }

    void press(const juce::KeyPress& key)
    {
        editor.keyPressed(key);
        test::pumpMessages(20);
    }
    void type(const char* digits)
    {
        for (const auto* digit = digits; *digit != 0; ++digit)
            press(juce::KeyPress(*digit, juce::ModifierKeys(), static_cast<juce::juce_wchar>(*digit)));
    }

    // The order of these members matters: the adapter needs the editor, and the listeners register
    // with the adapter. Destruction runs the other way, so the listeners are removed while the
    // adapter still exists.
    juce::TextEditor editor;
    TextEditor adapter{editor};
    TwoListeners<TextEditor> listeners{adapter};
};

// Extends the pair's own helper to several events, grouped by event: {"x", "y"} gives a:x, b:x,
// a:y, b:y.
std::vector<std::string> both(const std::vector<std::string>& events)
{
    std::vector<std::string> log;
    for (const auto& event : events)
        for (const char* name : {"a:", "b:"})
            log.push_back(name + event);
    return log;
}

TEST(TextEditorAdapter, ReportsEachKeyAndACommitOnReturnAndAgainOnFocusLoss)
{
    Field field;
    field.type("7002");
    field.press(juce::KeyPress(juce::KeyPress::returnKey));
    // Escape must leave no entry, so the expected log ends with the commit from the return key.
    field.press(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_EQ(field.listeners.log, both({"change 7", "change 70", "change 700", "change 7002", "commit 7002"}));

    field.listeners.log.clear();
    // The text has not changed since the return key, yet losing focus commits it a second time.
    field.editor.focusLost(juce::Component::focusChangedByMouseClick);
    test::pumpMessages(20);
    EXPECT_EQ(field.listeners.log, both({"commit 7002"}));
    EXPECT_EQ(field.adapter.getText(), "7002");
}

TEST(TextEditorAdapter, SetTextReportsAChangeButNoCommit)
{
    Field field;
    field.adapter.setText("9000 \xc2\xb0");
    EXPECT_EQ(field.editor.getText(), juce::String(juce::CharPointer_UTF8("9000 \xc2\xb0")));
    EXPECT_EQ(field.adapter.getText(), "9000 \xc2\xb0");
    test::pumpMessages(20);
    // The whole text arrives as one change, not one per character.
    EXPECT_EQ(field.listeners.log, both({"change 9000 \xc2\xb0"}));
}

TEST(TextEditorAdapter, ClearRemovesTheTextAndItsUndoHistory)
{
    Field field;
    field.type("12");
    field.adapter.clear();
    EXPECT_EQ(field.adapter.getText(), "");
    // Were the typed "12" still in the undo history, undo would succeed and bring it back.
    EXPECT_FALSE(field.editor.undo());
    EXPECT_EQ(field.adapter.getText(), "");

    field.adapter.setEnabled(false);
    EXPECT_FALSE(field.editor.isEnabled());
}

} // namespace
} // namespace voskar::halvix
