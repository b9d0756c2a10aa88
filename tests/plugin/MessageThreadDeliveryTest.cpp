/*
 * Checks how values get from any thread to a handler on the message thread. The test body itself
 * runs on the message thread, so a call from there arrives directly, while one from a std::thread
 * waits until the test runs the message loop. Joining the thread before checking makes the outcome
 * independent of scheduling.
 */
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/MessageThreadDelivery.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

struct Received {
    std::vector<int> values;
    bool offMessageThread = false;
};

// The handler keeps a reference, so received must outlive the delivery; the tests declare it
// first. The flag is combined with |= so that one call on a wrong thread stays visible after later
// correct ones.
MessageThreadDelivery<int>::Handler recordInto(Received& received)
{
    return [&received](int value) {
        received.values.push_back(value);
        received.offMessageThread |= !juce::MessageManager::existsAndIsCurrentThread();
    };
}

TEST(MessageThreadDelivery, CallsThroughOnTheMessageThread)
{
    Received received;
    MessageThreadDelivery<int> delivery(recordInto(received));
    delivery.deliver(3);
    delivery.deliver(4);
    EXPECT_EQ(received.values, (std::vector<int>{3, 4}));
}

TEST(MessageThreadDelivery, HandsOnlyTheLatestValueFromAnotherThreadToTheMessageThread)
{
    Received received;
    MessageThreadDelivery<int> delivery(recordInto(received));
    std::thread([&] {
        for (int value = 1; value <= 1000; ++value)
            delivery.deliver(value);
    }).join();
    // Nothing can have arrived yet, since this thread has not run its message loop.
    EXPECT_TRUE(received.values.empty());
    EXPECT_TRUE(test::pumpUntil([&] { return !received.values.empty(); }));
    // Keeps the loop running after the first arrival, so that a second, superfluous call would
    // show up in the values.
    test::pumpMessages(20);
    EXPECT_EQ(received.values, std::vector<int>{1000});
    EXPECT_FALSE(received.offMessageThread);
}

TEST(MessageThreadDelivery, NeverLetsAnOlderValueFromAnotherThreadFollowANewerOne)
{
    Received received;
    MessageThreadDelivery<int> delivery(recordInto(received));
    std::thread([&] { delivery.deliver(1); }).join();
    delivery.deliver(2); // on the message thread, after the other thread's change
    test::pumpMessages(30);
    EXPECT_EQ(received.values, std::vector<int>{2});
}

TEST(MessageThreadDelivery, DropsAWaitingValueWhenCancelledOrDestroyed)
{
    Received received;
    MessageThreadDelivery<int> kept(recordInto(received));
    std::thread([&] { kept.deliver(1); }).join();
    kept.cancel();
    {
        // Leaving the scope destroys this delivery while 2 is still waiting.
        MessageThreadDelivery<int> destroyed(recordInto(received));
        std::thread([&] { destroyed.deliver(2); }).join();
    }
    test::pumpMessages(30);
    EXPECT_TRUE(received.values.empty());
}

} // namespace
} // namespace voskar::halvix
