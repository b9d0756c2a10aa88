/*
 * Checks the attachment that ties a choice parameter to a juce::ComboBox in both directions. A
 * value set by the host must show in the box without the menu's listeners hearing it as a choice,
 * while a choice made in the box must reach both the parameter and the listeners. The last test
 * leaves out the item of an empty choice, so that item places and choice indices drift apart.
 */
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/adapters/DropDownMenu.h"
#include "editor/bindings/ComboBoxAttachment.h"
#include "tests/editor/adapters/Recorder.h"
#include "tests/plugin/HostParameters.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

using test::TwoListeners;

// The "setup" parameter bound to a box of its choices through the attachment, with the
// drop-down adapter over the box.
struct BoundSetup {
    BoundSetup()
    {
        // Item ids are the choice index plus one, because a ComboBox reserves id 0 for no
        // selection.
        for (std::size_t index = 0; index < test::testSetupNames.size(); ++index)
            box.addItem(test::testSetupNames[index], static_cast<int>(index) + 1);
        // Moves the parameter to choice 3 before a test builds its attachment, so the attachment
        // has to pick up a value that was already there.
        host.parameter("setup").setValueNotifyingHost(host.parameter("setup").convertTo0to1(3.0f));
    }

    void hostSets(float index)
    {
        // The host works with normalised values, so the choice index is converted to the range 0
        // to 1 on the way in and back again in hostValue.
        auto& parameter = host.parameter("setup");
        parameter.setValueNotifyingHost(parameter.convertTo0to1(index));
    }
    float hostValue() { return host.parameter("setup").convertFrom0to1(host.parameter("setup").getValue()); }

    test::HostParameters host;
    juce::ComboBox box;
    DropDownMenu adapter{box};
    TwoListeners<DropDownMenu> listeners{adapter};
};

TEST(ComboBoxAttachment, ShowsHostValuesWithoutReportingThemAsChoices)
{
    BoundSetup setup;
    const ComboBoxAttachment attachment(setup.host.parameter("setup"), setup.box);
    EXPECT_EQ(setup.box.getSelectedItemIndex(), 3);

    // The second 0 repeats the value already shown, which must change nothing and report nothing.
    for (const float index : {1.0f, 4.0f, 0.0f, 0.0f}) {
        SCOPED_TRACE(index);
        setup.hostSets(index);
        EXPECT_EQ(setup.box.getSelectedItemIndex(), static_cast<int>(index));
    }
    // Notifications from the box may be posted, so the loop runs before the empty log is taken as
    // proof.
    test::pumpMessages(30);
    EXPECT_TRUE(setup.listeners.log.empty());
}

TEST(ComboBoxAttachment, WritesTheUsersChoiceAndTheMenuReportsIt)
{
    BoundSetup setup;
    const ComboBoxAttachment attachment(setup.host.parameter("setup"), setup.box);

    setup.box.setSelectedItemIndex(1, juce::sendNotificationSync);
    EXPECT_EQ(setup.hostValue(), 1.0f);
    EXPECT_EQ(setup.listeners.log, setup.listeners.both("selection 1"));

    setup.listeners.log.clear();
    setup.box.setSelectedItemIndex(4, juce::sendNotificationSync);
    EXPECT_EQ(setup.hostValue(), 4.0f);
    EXPECT_EQ(setup.listeners.log, setup.listeners.both("selection 4"));

    // Clearing the box is no choice of a setup.
    setup.box.setSelectedId(0, juce::sendNotificationSync);
    // The box now has no selected item, but the parameter keeps choice 4 from before.
    EXPECT_EQ(setup.hostValue(), 4.0f);
}

// A choice with an empty text has no item, so the items after it stand one place earlier than
// their choices: the item id, not the item's place, names the choice.
TEST(ComboBoxAttachment, MapsChoicesToItemIdsWhenAnEmptyChoiceHasNoItem)
{
    test::HostParameters host({"Model A", "", "Model C", "Model D"});
    auto& parameter = host.parameter("hpc_model");
    juce::ComboBox box;
    const auto choices = dynamic_cast<juce::AudioParameterChoice&>(parameter).choices;
    // The items get the ids 1, 3 and 4 at the places 0, 1 and 2; id 2 is left out with the empty
    // choice.
    for (int index = 0; index < choices.size(); ++index)
        if (choices[index].isNotEmpty())
            box.addItem(choices[index], index + 1);
    const ComboBoxAttachment attachment(parameter, box);
    const auto hostIndex = [&] { return juce::roundToInt(parameter.convertFrom0to1(parameter.getValue())); };

    struct Case {
        int hostSets;
        juce::String shown;
    };
    // Choice 3 has id 4 and stands at place 2, so going by place would miss it. Choice 1 has no
    // item, and the box must then drop "Model A" and show no text.
    const Case shown[] = {{2, "Model C"}, {3, "Model D"}, {0, "Model A"}, {1, ""}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.hostSets);
        parameter.setValueNotifyingHost(parameter.convertTo0to1(static_cast<float>(c.hostSets)));
        EXPECT_EQ(box.getText(), c.shown);
    }

    // Places 1, 2 and 0 carry the ids 3, 4 and 1, so the host must end up at the choices 2, 3 and
    // 0. The parameter starts at choice 1 from the loop above, so the first pass is a real change.
    for (const int item : {1, 2, 0}) {
        SCOPED_TRACE(item);
        box.setSelectedItemIndex(item, juce::sendNotificationSync);
        EXPECT_EQ(hostIndex(), box.getSelectedId() - 1);
    }
}

} // namespace
} // namespace voskar::halvix
