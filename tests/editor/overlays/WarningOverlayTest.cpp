/*
 * Drives the overlay with a thread-aware bool that says whether audio is enabled, and checks that
 * the overlay is visible exactly while that value is false. A change set on the test's own thread
 * shows at once, while one set on another thread shows after the message loop has run.
 */
#include <thread>

#include <gtest/gtest.h>

#include "editor/overlays/WarningOverlayComponent.h"
#include "plugin/ConcurrentValueCells.h"
#include "tests/editor/overlays/OverlayFixtures.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

TEST(WarningOverlay, ShowsExactlyWhileAudioIsDisabled)
{
    for (const bool initiallyEnabled : {true, false}) {
        SCOPED_TRACE(initiallyEnabled ? "audio enabled at first" : "audio disabled at first");
        ConcurrentBoolValue audioEnabled(initiallyEnabled);
        WarningOverlayComponent overlay(audioEnabled);
        EXPECT_EQ(overlay.isVisible(), !initiallyEnabled);
        // The repeated false checks that setting an unchanged value leaves the overlay visible.
        for (const bool enabled : {!initiallyEnabled, initiallyEnabled, false, false, true}) {
            audioEnabled.set(enabled);
            EXPECT_EQ(overlay.isVisible(), !enabled) << "after setting " << enabled;
        }
    }
}

TEST(WarningOverlay, FollowsAHostThreadOnlyThroughTheMessageLoop)
{
    ConcurrentBoolValue audioEnabled(true);
    WarningOverlayComponent overlay(audioEnabled);
    for (const bool enabled : {false, true}) {
        // join() makes sure the value has been set before the next check, so an unchanged overlay
        // means the update is still waiting, not that the thread has yet to run.
        std::thread([&] { audioEnabled.set(enabled); }).join();
        // The host thread never touches the component; the message thread shows the change later.
        EXPECT_EQ(overlay.isVisible(), enabled);
        EXPECT_TRUE(test::pumpUntil([&] { return overlay.isVisible() == !enabled; })) << "audio enabled " << enabled;
    }
}

TEST(WarningOverlay, HoldsTheHeadlineAndTheTextOfItsLayout)
{
    ConcurrentBoolValue audioEnabled(false);
    WarningOverlayComponent overlay(audioEnabled);
    EXPECT_EQ(test::childIds(overlay), (std::vector<std::string>{"dividerPanel", "headlineLabel", "warningText"}));
    EXPECT_EQ(overlay.getBounds(), juce::Rectangle<int>(0, 0, 888, 528));
}

} // namespace
} // namespace voskar::halvix
