/*
 * Checks the adapters that show, place or describe widgets: visibility, label and multiline text,
 * component position and children, meter and ternary light. The tests put an adapter on a real
 * widget, act through the adapter and read the outcome mostly from the widget itself. Where
 * building the adapter has an effect of its own, the widget is first given a state that the effect
 * must change. Widgets are declared before their adapters and so outlive them.
 */
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/adapters/Component.h"
#include "editor/adapters/Indicators.h"
#include "editor/adapters/Showables.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

TEST(ShowAdapters, ViewLeavesTheComponentShownAndShowableHidesItWhenBuilt)
{
    juce::Component viewed;
    juce::Component hidden;
    // A juce::Component starts invisible, so both are shown first; otherwise the hidden state
    // after building the Showable would prove nothing.
    viewed.setVisible(true);
    hidden.setVisible(true);
    View view(viewed);
    Showable showable(hidden);
    EXPECT_TRUE(viewed.isVisible());
    EXPECT_FALSE(hidden.isVisible());

    showable.setVisible(true);
    EXPECT_TRUE(hidden.isVisible());
    view.setVisible(false);
    EXPECT_FALSE(viewed.isVisible());
}

class LabelChanges final : public juce::Label::Listener {
public:
    void labelTextChanged(juce::Label*) override { ++count; }
    int count = 0;
};

TEST(LabelAdapter, ShowsUtf8TextWithoutTellingTheLabelsListeners)
{
    juce::Label label;
    LabelChanges changes;
    label.addListener(&changes);
    Label adapter(label);

    adapter.setText("24 \xc2\xb0");
    // Running the loop gives a posted notification time to arrive, so the zero count below covers
    // late calls too.
    test::pumpMessages(20);
    // The literal holds UTF-8 bytes, and juce::String takes a plain char pointer as ASCII, so the
    // expected text has to go through CharPointer_UTF8.
    EXPECT_EQ(label.getText(), juce::String(juce::CharPointer_UTF8("24 \xc2\xb0")));
    EXPECT_EQ(changes.count, 0);

    adapter.setVisible(true);
    EXPECT_TRUE(label.isVisible());
    // The label keeps a plain pointer to the listener, which is destroyed before the label, so it
    // is taken off first.
    label.removeListener(&changes);
}

TEST(MultilineTextAdapter, SetsTheWidgetsTextAndVisibility)
{
    voskUI::MultilineText text(voskUI::MultilineTextParameterSet{});
    MultilineText adapter(text);
    adapter.setText("first\nsecond \xe2\x80\x93 third");
    EXPECT_EQ(text.getText(), juce::String(juce::CharPointer_UTF8("first\nsecond \xe2\x80\x93 third")));
    adapter.setVisible(true);
    EXPECT_TRUE(text.isVisible());
    adapter.setVisible(false);
    EXPECT_FALSE(text.isVisible());
}

// A strip: a group at (10, 20) sized 30 x 40 with children "solo" and "mute", a grandchild
// "inner" inside "solo", and a second child also called "mute".
struct Strip {
    Strip()
    {
        group.setBounds(10, 20, 30, 40);
        // The order matters: mute is added before secondMute, which makes it the first match for
        // the id they share.
        for (auto* child : {&solo, &mute, &secondMute})
            group.addChildComponent(child);
        solo.addChildComponent(inner);
        solo.setComponentID("solo");
        mute.setComponentID("mute");
        secondMute.setComponentID("mute");
        inner.setComponentID("inner");
        // Differs from the default order of 0, so a lookup that finds the wrong child shows.
        solo.setExplicitFocusOrder(3);
    }

    // Members are destroyed in reverse order, so the children go before the group and detach
    // themselves from a parent that still exists.
    juce::Component group, solo, mute, secondMute, inner;
};

TEST(ComponentAdapter, MovesOneCoordinateAndKeepsTheOtherAndTheSize)
{
    Strip strip;
    Component adapter(strip.group);
    adapter.setX(100);
    EXPECT_EQ(strip.group.getBounds(), juce::Rectangle<int>(100, 20, 30, 40));
    // A negative coordinate is taken as it is, not clamped to 0, and x keeps the 100 set before.
    adapter.setY(-5);
    EXPECT_EQ(strip.group.getBounds(), juce::Rectangle<int>(100, -5, 30, 40));
    EXPECT_EQ(adapter.getX(), 100);
    EXPECT_EQ(adapter.getY(), -5);

    adapter.setEnabled(false);
    EXPECT_FALSE(strip.group.isEnabled());
    adapter.setEnabled(true);
    EXPECT_TRUE(strip.group.isEnabled());
}

TEST(ComponentAdapter, ReachesTheFirstDirectChildWithTheId)
{
    Strip strip;
    Component adapter(strip.group);
    EXPECT_EQ(adapter.getFocusOrder("solo"), 3);

    adapter.setFocusOrder("mute", 7);
    adapter.setTitle("mute", "Mute channel 1 \xe2\x80\x93 left");
    EXPECT_EQ(strip.mute.getExplicitFocusOrder(), 7);
    EXPECT_EQ(strip.mute.getTitle(), juce::String(juce::CharPointer_UTF8("Mute channel 1 \xe2\x80\x93 left")));
    // The second child with the id keeps the default order and an empty title, which shows that
    // the search stops at the first match.
    EXPECT_EQ(strip.secondMute.getExplicitFocusOrder(), 0);
    EXPECT_TRUE(strip.secondMute.getTitle().isEmpty());
    EXPECT_EQ(adapter.getFocusOrder("mute"), 7);
}

TEST(ComponentAdapter, ThrowsForAGrandchildOrAnUnknownIdAndChangesNothing)
{
    // One entry for each adapter method that looks a child up by id, so that all three meet the
    // same bad ids.
    const std::function<void(Component&, const std::string&)> operations[] = {
        [](Component& c, const std::string& id) { static_cast<void>(c.getFocusOrder(id)); },
        [](Component& c, const std::string& id) { c.setFocusOrder(id, 9); },
        [](Component& c, const std::string& id) { c.setTitle(id, "title"); },
    };
    // "inner" exists but one level too deep, and "Solo" differs from "solo" in case alone. The
    // empty id matches nothing because every direct child of the strip has an id.
    for (const char* id : {"inner", "", "Solo", "unknown"}) {
        for (std::size_t operation = 0; operation < std::size(operations); ++operation) {
            SCOPED_TRACE(testing::Message() << "id '" << id << "', operation " << operation);
            // A new strip for each operation keeps a change made by one from showing in the checks
            // of the next.
            Strip strip;
            Component adapter(strip.group);
            try {
                operations[operation](adapter, id);
                // Reached when the call returns normally. The failure is recorded without leaving
                // the loop, so the remaining ids and operations still run.
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "No such component");
            }
            // The grandchild is what a recursive search would have changed, to order 9 or to the
            // title "title".
            EXPECT_EQ(strip.inner.getExplicitFocusOrder(), 0);
            EXPECT_TRUE(strip.inner.getTitle().isEmpty());
        }
    }
}

TEST(MeterAdapter, ClearsTheSecondaryBarWhenBuiltAndForwardsValueAndPeak)
{
    voskUI::Meter meter(voskUI::MeterParameterSet{});
    // Set before the adapter exists, so that the zero read afterwards can come from nothing but
    // building it.
    meter.setSecondaryValue(0.7f);
    Meter adapter(meter);
    EXPECT_EQ(meter.getSecondaryValue(), 0.0f);

    adapter.setValue(0.25f);
    adapter.setPeakValue(0.5f);
    EXPECT_FLOAT_EQ(adapter.getValue(), 0.25f);
    EXPECT_FLOAT_EQ(adapter.getPeakValue(), 0.5f);
    // Both numbers differ from the 0.25 and 0.5 set one by one above, so a value left over from
    // those calls would fail.
    adapter.setValueAndPeak(0.125f, 0.75f);
    EXPECT_FLOAT_EQ(meter.getValue(), 0.125f);
    EXPECT_FLOAT_EQ(meter.getPeakValue(), 0.75f);

    // The colour is compared with the one in use after building, not with a fixed one, so the test
    // holds for whatever colours the parameter set gives.
    const auto built = meter.getIndicatorColorInUse();
    adapter.setPeakHighlighted(true);
    EXPECT_NE(meter.getIndicatorColorInUse(), built);
    adapter.setPeakHighlighted(false);
    EXPECT_EQ(meter.getIndicatorColorInUse(), built);
}

TEST(TernaryLightAdapter, SetsTheStateAndTheHelpText)
{
    voskUI::TernaryLight light(voskUI::TernaryLightParameterSet{});
    TernaryLight adapter(light);
    adapter.setState(2);
    EXPECT_EQ(light.getState(), 2);
    adapter.setState(1);
    EXPECT_EQ(light.getState(), 1);
    adapter.setHelpText("Connected");
    EXPECT_EQ(light.getHelpText(), "Connected");
}

} // namespace
} // namespace voskar::halvix
