#include <string>

#include <gtest/gtest.h>

#include "editor/overlays/SettingsOverlayComponent.h"
#include "tests/editor/overlays/PointerHarness.h"
#include "tests/editor/window/EditorRig.h"

namespace voskar::halvix {
namespace {

std::string focusedId()
{
    const auto* component = juce::Component::getCurrentlyFocusedComponent();
    return component == nullptr ? "nothing" : component->getComponentID().toStdString();
}

class SettingsFocus : public test::EditorTest {};

// The main view, which held the focus, is disabled as the page opens; the focus then goes to the
// page's first entry, so that a keyboard alone can use the page and close it again.
TEST_F(SettingsFocus, ThePageOpenedFromTheKeyboardTakesTheFocusEachTime)
{
    prepare();
    const auto editor = openEditor();
    test::PointerHarness window(*editor);
    auto& root = editor->getMainComponent();
    ASSERT_TRUE(test::pumpUntil([&] { return root.getMainView().isEnabled(); }));
    auto& cog = dynamic_cast<juce::Button&>(test::widget(root, "cogButton"));

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "opening " << round);
        cog.grabKeyboardFocus();
        ASSERT_EQ(focusedId(), "cogButton");
        window.type(juce::KeyPress(juce::KeyPress::returnKey));
        ASSERT_TRUE(test::pumpUntil([&] { return !root.getMainView().isEnabled(); }));
        EXPECT_EQ(focusedId(), "itdValueField");
        // Shift-Tab from the first entry reaches the cross, and Return on it closes the page.
        window.type(juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
        EXPECT_EQ(focusedId(), "crossButton");
        window.type(juce::KeyPress(juce::KeyPress::returnKey));
        EXPECT_TRUE(test::pumpUntil([&] { return root.getMainView().isEnabled(); }));
    }
}

} // namespace
} // namespace voskar::halvix
