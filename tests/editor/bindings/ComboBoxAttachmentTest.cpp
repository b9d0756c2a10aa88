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
        for (std::size_t index = 0; index < test::testSetupNames.size(); ++index)
            box.addItem(test::testSetupNames[index], static_cast<int>(index) + 1);
        host.parameter("setup").setValueNotifyingHost(host.parameter("setup").convertTo0to1(3.0f));
    }

    void hostSets(float index)
    {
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

    for (const float index : {1.0f, 4.0f, 0.0f, 0.0f}) {
        SCOPED_TRACE(index);
        setup.hostSets(index);
        EXPECT_EQ(setup.box.getSelectedItemIndex(), static_cast<int>(index));
    }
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
    EXPECT_EQ(setup.hostValue(), 4.0f);
}

} // namespace
} // namespace voskar::halvix
