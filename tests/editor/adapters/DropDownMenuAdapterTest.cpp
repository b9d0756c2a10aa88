/*
 * Checks that the drop-down adapter speaks in item indices while the juce::ComboBox below it works
 * with item ids. One test switches items on and off by index and reads the box by id; the other
 * changes the box's selection and compares what two listeners log, for synchronous and posted
 * notifications.
 */
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/adapters/DropDownMenu.h"
#include "tests/editor/adapters/Recorder.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

using test::TwoListeners;

// Items whose ids are not their indices plus one, behind a heading and a separator, so that an
// index taken for an id shows.
void fill(juce::ComboBox& box, int count)
{
    box.addSectionHeading("Setups");
    box.addSeparator();
    // Indices 0, 1 and 2 get the ids 10, 20 and 30.
    for (int index = 0; index < count; ++index)
        box.addItem("item " + juce::String(index), 10 * (index + 1));
}

TEST(DropDownMenuAdapter, EnablesTheItemAtAnIndexInMenuOrder)
{
    struct Case {
        int index;
        int disabledId; // 0: none
    };
    // Index 3 is one past the last item and -1 is before the first, so neither disables anything.
    // 20 is the id of the second item but no valid index: an adapter that took it for an id would
    // disable that item.
    const Case cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, 0}, {-1, 0}, {20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        juce::ComboBox box;
        fill(box, 3);
        DropDownMenu adapter(box);
        adapter.setItemEnabled(c.index, false);
        for (const int id : {10, 20, 30})
            EXPECT_EQ(box.isItemEnabled(id), id != c.disabledId) << "id " << id;
        adapter.setItemEnabled(c.index, true);
        for (const int id : {10, 20, 30})
            EXPECT_TRUE(box.isItemEnabled(id)) << "id " << id;
    }
}

TEST(DropDownMenuAdapter, ReportsTheSelectedIndexAndMinusOneForNoSelection)
{
    juce::ComboBox box;
    fill(box, 3);
    DropDownMenu adapter(box);
    TwoListeners listeners(adapter);

    box.setSelectedItemIndex(2, juce::sendNotificationSync);
    EXPECT_EQ(listeners.log, listeners.both("selection 2"));

    listeners.log.clear();
    box.setSelectedId(10); // as the popup sets a choice: asynchronously
    EXPECT_TRUE(test::pumpUntil([&] { return !listeners.log.empty(); }));
    EXPECT_EQ(listeners.log, listeners.both("selection 0"));

    listeners.log.clear();
    // A ComboBox reserves id 0 for no selection, which the adapter reports as index -1.
    box.setSelectedId(0, juce::sendNotificationSync);
    EXPECT_EQ(listeners.log, listeners.both("selection -1"));
}

} // namespace
} // namespace voskar::halvix
