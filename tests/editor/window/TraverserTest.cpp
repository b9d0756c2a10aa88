/*
 * Checks the keyboard focus traverser that a MainView creates, first on a small view with known
 * focus orders and then on the real page. The traverser collects components from anywhere below
 * the view and sorts them by explicit focus order; moving and choosing a default then pass over
 * entries that can't take the focus at that moment. The small view is rebuilt for each case, so
 * one case's change can't reach the next. The tests on the real page first prepare the processor,
 * open an editor and pump messages until the main view is enabled.
 */
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/window/MainView.h"
#include "tests/editor/overlays/PointerHarness.h"
#include "tests/editor/window/EditorRig.h"

namespace voskar::halvix {
namespace {

using test::EditorTest;

// A main view with five focusable buttons, orders 1 to 5, the last three inside a group as the
// channel strips keep theirs, and two components that stay out of the order.
struct FocusFixture {
    FocusFixture()
    {
        view.setBounds(0, 0, 200, 100);
        // JUCE components start out invisible, and the view has no window here. What counts as
        // showing in these tests is therefore the visible flag of a component and its parents.
        view.setVisible(true);
        group.setBounds(0, 50, 200, 50);
        group.setVisible(true);
        for (int i = 0; i < 5; ++i) {
            auto& button = buttons[static_cast<std::size_t>(i)];
            // The id repeats the initial focus order as text, so expected results can be written
            // as "1" to "5".
            button.setComponentID(juce::String(i + 1));
            button.setExplicitFocusOrder(i + 1);
            button.setBounds(i * 30, 0, 20, 20);
            (i < 2 ? view : group).addAndMakeVisible(button);
        }
        // Wants the focus but keeps JUCE's default order of 0, meaning none was set, so it must
        // not be collected.
        unordered.setWantsKeyboardFocus(true);
        view.addAndMakeVisible(unordered);
        // The opposite case: it has an order, but accessibility ignores it, which must keep it out
        // as well.
        ignored.setExplicitFocusOrder(6);
        ignored.setAccessible(false);
        view.addAndMakeVisible(ignored);
        view.addAndMakeVisible(group);
    }

    // Takes the order given at construction, 1 to 5, and turns it into an array index. It keeps
    // naming the same button after a test has changed that button's focus order.
    juce::Button& button(int order) { return buttons[static_cast<std::size_t>(order - 1)]; }

    // Members are destroyed in reverse, so the buttons go before the group and the group before
    // the view. Each JUCE component takes itself off its parent as it is destroyed, and that
    // parent must still exist.
    MainView view;
    juce::Component group;
    std::array<juce::TextButton, 5> buttons;
    juce::TextButton unordered;
    juce::TextButton ignored;
};

// Null becomes "none". The fixture's two stray buttons have no id and give an empty string, so
// landing on one matches no expected value.
std::string idOf(const juce::Component* component)
{
    return component == nullptr ? "none" : component->getComponentID().toStdString();
}

TEST(Traverser, MovesByFocusOrderOverComponentsThatAreEnabledAndShowing)
{
    struct Case {
        const char* name;
        std::function<void(FocusFixture&)> change;
        int from;
        bool forward;
        const char* expected;
    };
    // With the group hidden or disabled, 3, 4 and 5 all drop out: forward from 2 wraps to 1, and
    // backward from 1 wraps past them to 2. With the whole view disabled the starting button is
    // out too, so the result is null and not the start itself.
    const Case cases[] = {
        {"next", {}, 1, true, "2"},
        {"next into the group", {}, 2, true, "3"},
        {"last wraps to the first", {}, 5, true, "1"},
        {"previous of the first wraps to the last", {}, 1, false, "5"},
        {"previous", {}, 4, false, "3"},
        {"a disabled one is skipped forward", [](FocusFixture& f) { f.button(2).setEnabled(false); }, 1, true, "3"},
        {"a disabled one is skipped backward", [](FocusFixture& f) { f.button(2).setEnabled(false); }, 3, false, "1"},
        {"a hidden one is skipped", [](FocusFixture& f) { f.button(3).setVisible(false); }, 2, true, "4"},
        {"a hidden group is skipped", [](FocusFixture& f) { f.group.setVisible(false); }, 2, true, "1"},
        {"a hidden group is skipped backward", [](FocusFixture& f) { f.group.setVisible(false); }, 1, false, "2"},
        {"a disabled group is skipped", [](FocusFixture& f) { f.group.setEnabled(false); }, 2, true, "1"},
        {"nothing left", [](FocusFixture& f) { f.view.setEnabled(false); }, 1, true, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FocusFixture fixture;
        // Cases without a change hold an empty std::function, which would throw if called.
        if (c.change)
            c.change(fixture);
        const auto traverser = fixture.view.createKeyboardFocusTraverser();
        auto& from = fixture.button(c.from);
        const auto* moved = c.forward ? traverser->getNextComponent(&from) : traverser->getPreviousComponent(&from);
        EXPECT_EQ(idOf(moved), c.expected);
    }
}

TEST(Traverser, CollectsTheAccessibleOrderedComponentsSortedByOrder)
{
    FocusFixture fixture;
    // Orders out of child order, as the channel-strip presenter leaves them.
    fixture.button(1).setExplicitFocusOrder(4);
    // Buttons 1 and 4 have now swapped orders, so sorting by order gives the ids 4, 2, 3, 1, 5,
    // whereas child order would give 1 to 5.
    fixture.button(4).setExplicitFocusOrder(1);
    const auto traverser = fixture.view.createKeyboardFocusTraverser();
    std::vector<std::string> ids;
    for (const auto* component : traverser->getAllComponents(nullptr))
        ids.push_back(idOf(component));
    EXPECT_EQ(ids, (std::vector<std::string>{"4", "2", "3", "1", "5"}));

    // A child of a group that is itself ignored by accessibility stays out.
    fixture.group.setAccessible(false);
    // Only buttons 1 and 2, which sit directly on the view, are left; the three in the group go
    // with it although their own flags haven't changed.
    EXPECT_EQ(fixture.view.createKeyboardFocusTraverser()->getAllComponents(nullptr).size(), 2u);
}

TEST(Traverser, DefaultIsTheFirstComponentThatCanTakeTheFocusOrNone)
{
    struct Case {
        const char* name;
        std::function<void(FocusFixture&)> change;
        const char* expected;
    };
    // Besides being enabled and visible, the default must want the keyboard focus. With the view
    // disabled no button qualifies, and the answer is null, not a disabled button.
    const Case cases[] = {
        {"all enabled", {}, "1"},
        {"the first disabled", [](FocusFixture& f) { f.button(1).setEnabled(false); }, "2"},
        {"the first hidden", [](FocusFixture& f) { f.button(1).setVisible(false); }, "2"},
        {"the first takes no keyboard focus", [](FocusFixture& f) { f.button(1).setWantsKeyboardFocus(false); }, "2"},
        {"all disabled", [](FocusFixture& f) { f.view.setEnabled(false); }, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FocusFixture fixture;
        if (c.change)
            c.change(fixture);
        // The root is not looked at, whichever component asks.
        EXPECT_EQ(idOf(fixture.view.createKeyboardFocusTraverser()->getDefaultComponent(&fixture.group)), c.expected);
    }
    // With no entries at all, each query must return null instead of handing back the component it
    // was asked about.
    MainView empty;
    const auto traverser = empty.createKeyboardFocusTraverser();
    EXPECT_EQ(traverser->getDefaultComponent(&empty), nullptr);
    EXPECT_EQ(traverser->getNextComponent(&empty), nullptr);
    EXPECT_EQ(traverser->getPreviousComponent(&empty), nullptr);
}

TEST_F(EditorTest, TabWalksTheMainPageInTheLayoutsOrderPastDisabledStripsAndAHiddenView)
{
    prepare();
    const auto editor = openEditor();
    auto& root = editor->getMainComponent();
    ASSERT_TRUE(test::pumpUntil([&] { return root.getMainView().isEnabled(); }));
    // Any widget of the page finds the main view's traverser up its parents.
    const auto traverser = test::descendant(root, "ch1SoloTextToggle").createKeyboardFocusTraverser();
    std::vector<int> orders;
    for (const auto* component : traverser->getAllComponents(nullptr))
        orders.push_back(component->getExplicitFocusOrder());
    // Expects the orders 1 to 35 exactly, so a gap, a duplicate or a wrong sort fails. A widget
    // that joins or leaves the page's tab order changes this count.
    std::vector<int> expected(35);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(orders, expected);

    struct Case {
        const char* from;
        bool forward;
        const char* expected;
    };
    // With the stereo setup the strips of channels 3 to 12 are disabled.
    const Case cases[] = {
        {"setupDropDownMenu", true, "hpcProfileDropDownMenu"},
        {"cogButton", true, "setupDropDownMenu"},
        {"setupDropDownMenu", false, "cogButton"},
        {"ch2MuteTextToggle", true, "manualHeadtrackingKnob"},
        {"manualHeadtrackingKnob", false, "ch2MuteTextToggle"},
        {"manualHeadtrackingKnob", true, "headtrackingPortTextField"},
        {"hpcHighshelfKnob", true, "main_ambienceValueField"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.forward ? " Tab" : " Shift-Tab"));
        // Strip widgets and the ambience field lie deeper than the main view's direct children, so
        // the recursive lookup is needed here. The setup menu is the first entry, so its two cases
        // with the cog button check wrapping in both directions.
        auto& from = test::descendant(root, c.from);
        const auto* moved = c.forward ? traverser->getNextComponent(&from) : traverser->getPreviousComponent(&from);
        EXPECT_EQ(moved, &test::descendant(root, c.expected));
    }

    // The room view hides the schematic and with it the ambience field of order 6.
    auto& roomView = processor.getPersistentPropertySet().getRoomViewEnabled();
    roomView.set(true);
    // Lets the message loop run, so that a change of view that is posted and not made at once has
    // happened before the traverser is asked.
    test::pumpMessages(20);
    // This traverser was created before the view changed, so it has to judge visibility at each
    // call and not when it was made.
    EXPECT_EQ(traverser->getNextComponent(&test::descendant(root, "hpcHighshelfKnob")),
              &test::descendant(root, "masterGainKnob"));
    EXPECT_EQ(traverser->getPreviousComponent(&test::descendant(root, "masterGainKnob")),
              &test::descendant(root, "hpcHighshelfKnob"));
    // The preferences are shared by all processors of the program, so the room view is switched
    // off again.
    roomView.set(false);
}

// JUCE hands a focus grab on a widget that takes none to the traverser's default, and on to the
// default's own default when that one cannot take it either: a disabled default would recurse
// until the stack overflows.
TEST_F(EditorTest, AFocusGrabOnTheMainPageWithTheFirstEntryDisabledGoesToTheNextThatCanTakeIt)
{
    prepare();
    const auto editor = openEditor();
    auto& root = editor->getMainComponent();
    ASSERT_TRUE(test::pumpUntil([&] { return root.getMainView().isEnabled(); }));
    // A peer makes the page showing, which a grab needs.
    test::PointerHarness window(*editor);
    // Disabled only now, after the wait for the main view to be enabled, so the first entry is out
    // while the rest of the page works.
    test::widget(root, "setupDropDownMenu").setEnabled(false);
    auto& logo = test::widget(root, "ovraLogo");
    // If the logo took the focus itself, the grab would end there and the traverser's default
    // would never be asked.
    ASSERT_FALSE(logo.getWantsKeyboardFocus());

    logo.grabKeyboardFocus();
    EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), &test::widget(root, "hpcProfileDropDownMenu"));
}

} // namespace
} // namespace voskar::halvix
