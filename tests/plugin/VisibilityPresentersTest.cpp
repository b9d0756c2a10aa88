/*
 * Connects presenters to fake views and real value cells, then checks both directions: a changed
 * value must reach the view, and a user's click must reach the value or the action behind it.
 * makeFake yields a view to move into the presenter and a handle through which the test inspects
 * or clicks that view afterwards. Values are declared before the presenters that follow them, so
 * they are still alive when the presenters are destroyed. One test changes a value from a second
 * thread and pumps the message loop to see when the views follow.
 */
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ClickPresenters.h"
#include "plugin/ConcurrentValueCells.h"
#include "plugin/ValueCells.h"
#include "plugin/VisibilityPresenters.h"
#include "tests/plugin/FakeViews.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

TEST(ValueBoundPresenters, ShowTheValueAtConstructionAndOnEveryChange)
{
    for (const bool initial : {false, true}) {
        SCOPED_TRACE(initial);
        BoolValue value(initial);
        auto [enableableView, enableable] = test::makeFake<test::FakeEnableable>();
        auto [showableView, showable] = test::makeFake<test::FakeShowable>();
        auto [overlayView, overlay] = test::makeFake<test::FakeShowable>();
        auto [schematicView, schematic] = test::makeFake<test::FakeShowable>();
        auto [roomView, room] = test::makeFake<test::FakeShowable>();
        auto [toggleView, toggle] = test::makeFake<test::FakeToggleButton>();
        const core::ComponentEnablementPresenter enablement(std::move(enableableView), value);
        const core::ComponentVisibilityPresenter visibility(std::move(showableView), value);
        const core::WarningOverlayVisibilityPresenter warning(std::move(overlayView), value);
        const core::RoomViewVisibilityPresenter roomVisibility(std::move(schematicView), std::move(roomView), value);
        const core::VisibilityTogglePresenter togglePresenter(std::move(toggleView), value);
        // The first round sets the value it already has, which a BoolValue does not announce, so
        // it checks what construction alone displayed. The other two rounds check a change each
        // way.
        for (const bool state : {initial, !initial, initial}) {
            value.set(state);
            EXPECT_EQ(enableable->enabled, state);
            EXPECT_EQ(showable->visible, state);
            // The warning overlay and the schematic show the inverse of the value: the overlay
            // appears when it is false, and the schematic and the room view take turns.
            EXPECT_EQ(overlay->visible, !state);
            EXPECT_EQ(schematic->visible, !state);
            EXPECT_EQ(room->visible, state);
            EXPECT_EQ(toggle->on, state);
        }
    }
}

TEST(MainViewPresenter, EnablesTheMainViewOnlyWithoutOverlayAndWithAudio)
{
    BoolValue settingsVisible(false), brandVisible(false);
    ConcurrentBoolValue audioEnabled(true);
    auto [view, mainView] = test::makeFake<test::FakeEnableable>();
    const core::MainViewPresenter presenter(std::move(view), settingsVisible, brandVisible, audioEnabled);
    EXPECT_TRUE(mainView->enabled);

    struct Case {
        bool settings;
        bool brand;
        bool audio;
    };
    // State carries over from case to case on one presenter. {false, false, true} comes twice to
    // show that the main view is enabled again, once after the settings close and once after all
    // three inputs have blocked it.
    for (const auto& c : {Case{true, false, true}, Case{false, false, true}, Case{false, true, true}, Case{false, false, false},
                          Case{true, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(std::to_string(c.settings) + std::to_string(c.brand) + std::to_string(c.audio));
        settingsVisible.set(c.settings);
        brandVisible.set(c.brand);
        // A set made on the test's own thread has to show at once, without pumping messages.
        audioEnabled.set(c.audio);
        EXPECT_EQ(mainView->enabled, !c.settings && !c.brand && c.audio);
    }
}

// The processor sets the audio-enabled value where it prepares playback, on a host thread.
TEST(AudioEnabledPresenters, ChangeTheirViewsOnlyOnTheMessageThread)
{
    BoolValue settingsVisible(false), brandVisible(false);
    ConcurrentBoolValue audioEnabled(true);
    auto [mainViewAdapter, mainView] = test::makeFake<test::FakeEnableable>();
    auto [overlayAdapter, overlay] = test::makeFake<test::FakeShowable>();
    int warningsCreated = 0;
    bool createdOnMessageThread = false;
    const core::MainViewPresenter mainViewPresenter(std::move(mainViewAdapter), settingsVisible, brandVisible, audioEnabled);
    const core::WarningOverlayVisibilityPresenter warning(std::move(overlayAdapter), audioEnabled);
    // The condition is inverted, so creation waits for audio to be disabled. Audio starts enabled,
    // hence nothing is created at construction.
    const core::LazyInitializationPresenter lazyWarning(
        [&] {
            ++warningsCreated;
            createdOnMessageThread = juce::MessageManager::existsAndIsCurrentThread();
        },
        audioEnabled, [](bool enabled) { return !enabled; });

    // The changes end on false, which differs from the initial value. Joining makes sure all three
    // have happened before the checks below, and as no message has been pumped yet, the views must
    // still show the initial state.
    std::thread([&] {
        audioEnabled.set(false);
        audioEnabled.set(true);
        audioEnabled.set(false);
    }).join();
    EXPECT_TRUE(mainView->enabled);
    EXPECT_FALSE(overlay->visible);
    EXPECT_EQ(warningsCreated, 0);
    // Pumping lets the pending change through. The condition names all three presenters, since
    // waiting for one would not show that the others had followed.
    EXPECT_TRUE(test::pumpUntil([&] { return warningsCreated == 1 && overlay->visible && !mainView->enabled; }));
    EXPECT_TRUE(createdOnMessageThread);
    EXPECT_EQ(mainView->callsOffMessageThread() + overlay->callsOffMessageThread(), 0);
    // Keeps pumping after the condition holds, so that a second creation from the burst of changes
    // would still be noticed.
    test::pumpMessages(20);
    EXPECT_EQ(warningsCreated, 1);
}

TEST(LazyInitializationPresenter, CreatesOnceTheFirstTimeTheConditionHolds)
{
    struct Case {
        const char* name;
        bool initial;
        bool createsAtConstruction;
    };
    for (const auto& c : {Case{"already true", true, true}, Case{"false at first", false, false}}) {
        SCOPED_TRACE(c.name);
        BoolValue trigger(c.initial);
        int created = 0;
        const core::LazyInitializationPresenter presenter([&] { ++created; }, trigger, [](bool state) { return state; });
        EXPECT_EQ(created, c.createsAtConstruction ? 1 : 0);
        // Two toggles bring the trigger back to where it started, so the condition becomes true
        // once per round. Three rounds must still leave a single creation.
        for (int round = 0; round < 3; ++round) {
            trigger.toggle();
            trigger.toggle();
        }
        EXPECT_EQ(created, 1);
    }
}

TEST(ClickPresenters, ToggleTheValueOnEveryClickAndShowNothing)
{
    BoolValue value(false);
    auto [buttonView, button] = test::makeFake<test::FakeButton>();
    auto [clickableView, clickable] = test::makeFake<test::FakeClickable>();
    const core::VisibilityButtonPresenter buttonPresenter(std::move(buttonView), value);
    // Both presenters share one value, so a click on either view flips what the other one left:
    // false, true, false, true.
    const core::MouseClickPresenter clickPresenter(std::move(clickableView), value);
    EXPECT_FALSE(value.get());
    button->userClick();
    EXPECT_TRUE(value.get());
    clickable->userClick();
    EXPECT_FALSE(value.get());
    clickable->userClick();
    EXPECT_TRUE(value.get());
    // Nothing is written back to the button, whose state stays 0 although the value is now true.
    EXPECT_EQ(button->state, 0);
}

TEST(VisibilityTogglePresenter, TogglesTheValueWhateverStateTheToggleReports)
{
    BoolValue value(true);
    auto [view, toggle] = test::makeFake<test::FakeToggleButton>();
    const core::VisibilityTogglePresenter presenter(std::move(view), value);
    toggle->userSwitch(true); // on while the value is already true
    // The click flips the value from true to false instead of copying the reported state. The
    // presenter then switches the toggle off again to match.
    EXPECT_FALSE(value.get());
    EXPECT_FALSE(toggle->on);
}

TEST(UrlButtonPresenter, LaunchesTheAddressOnEachClick)
{
    test::FakeUrl url;
    auto [view, button] = test::makeFake<test::FakeButton>();
    const core::UrlButtonPresenter presenter(std::move(view), url);
    // Construction alone must not launch anything.
    EXPECT_EQ(url.launches, 0);
    button->userClick();
    button->userClick();
    EXPECT_EQ(url.launches, 2);
}

TEST(HelpButtonPresenter, OpensTheHeadMeasurementDocumentOnEachClick)
{
    // The fake opener appends each path it is asked to open here, so the list has to outlive the
    // presenter.
    std::vector<std::filesystem::path> opened;
    auto [view, button] = test::makeFake<test::FakeTextButton>();
    const core::HelpButtonPresenter presenter(std::move(view), std::make_unique<core::Path>(),
                                              std::make_unique<test::FakeFileOpener>(opened));
    EXPECT_TRUE(opened.empty());
    button->userClick();
    ASSERT_EQ(opened.size(), 1u);
    // The presenter owns its own Path, so a fresh one supplies the expected location. The file
    // name is also checked as a literal, which catches a change inside Path itself.
    EXPECT_EQ(opened.front(), core::Path().getHeadMeasurementPdfPath());
    EXPECT_EQ(opened.front().filename(), "OVRA - Head Measurement.pdf");
}

} // namespace
} // namespace voskar::halvix
