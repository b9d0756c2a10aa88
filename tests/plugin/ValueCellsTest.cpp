/*
 * Drives the observable value cells through recording listeners to pin down which sets notify, in
 * what order listeners run, and what happens when a callback sets the value or edits the listener
 * list. A recorder appends each value it receives, so an expectation compares the whole history of
 * calls and not just the last one. The cells are given the addresses of recorders on the test's
 * stack, and each test has every recorder off the list again before it ends. The last test swaps
 * the cell's own storage for a caller's variable and checks both directions.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ConcurrentValueCells.h"
#include "plugin/ValueCells.h"

namespace voskar::halvix {
namespace {

// Records first and then runs the optional onCall hook, through which a test acts from inside a
// notification. An empty hook is skipped.
template <typename Value, typename T>
struct Recorder final : Value::Listener {
    void onValueChange(T newValue) override
    {
        // Recording comes before the hook so that a nested set appends its value after this one:
        // set(1) followed by a nested set(2) leaves {1, 2}, not {2, 1}.
        values.push_back(newValue);
        if (onCall)
            onCall(newValue);
    }
    std::vector<T> values;
    std::function<void(T)> onCall;
};

// Separate from Recorder because the string listener's callback takes a const reference: a
// by-value parameter would not override it, and a vector cannot hold references.
struct StringRecorder final : core::IStringValue::Listener {
    void onValueChange(const std::string& newValue) override { values.push_back(newValue); }
    std::vector<std::string> values;
};

TEST(ValueCells, SettingTheCurrentValueNotifiesOnlyTheCellsThatAlwaysNotify)
{
    BoolValue boolValue(true);
    ConcurrentBoolValue concurrentBoolValue(true);
    IntValue intValue(7);
    UnitChoiceValue unitValue;
    FloatValue floatValue(1.5f);
    StringValue stringValue;
    Recorder<core::IBoolValue, bool> boolRecorder, concurrentRecorder;
    Recorder<core::IIntValue, int> intRecorder;
    Recorder<core::IChoiceValue<core::Unit>, core::Unit> unitRecorder;
    Recorder<core::IFloatValue, float> floatRecorder;
    StringRecorder stringRecorder;
    boolValue.addListener(&boolRecorder);
    concurrentBoolValue.addListener(&concurrentRecorder);
    intValue.addListener(&intRecorder);
    unitValue.addListener(&unitRecorder);
    floatValue.addListener(&floatRecorder);
    stringValue.addListener(&stringRecorder);

    boolValue.set(true);
    concurrentBoolValue.set(true);
    intValue.set(7);
    // The cell was default-constructed and this set is expected to stay silent, so metric must be
    // its initial unit.
    unitValue.set(core::Unit::metric);
    floatValue.set(1.5f);
    stringValue.set("");
    // Handing the cell its own text back still counts as a set, so the string recorder ends with
    // two entries.
    stringValue.set(stringValue.get());
    EXPECT_TRUE(boolRecorder.values.empty());
    EXPECT_TRUE(concurrentRecorder.values.empty());
    EXPECT_TRUE(intRecorder.values.empty());
    EXPECT_TRUE(unitRecorder.values.empty());
    EXPECT_EQ(floatRecorder.values, std::vector<float>{1.5f});
    EXPECT_EQ(stringRecorder.values, (std::vector<std::string>{"", ""}));

    // Real changes now. The recorders that stayed silent get exactly one entry each, which shows
    // that they were registered all along.
    boolValue.set(false);
    concurrentBoolValue.set(false);
    intValue.set(8);
    unitValue.set(core::Unit::imperial);
    stringValue.set("abc");
    EXPECT_EQ(boolRecorder.values, std::vector<bool>{false});
    EXPECT_EQ(concurrentRecorder.values, std::vector<bool>{false});
    EXPECT_EQ(intRecorder.values, std::vector<int>{8});
    EXPECT_EQ(unitRecorder.values, std::vector<core::Unit>{core::Unit::imperial});
    EXPECT_EQ(stringValue.get(), "abc");
    EXPECT_EQ(unitValue.getNumChoices(), 2u);

    boolValue.removeListener(&boolRecorder);
    concurrentBoolValue.removeListener(&concurrentRecorder);
    intValue.removeListener(&intRecorder);
    unitValue.removeListener(&unitRecorder);
    floatValue.removeListener(&floatRecorder);
    stringValue.removeListener(&stringRecorder);
}

TEST(ValueCells, ToggleNotifiesEveryListenerOnceWithTheNewValue)
{
    BoolValue boolValue(false);
    ConcurrentBoolValue concurrentBoolValue(true);
    Recorder<core::IBoolValue, bool> first, second;
    // The casts give the braced list a single element type. One cell starts false and the other
    // true, so toggling is checked in both directions.
    for (core::IBoolValue* value :
         {static_cast<core::IBoolValue*>(&boolValue), static_cast<core::IBoolValue*>(&concurrentBoolValue)}) {
        first.values.clear();
        second.values.clear();
        const bool before = value->get();
        value->addListener(&first);
        value->addListener(&second);
        value->toggle();
        EXPECT_EQ(value->get(), !before);
        EXPECT_EQ(first.values, std::vector<bool>{!before});
        EXPECT_EQ(second.values, std::vector<bool>{!before});
        value->removeListener(&first);
        value->removeListener(&second);
    }
}

TEST(ValueCells, ListenersAreCalledOnceEachInTheOrderOfRegistration)
{
    IntValue value(0);
    std::vector<int> order;
    Recorder<core::IIntValue, int> listeners[3];
    // i is captured by value because the callbacks run after the loop has ended.
    for (int i = 0; i < 3; ++i)
        listeners[i].onCall = [&order, i](int) { order.push_back(i); };
    value.addListener(&listeners[1]);
    value.addListener(&listeners[0]);
    value.addListener(&listeners[2]);
    // Adding a listener again neither calls it twice nor moves it, and a null listener is ignored,
    // so the order stays {1, 0, 2}.
    value.addListener(&listeners[0]);
    value.addListener(nullptr);

    value.set(1);
    EXPECT_EQ(order, (std::vector<int>{1, 0, 2}));

    // One removal is enough even for a listener that was added twice: it does not see the 2.
    value.removeListener(&listeners[0]);
    value.set(2);
    EXPECT_EQ(listeners[0].values, std::vector<int>{1});
    value.removeListener(&listeners[1]);
    value.removeListener(&listeners[2]);
}

TEST(ValueCells, ASetFromInsideACallbackReachesLaterListenersWithTheNewerValue)
{
    IntValue value(0);
    Recorder<core::IIntValue, int> setter, later;
    setter.onCall = [&](int newValue) {
        // Without this condition the nested notification would set the value again.
        if (newValue == 1)
            value.set(2);
    };
    value.addListener(&setter);
    value.addListener(&later);

    // The setter gets 1 and sets 2, and the nested pass gives 2 to both. The outer pass then goes
    // on to the later listener with the current value, so that one never sees 1.
    value.set(1);
    EXPECT_EQ(setter.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(later.values, (std::vector<int>{2, 2})); // nested pass, then the rest of the outer pass
    value.removeListener(&setter);
    value.removeListener(&later);
}

TEST(ValueCells, ChangesOfTheListDuringAPassTakeEffectAsTheyHappen)
{
    FloatValue value(0.0f);
    Recorder<core::IFloatValue, float> remover, removed, adder, added;
    remover.onCall = [&](float) { value.removeListener(&removed); };
    adder.onCall = [&](float) { value.addListener(&added); };
    value.addListener(&remover);
    value.addListener(&removed);
    value.addListener(&adder);

    // The remover runs first and takes the next listener off before its turn. The one appended by
    // the adder has to wait for the next set.
    value.set(1.0f);
    EXPECT_TRUE(removed.values.empty());
    EXPECT_TRUE(added.values.empty());

    // The adder and the remover repeat their calls here: adding a listener already present and
    // removing an absent one change nothing, so 2 arrives once.
    value.set(2.0f);
    EXPECT_EQ(added.values, std::vector<float>{2.0f});
    EXPECT_EQ(remover.values, (std::vector<float>{1.0f, 2.0f}));

    // A listener may also remove itself during its own callback.
    remover.onCall = [&](float) { value.removeListener(&remover); };
    // The remover leaves during this pass, yet the added listener behind it still receives 3.
    value.set(3.0f);
    value.set(4.0f);
    EXPECT_EQ(remover.values, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(added.values, (std::vector<float>{2.0f, 3.0f, 4.0f}));
    value.removeListener(&adder);
    value.removeListener(&added);
}

TEST(ValueCells, BoundCellsReadAndWriteTheCallersVariable)
{
    bool flag = false;
    int number = 3;
    // std::ref ties the cell to the variable instead of a copy, so the variables are declared
    // first and outlive the cells.
    BoolValue boundBool(std::ref(flag));
    IntValue boundInt(std::ref(number));
    Recorder<core::IIntValue, int> recorder;
    boundInt.addListener(&recorder);

    number = 11; // past the cell: no notification, but the next get sees it
    EXPECT_EQ(boundInt.get(), 11);
    EXPECT_TRUE(recorder.values.empty());
    boundInt.set(12);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(recorder.values, std::vector<int>{12});

    boundBool.toggle();
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_FALSE(boundBool.get());
    boundInt.removeListener(&recorder);
}

} // namespace
} // namespace voskar::halvix
