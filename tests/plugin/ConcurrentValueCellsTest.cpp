/*
 * Checks that a boolean cell tells its listeners about real changes and toggles, and that toggles
 * from two threads at once are all counted.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ConcurrentValueCells.h"

namespace voskar::halvix {
namespace {

struct BoolRecorder final : core::IBoolValue::Listener {
    void onValueChange(bool newValue) override { values.push_back(newValue); }
    std::vector<bool> values;
};

TEST(ConcurrentBoolValue, NotifiesOnAChangeAndOnEveryToggle)
{
    ConcurrentBoolValue value(false);
    BoolRecorder recorder;
    value.addListener(&recorder);
    // Setting the value it already has is silent, so the recorder hears true from the first
    // set(true), nothing from the second, then false and true from the toggles. The toggle after
    // the removal goes unheard but still leaves the value false.
    value.set(false);
    value.set(true);
    value.set(true);
    value.toggle();
    value.toggle();
    value.removeListener(&recorder);
    value.toggle();
    EXPECT_EQ(recorder.values, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(value.get());
}

// Two threads toggling at once lose no toggle: an even number of them restores the value, and
// each one notifies once.
TEST(ConcurrentBoolValue, TogglesFromTwoThreadsAreNeverLost)
{
    struct Counter final : core::IBoolValue::Listener {
        void onValueChange(bool) override { calls.fetch_add(1); }
        // Atomic because both threads can be inside the callback at the same time.
        std::atomic<int> calls{0};
    };
    constexpr int togglesPerThread = 10000;
    ConcurrentBoolValue value(true);
    Counter counter;
    value.addListener(&counter);
    const auto toggleMany = [&] {
        for (int i = 0; i < togglesPerThread; ++i)
            value.toggle();
    };
    std::thread other(toggleMany);
    toggleMany();
    other.join();
    value.removeListener(&counter);
    EXPECT_TRUE(value.get());
    // The final value alone would miss an even number of lost toggles; the count of 20000 does
    // not.
    EXPECT_EQ(counter.calls.load(), 2 * togglesPerThread);
}

} // namespace
} // namespace voskar::halvix
