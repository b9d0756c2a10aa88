/*
 * Tests a component that scales a percentage around 100 with a slider and shows an outline while
 * the value changes. The outline runs through a state machine driven by a timer: fading in,
 * holding, fading out, idle, with a separate fade-in state while the mouse is down. The fade tests
 * call timerCallback by hand and count ticks, so they do not depend on real time. Listeners hear
 * of a drag directly, but of setValue only once the message loop runs.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plugin/MessageLoop.h"
#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/ZK40Component.h"

namespace voskar::voskUI {
namespace {

struct Recorder : ZK40Component::Listener {
    void zk40ValueChanged(int percent) override { heard.push_back(percent); }
    std::vector<int> heard;
};

// Hands the range to the constructor, whose rule for small values differs from that of
// setPercentageRange.
ZK40ParameterSet withRange(int range)
{
    ZK40ParameterSet set;
    set.percentageRange = range;
    return set;
}

// Runs timer ticks by hand until the state changes; the number of ticks it took.
int ticksUntilStateLeaves(ZK40Component& head, int state, int limit = 2000)
{
    int ticks = 0;
    // The limit turns a state that never ends into a failed count instead of a hang.
    while (head.getFadeState() == state && ticks < limit) {
        head.timerCallback();
        ++ticks;
    }
    return ticks;
}

// Half the range, cut to a whole percent, lies on each side of 100: 61 gives 30 and so 70 to 130,
// and 3 gives 1 and so 99 to 101.
TEST(ZK40Component, RangeIsWholePercentsAroundOneHundred)
{
    struct Case {
        int range;
        double minimum, maximum;
    };
    // Below 2 there is no range: the default 60 stands in.
    const Case cases[] = {{60, 70, 130}, {61, 70, 130}, {100, 50, 150}, {3, 99, 101}, {0, 70, 130}, {-200, 70, 130}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        ZK40Component head(withRange(c.range));
        auto& slider = head.getSlider();
        EXPECT_EQ(slider.getMinimum(), c.minimum);
        EXPECT_EQ(slider.getMaximum(), c.maximum);
        EXPECT_EQ(slider.getInterval(), 1.0);
        EXPECT_EQ(slider.getValue(), 100.0);
    }
}

TEST(ZK40Component, SetPercentageRangeClampsToSixtyToOneHundredForty)
{
    struct Case {
        int range;
        double minimum, maximum;
    };
    // The range is clamped before it is halved: 200 becomes 140 and gives 30 to 170, 10 becomes 60
    // and gives 70 to 130. 81 is within the limits and its half is cut to 40.
    for (const auto& c : {Case{200, 30, 170}, Case{10, 70, 130}, Case{81, 60, 140}}) {
        SCOPED_TRACE(c.range);
        ZK40Component head(ZK40ParameterSet{});
        head.setPercentageRange(c.range);
        EXPECT_EQ(head.getSlider().getMinimum(), c.minimum);
        EXPECT_EQ(head.getSlider().getMaximum(), c.maximum);
    }
}

TEST(ZK40Component, SettingTheCurrentValueDoesNothing)
{
    ZK40Component head(ZK40ParameterSet{});
    // A new component already stands at 100, so there is no change to show.
    head.setValue(100);
    EXPECT_EQ(head.getFadeState(), ZK40Component::idle);
    EXPECT_FALSE(head.isTimerRunning());
    EXPECT_EQ(head.getOutline().getAlpha(), 0.0f);
}

TEST(ZK40Component, SetValueShowsTheOutlineAtOnceThenHoldsAndFadesOut)
{
    ZK40Component head(ZK40ParameterSet{});
    head.setValue(110);
    EXPECT_EQ(head.getOutline().getAlpha(), 1.0f);
    EXPECT_TRUE(head.isTimerRunning());

    // The outline is already opaque, so the fade-in has nothing left to do and ends on its first
    // tick.
    EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::fadingIn), 1);
    EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::holding), 31);
    EXPECT_EQ(head.getOutline().getAlpha(), 1.0f);
    EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::fadingOut), 17);
    EXPECT_EQ(head.getFadeState(), ZK40Component::idle);
    EXPECT_EQ(head.getOutline().getAlpha(), 0.0f);
    // The timer runs only as long as there is something to animate.
    EXPECT_FALSE(head.isTimerRunning());
}

TEST(ZK40Component, ListenersHearASetValueOnceAfterTheAsynchronousNotification)
{
    ZK40Component head(ZK40ParameterSet{});
    // The outline check below depends on this size: 120 * 110 / 130 = 101.54 rounds to 102 and 180
    // * 110 / 130 = 152.31 to 152, centred at (9, 14).
    head.setSize(120, 180);
    Recorder recorder;
    head.addListener(&recorder);
    // Adding the same listener twice must still give one call per change.
    head.addListener(&recorder);
    head.setValue(110);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_TRUE(halvix::test::pumpUntil([&] { return !recorder.heard.empty(); }));
    // Gives a second notification time to arrive before the list is compared.
    halvix::test::pumpMessages(20);
    EXPECT_EQ(recorder.heard, std::vector<int>{110});
    // The outline follows the value: 110 of the largest 130.
    EXPECT_EQ(head.getOutline().getBounds(), juce::Rectangle<int>(9, 14, 102, 152));
    // The recorder is declared after the component and so destroyed before it; it has to be
    // unregistered first.
    head.removeListener(&recorder);
}

// Holds the component with a registered listener and plays mouse events on its slider. The press
// lands at the centre, (60, 90), and drags move only sideways from there.
struct ZK40Drag : ::testing::Test {
    ZK40Drag()
    {
        head.setSize(120, 180);
        head.addListener(&recorder);
    }
    ~ZK40Drag() override { head.removeListener(&recorder); }

    void press() { slider().mouseDown(test::mouseEvent(slider(), test::leftButton, {60.0f, 90.0f})); }
    void dragTo(float x) { slider().mouseDrag(test::mouseEvent(slider(), test::leftButton, {x, 90.0f}, true)); }
    void release() { slider().mouseUp(test::mouseEvent(slider(), test::leftButton, {60.0f, 90.0f}, true)); }
    juce::Slider& slider() { return head.getSlider(); }

    ZK40Component head{ZK40ParameterSet{}};
    Recorder recorder;
};

TEST_F(ZK40Drag, DragChangesTheValueAndTellsTheListeners)
{
    press();
    // The press alone starts the fade-in, before the value has moved.
    EXPECT_EQ(head.getFadeState(), ZK40Component::fadingInWhileDragging);
    EXPECT_TRUE(head.isTimerRunning());
    dragTo(110.0f);
    // No message loop has run, so the drag must have told the listener synchronously, unlike
    // setValue.
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_GT(recorder.heard.back(), 100);
    EXPECT_EQ(recorder.heard.back(), static_cast<int>(slider().getValue()));
    release();
}

TEST_F(ZK40Drag, LastingDragKeepsTheOutlineThenHoldsAfterTheRelease)
{
    press();
    EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::fadingInWhileDragging), 17);
    EXPECT_EQ(head.getOutline().getAlpha(), 1.0f);
    EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::fadingIn), 1);
    // Far more than the 31 ticks a hold lasts: while the button is down the hold does not run out,
    // and its full count starts at the release.
    for (int tick = 0; tick < 200; ++tick)
        head.timerCallback();
    EXPECT_EQ(head.getFadeState(), ZK40Component::holding);
    release();
    EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::holding), 31);
    EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::fadingOut), 17);
    EXPECT_FALSE(head.isTimerRunning());
}

TEST_F(ZK40Drag, DragEndingDuringTheFadeInCompletesItThenHolds)
{
    press();
    for (int tick = 0; tick < 5; ++tick)
        head.timerCallback();
    release();
    // The release changes only the state; the fade goes on from the alpha it has reached, so 5
    // ticks before and 12 after make the usual 17.
    EXPECT_EQ(head.getFadeState(), ZK40Component::fadingIn);
    EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::fadingIn), 12);
    EXPECT_EQ(head.getOutline().getAlpha(), 1.0f);
    EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::holding), 31);
}

TEST(ZK40Component, EveryFadeTimeEnds)
{
    // A step below 1/255 would never move the outline's alpha; a time that is not positive or not
    // finite completes in one tick.
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float seconds;
        int ticks;
    };
    // 20 seconds hits the smallest step of 1/255 per tick, so the fade takes 255 ticks however
    // long the time asked for.
    const Case cases[] = {{0.5f, 17}, {20.0f, 255}, {-1.0f, 1}, {0.0f, 1}, {inf, 1}, {std::nanf(""), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        ZK40ParameterSet set;
        set.fadeInTime = c.seconds;
        set.fadeOutTime = c.seconds;
        ZK40Component head(set);
        head.setValue(120);
        // One tick ends the fade-in whatever its time, because setValue shows the outline at once.
        // The timed fade-in is measured by the press further down.
        head.timerCallback();
        ticksUntilStateLeaves(head, ZK40Component::holding);
        EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::fadingOut), c.ticks);
        EXPECT_FALSE(head.isTimerRunning());

        head.getSlider().mouseDown(test::mouseEvent(head.getSlider(), test::leftButton));
        EXPECT_EQ(ticksUntilStateLeaves(head, ZK40Component::fadingInWhileDragging), c.ticks);
        head.getSlider().mouseUp(test::mouseEvent(head.getSlider(), test::leftButton));
    }
}

TEST(ZK40Component, SetPercentageRangeStopsTheFadeAtTheNextTick)
{
    ZK40Component head(ZK40ParameterSet{});
    head.setValue(120);
    // The state becomes idle at once, but the timer is left running until its next tick sees that.
    // The outline keeps its alpha, since an idle tick does not fade it.
    head.setPercentageRange(100);
    EXPECT_EQ(head.getFadeState(), ZK40Component::idle);
    head.timerCallback();
    EXPECT_FALSE(head.isTimerRunning());
    EXPECT_EQ(head.getOutline().getAlpha(), 1.0f);
}

TEST(ZK40Component, TooltipGoesToTheSliderThatTakesTheMouse)
{
    ZK40Component head(ZK40ParameterSet{});
    head.setTooltip("Drag to scale the head");
    EXPECT_EQ(head.getSlider().getTooltip(), "Drag to scale the head");
}

TEST(ZK40Component, DisabledComponentTakesNoDrag)
{
    ZK40Component head(ZK40ParameterSet{});
    head.setSize(120, 180);
    // In JUCE a child counts as disabled when its parent is, so the slider drops the events
    // although only the component was disabled.
    head.setEnabled(false);
    auto& slider = head.getSlider();
    slider.mouseDown(test::mouseEvent(slider, test::leftButton, {60.0f, 90.0f}));
    slider.mouseDrag(test::mouseEvent(slider, test::leftButton, {110.0f, 90.0f}, true));
    EXPECT_EQ(slider.getValue(), 100.0);
    EXPECT_EQ(head.getFadeState(), ZK40Component::idle);
}

} // namespace
} // namespace voskar::voskUI
