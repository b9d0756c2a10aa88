/*
 * Drives small presenters and a synchronizer through fake views, checking both directions: a
 * changed value must show on the views, and a simulated user action must reach the value or the
 * other views. Each fake is reached through a raw pointer kept from before its owning pointer was
 * moved into the object under test. Changes made on another thread show only after the message
 * loop has been pumped.
 */
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ButtonStateSynchronizer.h"
#include "plugin/EnablementPresenters.h"
#include "plugin/ConcurrentValueCells.h"
#include "plugin/ValueCells.h"
#include "tests/plugin/FakeViews.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

// Mirrors a bool value into a second cell from any thread, like a host parameter adapter.
struct HpcFilterFixture {
    explicit HpcFilterFixture(bool filterOn)
    {
        auto [low, lowFake] = test::makeFake<test::FakeSlider>();
        auto [high, highFake] = test::makeFake<test::FakeSlider>();
        auto [value, valueFake] = test::makeFake<ConcurrentBoolValue>(filterOn);
        lowShelf = lowFake;
        highShelf = highFake;
        filter = valueFake;
        presenter = std::make_unique<core::HpcFilterEnablementPresenter>(std::move(low), std::move(high), std::move(value));
    }

    // These observe objects handed to the presenter, so they are usable only while it lives.
    test::FakeSlider* lowShelf = nullptr;
    test::FakeSlider* highShelf = nullptr;
    ConcurrentBoolValue* filter = nullptr;
    std::unique_ptr<core::HpcFilterEnablementPresenter> presenter;
};

TEST(HpcFilterEnablementPresenter, EnablesBothShelfKnobsExactlyWhileTheFilterIsOn)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        HpcFilterFixture fixture(on);
        EXPECT_EQ(fixture.lowShelf->enabled, on);
        EXPECT_EQ(fixture.highShelf->enabled, on);
        fixture.filter->toggle();
        EXPECT_EQ(fixture.lowShelf->enabled, !on);
        EXPECT_EQ(fixture.highShelf->enabled, !on);
    }
}

TEST(HpcFilterEnablementPresenter, ShowsAHostChangeOnTheMessageThread)
{
    HpcFilterFixture fixture(true);
    std::thread([&] { fixture.filter->set(false); }).join();
    // The thread has been joined, so the value is already false, yet the knob still shows the old
    // state because the update waits for the message loop. An update made directly on the other
    // thread would fail here.
    EXPECT_TRUE(fixture.lowShelf->enabled);
    EXPECT_TRUE(test::pumpUntil([&] { return !fixture.lowShelf->enabled && !fixture.highShelf->enabled; }));
    EXPECT_EQ(fixture.lowShelf->callsOffMessageThread() + fixture.highShelf->callsOffMessageThread(), 0);
}

TEST(LFEGainBoostEnablementPresenter, ShowsAndSetsThePreference)
{
    BoolValue lfeLevelEnabled(true);
    auto [view, toggle] = test::makeFake<test::FakeToggleButton>();
    const core::LFEGainBoostEnablementPresenter presenter(std::move(view), lfeLevelEnabled);
    EXPECT_TRUE(toggle->on);
    toggle->userSwitch(false);
    EXPECT_FALSE(lfeLevelEnabled.get());
    // The user's switch left the value false, so this is a real change and the toggle has to
    // follow it back on.
    lfeLevelEnabled.set(true);
    EXPECT_TRUE(toggle->on);
}

TEST(ButtonStateSynchronizer, MirrorsHoverAndPressOfAnyButtonOnTheOthers)
{
    std::vector<std::unique_ptr<core::IButton>> buttonViews;
    std::vector<test::FakeButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto [view, fake] = test::makeFake<test::FakeButton>();
        buttons.push_back(fake);
        buttonViews.push_back(std::move(view));
    }
    const core::ButtonStateSynchronizer synchronizer(std::move(buttonViews));

    struct Step {
        std::size_t button;
        int state;
    };
    // The source button moves from 0 to 2 and then 1, so no button is special as the sender. The
    // last step returns all three to 0, which shows that a state is cleared as well as set.
    for (const auto& step : {Step{0, 1}, Step{0, 2}, Step{2, 1}, Step{1, 0}}) {
        SCOPED_TRACE(std::to_string(step.button) + " to " + std::to_string(step.state));
        buttons[step.button]->userHover(step.state);
        for (const auto* button : buttons)
            EXPECT_EQ(button->state, step.state);
    }
}

} // namespace
} // namespace voskar::halvix
