/*
 * These tests cover three classes driven by timers: two pingers that take turns, an action that
 * runs once after a delay, and a notifier that polls the usable screen size. Where the exact
 * sequence matters, the test stops the timer and calls its callback by hand; elsewhere it pumps
 * the message loop, without which no timer callback would run.
 */
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/AlternatingPinger.h"
#include "plugin/DelayedAction.h"
#include "plugin/ScreenSizeChangeNotifier.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

struct PingCounter final : core::IPinger::Listener {
    void onPing() override { ++pings; }
    int pings = 0;
};

TEST(AlternatingPinger, ServesTheSecondPingerFirstAndThenAlternates)
{
    AlternatingPinger pinger;
    pinger.stopTimer(); // the ticks below are driven by hand
    PingCounter first, second;
    pinger.getFirstPinger().addListener(&first);
    pinger.getSecondPinger().addListener(&second);

    std::vector<std::string> sequence;
    for (int tick = 0; tick < 10; ++tick) {
        // Comparing the counts from before and after the tick shows which group was served.
        const auto before = std::make_pair(first.pings, second.pings);
        // The call goes through juce::Timer, where timerCallback is public.
        static_cast<juce::Timer&>(pinger).timerCallback();
        sequence.push_back(first.pings > before.first ? "first" : "second");
        EXPECT_EQ(first.pings + second.pings, tick + 1); // one group per tick, never both
    }
    // Ten ticks that begin with the second group and then alternate give each group five pings.
    EXPECT_EQ(sequence.front(), "second");
    EXPECT_EQ(first.pings, 5);
    EXPECT_EQ(second.pings, 5);
    // The counters are declared after the pinger and destroyed before it, so they must be removed
    // first.
    pinger.getFirstPinger().removeListener(&first);
    pinger.getSecondPinger().removeListener(&second);
}

TEST(AlternatingPinger, TicksFromTheMessageLoopOnceBuilt)
{
    AlternatingPinger pinger;
    PingCounter first, second;
    pinger.getFirstPinger().addListener(&first);
    pinger.getSecondPinger().addListener(&second);
    // Here the timer is left running as built; two pings in each group show that it keeps going
    // and serves both.
    EXPECT_TRUE(test::pumpUntil([&] { return first.pings >= 2 && second.pings >= 2; }));
    pinger.getFirstPinger().removeListener(&first);
    pinger.getSecondPinger().removeListener(&second);
}

TEST(DelayedAction, RunsOnceAfterTheDelayCountedFromTheLastStart)
{
    int runs = 0;
    DelayedAction action([&] { ++runs; }, 400);
    EXPECT_FALSE(action.isRunning());
    action.start();
    test::pumpMessages(150);
    action.start(); // the countdown begins anew
    EXPECT_TRUE(action.isRunning());
    test::pumpMessages(150); // 300 ms after the first start, 150 ms after the second: a timer never fires early
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(test::pumpUntil([&] { return runs > 0; }));
    // The action is no longer running once it has fired. Pumping for 500 ms, longer than the delay
    // of 400, then shows that it does not repeat.
    EXPECT_FALSE(action.isRunning());
    test::pumpMessages(500);
    EXPECT_EQ(runs, 1);
}

TEST(DelayedAction, NeverRunsWhenStoppedOrDestroyedBeforeTheDelay)
{
    int runs = 0;
    {
        DelayedAction stopped([&] { ++runs; }, 20);
        stopped.start();
        stopped.stop();
        EXPECT_FALSE(stopped.isRunning());
        // The wait is ten times the delay, so an action that was still pending would have run by
        // now.
        test::pumpMessages(200);
    }
    {
        // The counter lives outside this scope, so a callback that outlived the action would still
        // be counted and fail the test.
        DelayedAction destroyed([&] { ++runs; }, 20);
        destroyed.start();
    }
    test::pumpMessages(200);
    EXPECT_EQ(runs, 0);
}

struct SizeRecorder final : core::IScreenSizeChangeNotifier::Listener {
    void onScreenSizeChange(int width, int height) override { sizes.emplace_back(width, height); }
    std::vector<std::pair<int, int>> sizes;
};

TEST(ScreenSizeChangeNotifier, ReportsAChangeOfTheUsableSizeOnce)
{
    // The first area is used up at construction and each tick takes the next. The first tick sees
    // the height go from 1040 to 1080 and reports it, the second sees no change, and the third
    // sees only a new position, which is not reported.
    std::deque<std::optional<juce::Rectangle<int>>> areas{
        juce::Rectangle<int>(0, 0, 1920, 1040), juce::Rectangle<int>(0, 0, 1920, 1080), juce::Rectangle<int>(0, 0, 1920, 1080),
        juce::Rectangle<int>(1920, 40, 1920, 1080)};
    juce::Component watched;
    ScreenSizeChangeNotifier notifier(watched, [&](const juce::Component&) {
        auto area = areas.front();
        // The last area stays in the queue, so front has an element however often the notifier
        // measures.
        if (areas.size() > 1)
            areas.pop_front();
        return area;
    });
    // From here on only the ticks below measure the screen, so the areas are used in a known
    // order.
    notifier.stopTimer();
    SizeRecorder recorder;
    notifier.addListener(&recorder);
    EXPECT_EQ(notifier.getScreenSize().width, 1920);
    EXPECT_EQ(notifier.getScreenSize().height, 1040);

    for (int tick = 0; tick < 3; ++tick)
        static_cast<juce::Timer&>(notifier).timerCallback();
    EXPECT_EQ(recorder.sizes, (std::vector<std::pair<int, int>>{{1920, 1080}}));
    EXPECT_EQ(notifier.getScreenSize().height, 1080);
    notifier.removeListener(&recorder);
}

TEST(ScreenSizeChangeNotifier, AnUnknownDisplayLetsEverySizeFit)
{
    juce::Component watched;
    // An empty result stands for a display that cannot be determined; both dimensions then become
    // the largest int, so no size is refused.
    const ScreenSizeChangeNotifier notifier(watched, [](const juce::Component&) { return std::nullopt; });
    EXPECT_EQ(notifier.getScreenSize().width, std::numeric_limits<int>::max());
    EXPECT_EQ(notifier.getScreenSize().height, std::numeric_limits<int>::max());
}

} // namespace
} // namespace voskar::halvix
