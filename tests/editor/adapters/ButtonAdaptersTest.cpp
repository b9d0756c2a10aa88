/*
 * Tests the adapters that put the editor's button interfaces on top of JUCE buttons: which events
 * reach the registered listeners, in what order, and which stay silent. Two listeners share one
 * log, so a single comparison covers both content and registration order. Triggered clicks arrive
 * asynchronously, so the tests pump the message loop before they judge the log, above all when
 * they expect it to stay empty. Changes made through the adapter are reported by the plain button
 * alone, while the toggle and ternary adapters report only what the user does.
 */
#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/adapters/Buttons.h"
#include "tests/editor/adapters/Recorder.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

using test::TwoListeners;

// JUCE delivers a triggered click from the message loop, and flashes the button down with it.
void clickAndWait(juce::Button& button, const std::vector<std::string>& log)
{
    // log refers to the listeners' live log, so growth beyond this size means that the click, or
    // the state change that comes with it, has been reported.
    const auto before = log.size();
    button.triggerClick();
    EXPECT_TRUE(test::pumpUntil([&] { return log.size() > before; }));
}

// The log without the state changes.
std::vector<std::string> clicksIn(const std::vector<std::string>& log)
{
    // Entries look like "a:state 2" or "b:click", and the suffix alone decides. The flash of a
    // click adds state entries whose number a test should not depend on.
    std::vector<std::string> clicks;
    std::copy_if(log.begin(), log.end(), std::back_inserter(clicks),
                 [](const std::string& entry) { return entry.ends_with(":click"); });
    return clicks;
}

TEST(ButtonAdapter, ReportsClicksAndEveryStateChangeInRegistrationOrder)
{
    juce::TextButton button;
    Button adapter(button);
    TwoListeners listeners(adapter);

    adapter.setState(1);
    EXPECT_EQ(button.getState(), juce::Button::buttonOver);
    EXPECT_EQ(adapter.getState(), 1);
    // The button starts in state 0, so moving to 1 is a change and both listeners hear of it.
    EXPECT_EQ(listeners.log, listeners.both("state 1"));

    struct Case {
        int state;
        bool reported;
    };
    // Run in order, each case starting from the state the last one left: 1 is already set, 2 and 0
    // are changes, the second 0 is not, and 3 and -1 are out of range and ignored.
    const Case cases[] = {{1, false}, {2, true}, {0, true}, {0, false}, {3, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "setState " << c.state);
        listeners.log.clear();
        // Read before the call, since an ignored value must leave this state as it was.
        const auto before = adapter.getState();
        adapter.setState(c.state);
        EXPECT_EQ(listeners.log, c.reported ? listeners.both("state " + std::to_string(c.state))
                                            : std::vector<std::string>{});
        EXPECT_EQ(adapter.getState(), c.reported ? c.state : before);
    }

    listeners.log.clear();
    clickAndWait(button, listeners.log);
    EXPECT_EQ(clicksIn(listeners.log), listeners.both("click"));
    // The button goes down before the click is delivered, so the first entry is the pressed state,
    // reported to the listener registered first.
    EXPECT_EQ(listeners.log.front(), "a:state 2");
}

TEST(TextButtonAdapter, ReportsClicksButNoStateChanges)
{
    juce::TextButton button;
    TextButton adapter(button);
    TwoListeners listeners(adapter);

    adapter.setState(2);
    EXPECT_EQ(adapter.getState(), 2);
    EXPECT_TRUE(listeners.log.empty());
    // Back to normal first, so that the click starts from an unpressed button.
    adapter.setState(0);

    clickAndWait(button, listeners.log);
    EXPECT_EQ(listeners.log, listeners.both("click"));

    adapter.setButtonText("Reset \xc2\xb1");
    // The adapter must read the bytes as UTF-8. Taken one byte per character, the last two would
    // become two characters and the strings would differ.
    EXPECT_EQ(button.getButtonText(), juce::String(juce::CharPointer_UTF8("Reset \xc2\xb1")));
    adapter.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
}

TEST(ToggleButtonAdapter, ReportsTheUsersClicksOnlyWithTheNewState)
{
    juce::ToggleButton button;
    ToggleButton adapter(button);
    TwoListeners listeners(adapter);

    adapter.setToggleState(true);
    // Gives a notification sent through the message loop time to arrive before the log is checked
    // for silence.
    test::pumpMessages(20);
    EXPECT_TRUE(button.getToggleState());
    EXPECT_TRUE(listeners.log.empty());

    clickAndWait(button, listeners.log);
    // The button was on, so the click turns it off, and the listeners receive the state after the
    // flip.
    EXPECT_FALSE(button.getToggleState());
    EXPECT_EQ(listeners.log, listeners.both("toggle off"));

    listeners.log.clear();
    // Pressing changes the pointer state but not the toggle state, so nothing is reported.
    button.setState(juce::Button::buttonDown);
    EXPECT_TRUE(listeners.log.empty());
    button.setState(juce::Button::buttonNormal);
}

// Builds a single press at the component's centre with the given modifiers, which tell a left from
// a right button. It can be passed straight to mouseDown without a real pointer.
juce::MouseEvent mouseDownOn(juce::Component& component, juce::ModifierKeys mods)
{
    const auto position = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &component, &component, now, position, now, 1, false);
}

TEST(TernaryButtonAdapter, ReportsTheUsersStatesButNotItsOwn)
{
    voskUI::TernaryButton button("speaker", voskUI::TernaryButtonParameterSet{});
    button.setBounds(0, 0, 40, 20);
    TernaryButton adapter(button);
    TwoListeners listeners(adapter);

    // Includes 2 twice, to cover setting the current state again, and ends on 1, the state from
    // which the clicks below start.
    for (const int state : {2, 2, 0, 1}) {
        SCOPED_TRACE(state);
        adapter.setState(state);
        EXPECT_EQ(button.getTernaryState(), state);
    }
    EXPECT_TRUE(listeners.log.empty());

    struct Case {
        juce::ModifierKeys mods;
        const char* expected;
    };
    // The state carries over from click to click: left takes 1 to 0, right takes 0 to 2, and left
    // takes 2 to 1. Reordering the cases would change what each one expects.
    const Case clicks[] = {
        {juce::ModifierKeys::leftButtonModifier, "ternary 0"},
        {juce::ModifierKeys::rightButtonModifier, "ternary 2"},
        {juce::ModifierKeys::leftButtonModifier, "ternary 1"},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.expected);
        listeners.log.clear();
        // Calling the handler directly reports at once, so there is no need to pump messages here.
        button.mouseDown(mouseDownOn(button, click.mods));
        EXPECT_EQ(listeners.log, listeners.both(click.expected));
    }

    // The base button's clicks and pointer states are not the ternary state.
    listeners.log.clear();
    button.setState(juce::Button::buttonOver);
    button.triggerClick();
    test::pumpMessages(30);
    EXPECT_TRUE(listeners.log.empty());
}

TEST(TernaryButtonAdapter, ADisabledButtonLetsClicksThroughToTheComponentBehind)
{
    juce::Component behind;
    behind.setBounds(0, 0, 100, 100);
    behind.setVisible(true);
    voskUI::TernaryButton button("speaker", voskUI::TernaryButtonParameterSet{});
    behind.addAndMakeVisible(button);
    button.setBounds(10, 10, 40, 20);
    TernaryButton adapter(button);
    // In the parent's coordinates, inside the button's area from (10, 10) to (50, 30), so the hit
    // test reaches the button whenever it accepts clicks.
    const juce::Point<int> onButton{20, 15};

    EXPECT_EQ(behind.getComponentAt(onButton), &button);
    // A disabled JUCE component normally still takes the hit, so the adapter must also change how
    // the button intercepts clicks, and restore that when enabled again.
    adapter.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(behind.getComponentAt(onButton), &behind);
    adapter.setEnabled(true);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(behind.getComponentAt(onButton), &button);
}

TEST(ButtonAdapters, UnregisterFromTheButtonWhenDestroyed)
{
    juce::ToggleButton button;
    std::vector<std::string> log;
    // Declared outside the inner scope so that it outlives the adapter, and a late report would
    // reach a valid listener and show in the log.
    test::Recorder recorder("a", log);
    {
        ToggleButton adapter(button);
        adapter.addListener(&recorder);
    }
    // The click still toggles the button, which proves it was delivered. The empty log then shows
    // that the destroyed adapter was no longer called.
    button.triggerClick();
    test::pumpMessages(30);
    EXPECT_TRUE(button.getToggleState());
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace voskar::halvix
