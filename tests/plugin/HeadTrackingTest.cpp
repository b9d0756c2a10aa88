/*
 * Checks the state behind head tracking without synchronizers or an editor: the texts of the
 * connection states, the values HeadTracking starts with and its link to the host's yaw parameter,
 * and when a ConcurrentIntValue notifies. A recording listener collects the values it is told.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/HeadTracking.h"
#include "tests/plugin/HostParameters.h"

namespace voskar::halvix {
namespace {

struct IntRecorder final : core::IIntValue::Listener {
    void onValueChange(int newValue) override { values.push_back(newValue); }
    std::vector<int> values;
};

TEST(ConnectionState, HasATextForEachOfItsThreeStatesOnly)
{
    EXPECT_EQ(core::connectionStateText(core::portAvailable), "port available");
    EXPECT_EQ(core::connectionStateText(core::validMessageReceived), "valid message received");
    EXPECT_EQ(core::connectionStateText(core::portBlocked), "port blocked");
    // The nearest values on either side of the valid range.
    for (const int state : {-1, 3}) {
        SCOPED_TRACE(state);
        try {
            core::connectionStateText(state);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "invalid connection state");
        }
    }
}

TEST(HeadTracking, StartsAvailableAtYawZeroWithTheHostYawAndAnUnboundReceiverOn7001)
{
    test::HostParameters host;
    HeadTracking headTracking(host.tree);
    EXPECT_EQ(headTracking.getConnectionState().get(), core::portAvailable);
    EXPECT_EQ(headTracking.getYaw().get(), 0);
    EXPECT_EQ(headTracking.getOscReceiver().getPort(), 7001);

    IntRecorder recorder;
    headTracking.getYawParameter().addListener(&recorder);
    // Must reach both the host's parameter tree and the listener before the checks, as nothing is
    // pumped here.
    headTracking.getYawParameter().set(45);
    EXPECT_EQ(host.tree.getRawParameterValue("yaw")->load(), 45.0f);
    EXPECT_EQ(recorder.values, std::vector<int>{45});
    // The recorder is destroyed before headTracking, so it must be unregistered first.
    headTracking.getYawParameter().removeListener(&recorder);
}

TEST(ConcurrentIntValue, NotifiesOnlyWhenTheValueChanges)
{
    ConcurrentIntValue value(3);
    IntRecorder recorder;
    value.addListener(&recorder);
    // Setting 3 again is silent, the first -7 notifies, the second does not, and 1 comes after the
    // listener has left.
    value.set(3);
    value.set(-7);
    value.set(-7);
    value.removeListener(&recorder);
    value.set(1);
    EXPECT_EQ(recorder.values, std::vector<int>{-7});
    EXPECT_EQ(value.get(), 1);
}

} // namespace
} // namespace voskar::halvix
