/*
 * Runs the same checks over the warning, brand and settings overlays by way of one table. Each
 * entry names a layout and builds its overlay over a boolean value, and the tests then show or
 * hide it by setting that value. The value and the preferences are created before the overlay and
 * outlive it, since the overlay works through references to them.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "editor/overlays/SettingsOverlayComponent.h"
#include "editor/overlays/SylvaOverlayComponent.h"
#include "editor/overlays/WarningOverlayComponent.h"
#include "plugin/Factory.h"
#include "tests/editor/overlays/OverlayFixtures.h"
#include "tests/editor/overlays/PointerHarness.h"

namespace voskar::halvix {
namespace {

// Each overlay over one value that shows it when set to `shown`; a click at `close` closes it,
// where it can be closed.
struct Overlay {
    const char* name;
    const char* layout;
    // False for the warning and true for the other two, so the tests write overlay.shown and
    // !overlay.shown instead of fixed values.
    bool shown;
    juce::Point<int> close;
    // One signature serves the whole table; only the settings entry uses the preferences.
    std::function<std::unique_ptr<juce::Component>(IPersistentPropertySetHolder&, core::IBoolValue&, std::string_view)> make;
};

const Overlay overlays[] = {
    {"warning",
     "WarningDesign_xml",
     false,
     {4, 4},
     [](IPersistentPropertySetHolder&, core::IBoolValue& value, std::string_view layout) {
         return std::make_unique<WarningOverlayComponent>(value, layout);
     }},
    {"brand",
     "SylvaDesign_xml",
     true,
     {4, 4},
     [](IPersistentPropertySetHolder&, core::IBoolValue& value, std::string_view layout) {
         return std::make_unique<SylvaOverlayComponent>(value, layout);
     }},
    {"settings",
     "SettingsDesign_xml",
     true,
     {857, 31},
     [](IPersistentPropertySetHolder& processor, core::IBoolValue& value, std::string_view layout) {
         return std::make_unique<SettingsOverlayComponent>(processor, value, layout);
     }},
};

TEST(Overlays, DarkenThePageTheyCoverAndLeaveItWhenHidden)
{
    // The expected colour is blended from white and the overlay's colour: alpha 0xd9 is about 85
    // %, which brings red from 255 down to a little over 50.
    const auto darkened = juce::Colours::white.overlaidWith(juce::Colour(0xd9101012));
    for (const auto& overlay : overlays) {
        SCOPED_TRACE(overlay.name);
        test::Preferences processor;
        const auto value = Factory().createBoolValue(overlay.shown);
        const auto component = overlay.make(processor, *value, voskUI::getEmbeddedResource(overlay.layout));
        // Points far apart show that the dark layer covers the page and not just one corner.
        for (const auto point : {juce::Point<int>{2, 2}, juce::Point<int>{885, 525}, juce::Point<int>{10, 500}}) {
            const auto colour = test::colourOverWhitePage(*component, point);
            // The tolerance of 2 allows for rounding differences between blending here and in the
            // renderer.
            EXPECT_NEAR(colour.getRed(), darkened.getRed(), 2) << point.toString();
            EXPECT_NEAR(colour.getGreen(), darkened.getGreen(), 2) << point.toString();
            EXPECT_NEAR(colour.getBlue(), darkened.getBlue(), 2) << point.toString();
        }
        value->set(!overlay.shown);
        // Once hidden the overlay must paint nothing, so this compares exactly. No messages run in
        // between: setting the value has to hide it at once.
        EXPECT_EQ(test::colourOverWhitePage(*component, {2, 2}), juce::Colours::white);
    }
}

// The layout's visible flags only show while a widget is made: on an overlay every widget shows.
TEST(Overlays, ShowEveryWidgetOfTheirLayoutUnderItsName)
{
    for (const auto& overlay : overlays) {
        SCOPED_TRACE(overlay.name);
        std::vector<std::string> names;
        // The callback notes each name in layout order and returns true to keep the component,
        // while switching its visible flag off.
        const auto hidden = test::editedLayout(overlay.layout, [&](voskUI::ComponentDescription& description) {
            names.push_back(description.name);
            description.isVisible = false;
            return true;
        });
        test::Preferences processor;
        const auto value = Factory().createBoolValue(overlay.shown);
        const auto component = overlay.make(processor, *value, hidden);
        // Order counts here too: the children must stand from back to front as the layout lists
        // them.
        EXPECT_EQ(test::childIds(*component), names);
        for (const auto* child : component->getChildren())
            EXPECT_TRUE(child->isVisible()) << child->getComponentID();
    }
}

// Run under the address sanitizer: presenters and adapters unregister from widgets that still live.
TEST(Overlays, SurviveBeingBuiltUsedAndDestroyedRepeatedly)
{
    for (const auto& overlay : overlays) {
        SCOPED_TRACE(overlay.name);
        test::Preferences processor;
        // Starting from the opposite value, each round builds the overlay hidden, shows it, clicks
        // it and hides it again.
        const auto value = Factory().createBoolValue(!overlay.shown);
        for (int round = 0; round < 20; ++round) {
            const auto component = overlay.make(processor, *value, voskUI::getEmbeddedResource(overlay.layout));
            value->set(overlay.shown);
            test::PointerHarness window(*component);
            window.click(overlay.close);
            // This resets the value for the next round, whether or not the click has already
            // closed the overlay. The harness is then destroyed before the component it shows.
            value->set(!overlay.shown);
        }
    }
}

} // namespace
} // namespace voskar::halvix
