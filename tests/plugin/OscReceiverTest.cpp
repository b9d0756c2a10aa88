#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/OscReceiver.h"
#include "tests/plugin/MessageLoop.h"
#include "tests/plugin/OscTestClient.h"
#include "tools/fuzz/OscDatagrams.h"

namespace voskar::halvix {
namespace {

using fuzz::osc::Datagram;

struct YawRecorder final : core::IOscReceiver::Listener {
    void onYawReceived(int yawDegrees) override { yaws.push_back(yawDegrees); }
    std::vector<int> yaws;
};

// A receiver bound to a free port with a recorder listening.
struct BoundReceiver {
    BoundReceiver()
    {
        receiver.addListener(&recorder);
        receiver.setPort(port);
        connected = receiver.connect();
    }
    ~BoundReceiver() { receiver.removeListener(&recorder); }

    // Sends "/ypr fff yaw 0 0" and waits until the recorder heard anything new.
    bool sendYaw(const std::string& yaw)
    {
        const auto before = recorder.yaws.size();
        test::sendOsc(port, "/ypr", "fff", {yaw, "0", "0"});
        return test::pumpUntil([&] { return recorder.yaws.size() > before; });
    }

    const int port = test::findFreePort();
    OscReceiver receiver;
    YawRecorder recorder;
    bool connected = false;
};

TEST(OscReceiver, StartsOnPort7001Unbound)
{
    OscReceiver receiver;
    EXPECT_EQ(receiver.getPort(), 7001);
}

TEST(OscReceiver, DeliversTheYawOfAValidMessageTruncatedTowardZeroOnTheMessageThread)
{
    struct Case {
        std::string yaw;
        int expected;
    };
    const Case cases[] = {{"30.9", 30}, {"-0.5", 0}, {"-12.9", -12}, {"180", 180}, {"-725.25", -725}};
    BoundReceiver bound;
    ASSERT_TRUE(bound.connected);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        ASSERT_TRUE(bound.sendYaw(c.yaw));
        EXPECT_EQ(bound.recorder.yaws.back(), c.expected);
    }
}

TEST(OscReceiver, IgnoresMessagesOfAnotherShapeAddressOrAnUnusableYaw)
{
    struct Case {
        const char* what;
        std::string address;
        std::string types;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"two floats", "/ypr", "ff", {"10", "0"}},
        {"four floats", "/ypr", "ffff", {"10", "0", "0", "0"}},
        {"an int32 yaw", "/ypr", "iff", {"10", "0", "0"}},
        {"a double yaw", "/ypr", "dff", {"10", "0", "0"}},
        {"another address", "/xyz", "fff", {"10", "0", "0"}},
        {"a longer address", "/ypr/extra", "fff", {"10", "0", "0"}},
        {"a NaN yaw", "/ypr", "fff", {"nan", "0", "0"}},
        {"an infinite yaw", "/ypr", "fff", {"inf", "0", "0"}},
        {"a yaw beyond the int range", "/ypr", "fff", {"3e9", "0", "0"}},
        {"a yaw below the int range", "/ypr", "fff", {"-3e9", "0", "0"}},
    };
    BoundReceiver bound;
    ASSERT_TRUE(bound.connected);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::sendOsc(bound.port, c.address, c.types, c.values);
        test::pumpMessages(150);
        EXPECT_TRUE(bound.recorder.yaws.empty());
    }
    // The receiver is still listening: a valid message after all of them arrives.
    ASSERT_TRUE(bound.sendYaw("42"));
    EXPECT_EQ(bound.recorder.yaws, std::vector<int>{42});
}

// Datagrams that crashed or stalled a general OSC parser on the port, each sent from the network
// side to a receiver of its own: none may deliver a yaw, and the receiver must still hear the next
// valid message at once (and close at the end of the test without waiting).
struct HostileDatagram {
    const char* name;
    Datagram datagram;
};

Datagram hugeBlob()
{
    Datagram arguments;
    fuzz::osc::appendBigEndian32(arguments, 0x7fffffff);
    return fuzz::osc::message("/ypr", ",b", arguments);
}

class OscReceiverHostile : public testing::TestWithParam<HostileDatagram> {};

TEST_P(OscReceiverHostile, DeliversNothingAndKeepsListening)
{
    BoundReceiver bound;
    ASSERT_TRUE(bound.connected);
    test::sendDatagram(bound.port, GetParam().datagram);
    // Only the latest yaw waits for the message thread: a yaw the datagram gave would be lost
    // behind the marker unless it is delivered before the marker is sent.
    ASSERT_TRUE(test::waitUntilReceiveQueueIsEmpty(bound.port));
    test::pumpMessages(150);
    ASSERT_TRUE(bound.sendYaw("1"));
    EXPECT_EQ(bound.recorder.yaws, std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(
    OscReceiver, OscReceiverHostile,
    testing::Values(
        // Sends a general address tokeniser back before the token's start: a negative-size copy.
        HostileDatagram{"LoneContinuationByteInTheAddress", fuzz::osc::message("/\xaf", ",fff", Datagram(12))},
        // Minutes of backtracking in a pattern matcher, and recursion as deep as the pattern.
        HostileDatagram{"SlashThen8000StarsThenX", fuzz::osc::message("/" + std::string(8000, '*') + "x", ",fff", Datagram(12))},
        HostileDatagram{"SlashThen60000Stars", fuzz::osc::message("/" + std::string(60000, '*'), ",fff", Datagram(12))},
        HostileDatagram{"PatternThatMatchesTheAddress", fuzz::osc::message("/y*", ",fff", fuzz::osc::floatArguments(66.0f))},
        HostileDatagram{"BlobOf0x7fffffffBytes", hugeBlob()},
        // Nesting is bounded, so that thousands of levels cannot stall the reading thread.
        HostileDatagram{"ValidMessageIn3250NestedBundles", fuzz::osc::nestedBundles(fuzz::osc::ypr(78.0f), 3250)}),
    [](const testing::TestParamInfo<HostileDatagram>& info) { return std::string(info.param.name); });

TEST(OscReceiver, ASecondReceiverOnABoundPortFailsToBind)
{
    BoundReceiver first;
    ASSERT_TRUE(first.connected);
    OscReceiver second;
    second.setPort(first.port);
    EXPECT_FALSE(second.connect());

    // The first one keeps receiving.
    ASSERT_TRUE(first.sendYaw("5"));
    EXPECT_EQ(first.recorder.yaws.back(), 5);
}

TEST(OscReceiver, ReconnectingMovesToTheNewPortAndFreesTheOldOne)
{
    BoundReceiver bound;
    ASSERT_TRUE(bound.connected);
    const auto newPort = test::findFreePort();
    bound.receiver.setPort(newPort);
    EXPECT_EQ(bound.receiver.getPort(), newPort);
    ASSERT_TRUE(bound.receiver.connect());

    OscReceiver other;
    other.setPort(bound.port);
    EXPECT_TRUE(other.connect());

    test::sendOsc(newPort, "/ypr", "fff", {"-90", "0", "0"});
    ASSERT_TRUE(test::pumpUntil([&] { return !bound.recorder.yaws.empty(); }));
    EXPECT_EQ(bound.recorder.yaws, std::vector<int>{-90});
}

TEST(OscReceiver, APortOutsideTheUdpRangeDoesNotBind)
{
    for (const int port : {-1, 65536, 70000}) {
        SCOPED_TRACE(port);
        OscReceiver receiver;
        receiver.setPort(port);
        EXPECT_FALSE(receiver.connect());
    }
}

// A flood of datagrams while the message thread is busy: only the latest yaw waits for it, so the
// listeners hear a call or two instead of one per message, and the last call carries the last yaw.
TEST(OscReceiver, AFloodOfMessagesLeavesOnlyTheLatestYawPending)
{
    BoundReceiver bound;
    ASSERT_TRUE(bound.connected);
    constexpr int messages = 2000;
    for (int i = 1; i <= messages; ++i)
        ASSERT_NO_FATAL_FAILURE(test::sendDatagram(bound.port, fuzz::osc::ypr(static_cast<float>(i % 360))));
    // The message thread stays busy until the receiver's thread has read the whole flood and the
    // marker behind it, however long a loaded machine keeps that thread waiting; only then does the
    // message loop run. The flood may have overrun the socket's buffer and lost the marker; send it
    // until it arrives.
    const auto markerArrived = [&] { return !bound.recorder.yaws.empty() && bound.recorder.yaws.back() == -1; };
    for (int attempt = 0; attempt < 20 && !markerArrived(); ++attempt) {
        test::sendOsc(bound.port, "/ypr", "fff", {"-1", "0", "0"});
        ASSERT_TRUE(test::waitUntilReceiveQueueIsEmpty(bound.port));
        test::pumpUntil(markerArrived, 2000);
    }
    ASSERT_TRUE(markerArrived());
    EXPECT_LE(std::count_if(bound.recorder.yaws.begin(), bound.recorder.yaws.end(), [](int yaw) { return yaw != -1; }), 2)
        << testing::PrintToString(bound.recorder.yaws);
}

} // namespace
} // namespace voskar::halvix
