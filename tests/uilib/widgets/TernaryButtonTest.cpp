/*
 * Drives a button with the states 0, 1 and 2 through mouse presses and direct calls. The first
 * group checks the resulting state and the notifications that recording listeners append to a log;
 * where listeners share one, its order is the order of the calls. The second group renders a
 * button with distinct colours for border and face and probes pixels on both sides of the ring.
 * Listeners are taken off the button before they go out of scope.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/TernaryButton.h"

namespace voskar::voskUI {
namespace {

using test::mouseEvent;

// Records every ternary notification, tagged with the listener's name.
class RecordingListener : public TernaryButton::Listener {
public:
    // The log is held by reference and has to outlive the recorder. Entries join name and state:
    // listener a hearing state 2 writes "a2".
    RecordingListener(std::string listenerName, std::vector<std::string>& sink) : name(std::move(listenerName)), log(sink) {}

    // Clicks leave no entry, so the log holds ternary changes alone.
    void buttonClicked(juce::Button*) override {}
    void ternaryStateChanged(int newState) override { log.push_back(name + std::to_string(newState)); }

private:
    std::string name;
    std::vector<std::string>& log;
};

struct TernaryButtonTest : ::testing::Test {
    TernaryButtonTest() { button.setSize(60, 24); }

    TernaryButton button{"", TernaryButtonParameterSet{}};
    // Declared before the listener that refers to it: members are destroyed in reverse order, so
    // the log goes last.
    std::vector<std::string> log;
    RecordingListener listener{"a", log};
};

TEST_F(TernaryButtonTest, PressesMoveBetweenTheThreeStates)
{
    struct Case {
        int from;
        juce::ModifierKeys mods;
        const char* press;
        int expected;
    };
    // Left toggles between 0 and 1 and takes 2 to 1. Right, and left with ctrl, toggle between 0
    // and 2 and take 1 to 2. The middle button changes nothing.
    const Case cases[] = {
        {0, test::leftButton, "left", 1},          {1, test::leftButton, "left", 0},
        {2, test::leftButton, "left", 1},          {0, test::rightButton, "right", 2},
        {1, test::rightButton, "right", 2},        {2, test::rightButton, "right", 0},
        {0, test::ctrlLeftButton, "ctrl+left", 2}, {1, test::ctrlLeftButton, "ctrl+left", 2},
        {2, test::ctrlLeftButton, "ctrl+left", 0}, {0, test::middleButton, "middle", 0},
        {1, test::middleButton, "middle", 1},      {2, test::middleButton, "middle", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.press) + " from " + std::to_string(c.from));
        TernaryButton pressed("", TernaryButtonParameterSet{});
        pressed.setState(c.from);
        std::vector<std::string> heard;
        RecordingListener recorder("x", heard);
        // Registered after the starting state is set, so the log holds the effect of the press
        // alone.
        pressed.addListener(&recorder);

        // No release follows, so the state has to change on the press itself.
        pressed.mouseDown(mouseEvent(pressed, c.mods));

        EXPECT_EQ(pressed.getTernaryState(), c.expected);
        // A press that leaves the state as it was, such as middle from 1, must not notify; a
        // change gives exactly one entry.
        const auto expectedLog =
            c.expected == c.from ? std::vector<std::string>{} : std::vector<std::string>{"x" + std::to_string(c.expected)};
        EXPECT_EQ(heard, expectedLog);
        pressed.removeListener(&recorder);
    }
}

TEST_F(TernaryButtonTest, DisabledButtonIgnoresPresses)
{
    button.addListener(&listener);
    button.setEnabled(false);
    for (const auto& mods : {test::leftButton, test::rightButton, test::ctrlLeftButton}) {
        button.mouseDown(mouseEvent(button, mods));
        // juce::Button declares mouseUp protected, while juce::Component has it public. The cast
        // gains access, and virtual dispatch still reaches the button's own handler.
        static_cast<juce::Component&>(button).mouseUp(mouseEvent(button, mods));
    }
    EXPECT_EQ(button.getTernaryState(), 0);
    EXPECT_TRUE(log.empty());
    button.removeListener(&listener);
}

TEST_F(TernaryButtonTest, SetStateNotifiesOnlyRealChanges)
{
    button.addListener(&listener);
    button.setState(0);
    button.setState(2);
    button.setState(2);
    // Values outside 0 to 2 are ignored, not clamped: clamping -1 to 0 would have added "a0" to
    // the log.
    button.setState(-1);
    button.setState(3);
    EXPECT_EQ(button.getTernaryState(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
    button.removeListener(&listener);
}

TEST_F(TernaryButtonTest, ButtonStateEnumeratorsReachTheJuceButtonNotTheTernaryState)
{
    // ButtonState is an unscoped enum that converts to int, and buttonDown has the value 2. If the
    // int overload took this call, the ternary state would become 2.
    button.setState(juce::Button::buttonDown);
    EXPECT_EQ(button.getTernaryState(), 0);
    EXPECT_EQ(button.getState(), juce::Button::buttonDown);
}

TEST_F(TernaryButtonTest, ListenersHearChangesInRegistrationOrderOncePerChange)
{
    RecordingListener b{"b", log};
    RecordingListener c{"c", log};
    button.addListener(&listener);
    button.addListener(&b);
    // Adding a listener again neither doubles its calls nor moves it: a1 still comes once, ahead
    // of b1.
    button.addListener(&listener);
    button.addListener(&c);
    // A null listener is ignored; the later notifications must not try to call it.
    button.addListener(nullptr);

    button.setState(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1"}));

    log.clear();
    button.removeListener(&listener);
    button.setState(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "c2"}));
    button.removeListener(&b);
    button.removeListener(&c);
}

TEST_F(TernaryButtonTest, ListenersMayRemoveThemselvesOrLaterOnesWhileCalled)
{
    // The first removes itself and the third; the third is then not called.
    struct Remover : TernaryButton::Listener {
        Remover(TernaryButton& b, std::vector<std::string>& l) : button(b), log(l) {}
        void buttonClicked(juce::Button*) override {}
        void ternaryStateChanged(int) override
        {
            log.push_back("remover");
            button.removeListener(this);
            button.removeListener(later);
        }
        TernaryButton& button;
        std::vector<std::string>& log;
        TernaryButton::Listener* later = nullptr;
    } remover{button, log};
    // Stands between the two listeners removed during the call. It must still hear that change
    // once, though the entry before it has just gone.
    RecordingListener second{"b", log};
    RecordingListener third{"c", log};
    remover.later = &third;
    button.addListener(&remover);
    button.addListener(&second);
    button.addListener(&third);

    button.setState(1);
    button.setState(2);
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "b1", "b2"}));
    button.removeListener(&second);
}

// A square-cornered button whose state-1 border is red, green or yellow by pointer, on a blue face.
TernaryButtonParameterSet lookFixture()
{
    TernaryButtonParameterSet set;
    set.buttonText = "";
    set.cornerSize = 0.0f;
    // The fraction tells truncation from rounding: cut to 2, the face starts at column 2; rounded
    // to 3, that column would still be border.
    set.borderThickness = 2.7f;
    set.backgroundColor = juce::Colour(0xff0000ff);
    set.stateColors[1].borderColor = juce::Colour(0xffff0000);
    set.stateColors[1].hoverStateBorderColor = juce::Colour(0xff00ff00);
    set.stateColors[1].clickStateBorderColor = juce::Colour(0xffffff00);
    set.stateColors[2].borderColor = juce::Colour(0xffff00ff);
    return set;
}

TEST(TernaryButtonLook, BorderFollowsTheStateAndThePointer)
{
    struct Case {
        int state;
        // Empty means no preview, so the border takes the state's resting colour.
        std::optional<PointerState> pointer;
        juce::uint32 border;
    };
    // The fixture sets no colour for state 0, so the last row expects the parameter set's own
    // default.
    const Case cases[] = {
        {1, std::nullopt, 0xffff0000}, {1, PointerState::hover, 0xff00ff00}, {1, PointerState::down, 0xffffff00},
        {2, std::nullopt, 0xffff00ff}, {0, std::nullopt, 0xffadbebe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        TernaryButton button("", lookFixture());
        button.setSize(40, 20);
        button.setState(c.state);
        button.previewPointerState(c.pointer);
        const auto image = test::snapshot(button);
        EXPECT_EQ(test::pixel(image, 0, 10).getARGB(), c.border);
        EXPECT_EQ(test::pixel(image, 2, 10).getARGB(), 0xff0000ffu);
    }
}

TEST(TernaryButtonLook, DisabledRingIsFaintAndTheFaceInsetByTheTruncatedThickness)
{
    TernaryButton button("", lookFixture());
    button.setSize(40, 20);
    button.setState(1);
    button.setEnabled(false);
    const auto image = test::snapshot(button);
    for (const int x : {0, 1, 38}) {
        SCOPED_TRACE(x);
        // 76 is about 30 % of 255. It also shows that the face does not extend under the ring,
        // since opaque blue there would make the pixel opaque.
        EXPECT_EQ(test::pixel(image, x, 10).getAlpha(), 76);
        EXPECT_EQ(test::pixel(image, x, 10).withAlpha(1.0f).getARGB(), 0xffff0000u);
    }
    // With a width of 40 and a ring of 2, the face covers columns 2 to 37; both of its outermost
    // columns are probed.
    for (const int x : {2, 37}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(test::pixel(image, x, 10).getARGB(), 0xff0000ffu);
    }
    EXPECT_EQ(test::pixel(image, 20, 1).getAlpha(), 76);
    EXPECT_EQ(test::pixel(image, 20, 2).getARGB(), 0xff0000ffu);
}

TEST(TernaryButtonLook, DisabledTextIsLightGreyAtThirtyPercent)
{
    // The brightest text pixel over the blue face: white text would reach 255 in red, the
    // disabled grey at 30 % only 0.3 x 0xd8.
    auto set = lookFixture();
    set.buttonText = "MMM";
    set.fontBodyHeight = 18.0f;
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        TernaryButton button("", set);
        button.setSize(60, 24);
        button.setEnabled(enabled);
        const auto image = test::snapshot(button);
        int brightestRed = 0;
        // The scan stays inside the ring, whose default colour for state 0 has a red of 0xad, or
        // 173, and would hide the text's 65.
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 56; ++x)
                brightestRed = std::max(brightestRed, static_cast<int>(test::pixel(image, x, y).getRed()));
        // The blue face adds no red, so the disabled text gives 0.3 x 216 = 64.8; the tolerance of
        // 3 leaves room for rounding.
        if (enabled)
            EXPECT_GE(brightestRed, 250);
        else
            EXPECT_NEAR(brightestRed, 65, 3);
    }
}

TEST(TernaryButtonLook, SettersReachTheLook)
{
    TernaryButton button("", lookFixture());
    button.setSize(40, 20);
    button.setBackgroundColor(juce::Colour(0xff00ffff));
    button.setBorderThickness(5.0f);
    auto colours = TernaryButtonLookAndFeel::StateColorTable{};
    // The button is still in state 0, so this entry decides the ring. At a thickness of 5 it
    // covers columns 0 to 4, and the face begins at column 5.
    colours[0].borderColor = juce::Colour(0xff808080);
    button.setStateColors(colours);
    const auto image = test::snapshot(button);
    EXPECT_EQ(test::pixel(image, 4, 10).getARGB(), 0xff808080u);
    EXPECT_EQ(test::pixel(image, 5, 10).getARGB(), 0xff00ffffu);

    button.setFontBodyHeight(30.0f);
    // The font's own height of 12 is not taken over: the body height set before it stays in force,
    // giving 30.
    button.setFont(juce::Font(12.0f));
    EXPECT_FLOAT_EQ(dynamic_cast<TernaryButtonLookAndFeel&>(button.getLookAndFeel()).getFont().getHeight(), 30.0f);
}

} // namespace
} // namespace voskar::voskUI
