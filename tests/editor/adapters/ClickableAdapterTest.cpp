/*
 * Drives a clickable adapter with hand-made mouse events and checks which of them its listeners
 * hear as clicks. For every mode, with the release inside and outside the component, a fresh
 * component, adapter and pair of listeners go through a whole gesture sent to the adapter's
 * juce::MouseListener side. The listeners write to one log, which is checked once after the press
 * and again at the end.
 */
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/adapters/Clickable.h"
#include "tests/editor/adapters/Recorder.h"

namespace voskar::halvix {
namespace {

using test::TwoListeners;

// A mouse event on the component at a point, which may lie outside it: JUCE gives the release
// to the component that took the press wherever the pointer is.
juce::MouseEvent eventAt(juce::Component& component, juce::Point<float> position)
{
    // The same point and time also serve as those of the press, so a release can be built without
    // its earlier press.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position,
                            juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                            &component, now, position, now, 1, false);
}

TEST(ClickableAdapter, ReportsPressesReleasesOrBothByMode)
{
    struct Case {
        int mode;
        int clicksOnPress;
        int clicksOnRelease;
    };
    const Case cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 1, 1}};
    for (const auto& c : cases) {
        for (const bool releasedOutside : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << (releasedOutside ? ", released outside" : ""));
            juce::Component component;
            component.setBounds(0, 0, 50, 30);
            Clickable adapter(component, c.mode);
            TwoListeners listeners(adapter);
            juce::MouseListener& asListener = adapter;

            asListener.mouseEnter(eventAt(component, {10.0f, 10.0f}));
            asListener.mouseDown(eventAt(component, {10.0f, 10.0f}));
            // One click makes two entries, one per listener. Counting before the release ties the
            // click to the press: modes 0 and 2 have 2 entries here, mode 1 has none.
            EXPECT_EQ(listeners.log.size(), 2u * static_cast<std::size_t>(c.clicksOnPress));
            asListener.mouseDrag(eventAt(component, {80.0f, 10.0f}));
            asListener.mouseUp(eventAt(component, releasedOutside ? juce::Point<float>{80.0f, 50.0f}
                                                                  : juce::Point<float>{10.0f, 10.0f}));
            asListener.mouseExit(eventAt(component, {80.0f, 50.0f}));
            // Like the enter, drag and exit, a double click must add nothing to the log.
            asListener.mouseDoubleClick(eventAt(component, {10.0f, 10.0f}));

            std::vector<std::string> expected;
            // Mode 2 runs this twice and expects a:click, b:click, a:click, b:click.
            for (int click = 0; click < c.clicksOnPress + c.clicksOnRelease; ++click)
                for (const auto& entry : listeners.both("click"))
                    expected.push_back(entry);
            EXPECT_EQ(listeners.log, expected);
        }
    }
}

} // namespace
} // namespace voskar::halvix
