/*
 * Opens the whole editor through the test fixture and checks the twelve channel strips in its main
 * component: their names, their number of children and how they treat mouse clicks. The first
 * strip is then checked in detail, with the ids, order and bounds of its four widgets.
 */
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/editor/window/EditorRig.h"

namespace voskar::halvix {
namespace {

using test::EditorTest;

TEST_F(EditorTest, ChannelStripsHoldTheirFourWidgetsAtThePagesPlacesAndLetClicksThrough)
{
    const auto editor = openEditor();
    auto& root = editor->getMainComponent();
    for (int channel = 1; channel <= 12; ++channel) {
        SCOPED_TRACE(channel);
        auto& strip = test::widget(root, ("channelstrip_" + juce::String(channel)).toRawUTF8());
        EXPECT_EQ(strip.getName(), "channelstrip_" + juce::String(channel));
        EXPECT_EQ(strip.getNumChildComponents(), 4);
        // Both flags start at the opposite of the expected result, so the call must really write
        // them for the checks to pass.
        bool selfClicks = true;
        bool childClicks = false;
        strip.getInterceptsMouseClicks(selfClicks, childClicks);
        EXPECT_FALSE(selfClicks);
        EXPECT_TRUE(childClicks);
    }

    // Channel 1 stays where the layout puts it whatever the setup, as the first strip.
    auto& strip = test::widget(root, "channelstrip_1");
    EXPECT_EQ(strip.getBounds(), juce::Rectangle<int>(24, 132, 199, 16));
    struct Case {
        const char* id;
        juce::Rectangle<int> bounds;
    };
    // Child bounds are relative to the strip: the meter starts at 62 and is 137 wide, so it ends
    // at 199, the strip's right edge.
    const Case children[] = {{"ch1SoloTextToggle", {0, 2, 12, 12}},
                             {"ch1MuteTextToggle", {18, 2, 12, 12}},
                             {"ch1Label", {35, 3, 26, 10}},
                             {"ch1Meter", {62, 0, 137, 16}}};
    // Going by index also checks the order of the children, which in JUCE is the drawing order
    // from back to front.
    for (int i = 0; i < 4; ++i) {
        const auto& c = children[i];
        SCOPED_TRACE(c.id);
        auto* child = strip.getChildComponent(i);
        EXPECT_EQ(child->getComponentID(), c.id);
        EXPECT_EQ(child->getBounds(), c.bounds);
    }
}

} // namespace
} // namespace voskar::halvix
