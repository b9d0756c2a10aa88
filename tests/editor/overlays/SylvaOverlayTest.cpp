/*
 * Opens the overlay over a bool value and checks that the two stay in step: setting the value
 * shows or hides the page, and a click on the close panel sets the value to false. Clicks are
 * aimed at points on the page, so the layout's stacking order decides what they reach.
 */
#include <gtest/gtest.h>

#include "editor/overlays/SylvaOverlayComponent.h"
#include "plugin/Factory.h"
#include "tests/editor/overlays/OverlayFixtures.h"
#include "tests/editor/overlays/PointerHarness.h"

namespace voskar::halvix {
namespace {

// Clicks go through JUCE's own routing, so what lies in front decides who takes them.
TEST(SylvaOverlay, AClickOnTheClosePanelClosesItAndOneOnTheTextDoesNot)
{
    struct Case {
        const char* where;
        juce::Point<int> point;
        bool staysOpen;
    };
    const Case cases[] = {
        {"page corner", {4, 4}, false},
        {"page edge", {880, 520}, false},
        {"brand panel, behind the close panel", {280, 140}, false},
        {"logo, behind the close panel", {444, 176}, false},
        {"brand text, in front of the close panel", {444, 300}, true},
    };
    // Declared before the overlay, which follows this value: locals are destroyed in reverse
    // order, so the value outlives it.
    const auto visible = Factory().createBoolValue(true);
    SylvaOverlayComponent overlay(*visible);
    test::PointerHarness window(overlay);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // An earlier row may have closed the page, so each row opens it again before it clicks.
        visible->set(true);
        ASSERT_TRUE(overlay.isVisible());
        window.click(c.point);
        EXPECT_EQ(visible->get(), c.staysOpen);
        EXPECT_EQ(overlay.isVisible(), c.staysOpen);
    }
}

TEST(SylvaOverlay, ShowsWhileItsValueIsTrue)
{
    for (const bool initiallyVisible : {false, true}) {
        SCOPED_TRACE(initiallyVisible ? "visible at first" : "hidden at first");
        const auto visible = Factory().createBoolValue(initiallyVisible);
        SylvaOverlayComponent overlay(*visible);
        EXPECT_EQ(overlay.isVisible(), initiallyVisible);
        visible->set(!initiallyVisible);
        EXPECT_EQ(overlay.isVisible(), !initiallyVisible);
    }
}

TEST(SylvaOverlay, WithoutAClosePanelItStillShowsAndIgnoresClicks)
{
    const auto visible = Factory().createBoolValue(true);
    SylvaOverlayComponent overlay(*visible, test::layoutWithout("SylvaDesign_xml", "closePanel"));
    test::PointerHarness window(overlay);
    // The same point closes the page in the first test, where the layout has its close panel.
    window.click({4, 4});
    EXPECT_TRUE(visible->get());
    // Only the close panel is gone; the other widgets are built, in this child order.
    EXPECT_EQ(test::childIds(overlay),
              (std::vector<std::string>{"brandPanel", "sylvaLogo", "sloganLabel", "separator", "brandText"}));
}

} // namespace
} // namespace voskar::halvix
