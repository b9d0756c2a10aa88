/*
 * Runs head tracking from incoming yaw messages and host automation through to what the editor
 * shows. A rig joins the real value cells and synchronizers to fake views; the receiver is either
 * the real one, fed over UDP, or a fake whose binding the test decides. The connection state links
 * the parts: a message makes the tracker the source of the yaw, the time-out gives it back to the
 * host parameter, and a failed bind marks the port as blocked. Time-outs fire only when a test
 * elapses them, while socket messages and changes from other threads need the message loop to be
 * pumped.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/HeadTracking.h"
#include "tests/plugin/HeadTrackingTestFactory.h"
#include "tests/plugin/HostParameters.h"
#include "tests/plugin/MessageLoop.h"
#include "tests/plugin/OscTestClient.h"

namespace voskar::halvix {
namespace {

struct FakeLight final : core::ITernaryLight {
    void setState(int newState) override { state = newState; }
    void setHelpText(const std::string& text) override { helpText = text; }
    // Starts at -1, which is no connection state, so a light that was never set can be told from
    // one that was.
    int state = -1;
    std::string helpText;
};

struct FakeShowable final : core::IShowable {
    void setVisible(bool newVisible) override { visible = newVisible; }
    bool visible = false;
};

// Records what a presenter shows. Listeners are ignored, so this fake cannot play a user's drag.
struct FakeSlider final : core::ISlider {
    float getValue() const override { return value; }
    void setValue(float newValue) override
    {
        value = newValue;
        ++sets;
    }
    void setRange(float, float) override {}
    void setEnabled(bool) override {}
    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}
    float value = 0.0f;
    int sets = 0;
};

struct FakeTextEditor final : core::ITextEditor {
    void setEnabled(bool) override {}
    std::string getText() const override { return text; }
    void setText(const std::string& newText) override { text = newText; }
    void clear() override { text.clear(); }
    void addListener(Listener* newListener) override { listener = newListener; }
    void removeListener(Listener*) override { listener = nullptr; }

    // The user types the text and presses Return.
    void commit(const std::string& typed)
    {
        // The text is stored before the listener is called, because the listener may replace it: a
        // typed 70000 ends up as 65535.
        text = typed;
        listener->onTextCommit(typed);
    }

    std::string text;
    // Null until a presenter registers, so commit() may be called only after that.
    Listener* listener = nullptr;
};

// A receiver whose binding the test decides and whose messages the test sends.
struct FakeOscReceiver final : core::IOscReceiver {
    bool connect() override
    {
        // Failed attempts count too, so connects tells how often a bind was tried, not how often
        // it succeeded.
        ++connects;
        return bindSucceeds;
    }
    void setPort(int newPort) override { port = newPort; }
    int getPort() const override { return port; }
    void addListener(Listener* newListener) override { listener = newListener; }
    void removeListener(Listener*) override { listener = nullptr; }
    // Calls the listener directly on the test's thread, with no socket or message loop between. A
    // listener must be registered.
    void receive(int yaw) { listener->onYawReceived(yaw); }

    int port = 7001;
    bool bindSucceeds = true;
    int connects = 0;
    Listener* listener = nullptr;
};

// Head tracking with its three synchronizers made as the processor makes them, and the editor's
// presenters over fake views.
struct TrackingRig {
    explicit TrackingRig(core::IOscReceiver* receiverOverride = nullptr)
        : receiver(receiverOverride != nullptr ? *receiverOverride : headTracking.getOscReceiver())
    {
        auto& yaw = headTracking.getYaw();
        auto& state = headTracking.getConnectionState();
        auto& yawParameter = headTracking.getYawParameter();
        synchronizers.push_back(factory.createHeadTrackingParameterSynchronizer(yawParameter, yaw, state));
        synchronizers.push_back(factory.createHeadTrackingOscSynchronizer(receiver, yaw, state));
        synchronizers.push_back(factory.createHeadTrackingParameterResetSynchronizer(yawParameter, yaw, state));
    }
    ~TrackingRig()
    {
        // The presenters were made last and go first; both groups go while the receiver and the
        // values they use still exist.
        presenters.clear();
        synchronizers.clear();
    }

    void openEditor()
    {
        auto& state = headTracking.getConnectionState();
        auto lightView = std::make_unique<FakeLight>();
        auto manualView = std::make_unique<FakeShowable>();
        auto trackedView = std::make_unique<FakeShowable>();
        auto portView = std::make_unique<FakeTextEditor>();
        // The raw pointers are taken before the views are moved into the presenters. They are null
        // until openEditor() and usable only as long as the presenters live.
        light = lightView.get();
        manualKnob = manualView.get();
        trackedKnob = trackedView.get();
        portField = portView.get();
        presenters.push_back(factory.createHeadTrackingConnectionStatePresenter(std::move(lightView), state));
        presenters.push_back(
            factory.createHeadTrackingKnobVisibilityPresenter(std::move(manualView), std::move(trackedView), state));
        // Making the port presenter binds the receiver, so a test that needs a certain port must
        // set it before openEditor().
        presenters.push_back(factory.createHeadTrackingPortPresenter(std::move(portView), state, receiver));
    }

    void setHostYaw(float degrees)
    {
        auto& parameter = host.parameter("yaw");
        // The host side works with values from 0 to 1, so the degrees are converted first.
        parameter.setValueNotifyingHost(parameter.convertTo0to1(degrees));
    }

    // The OSC synchronizer is the only one given the factory, so its time-out is the first delayed
    // action recorded.
    test::ManualDelayedAction& timeout() const { return *factory.delayedActions.at(0); }
    int state() { return headTracking.getConnectionState().get(); }
    int yaw() { return headTracking.getYaw().get(); }

    test::HostParameters host;
    HeadTracking headTracking{host.tree};
    // May refer to the receiver inside headTracking, which therefore has to be declared, and so
    // constructed, before it.
    core::IOscReceiver& receiver;
    test::HeadTrackingTestFactory factory;
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    FakeLight* light = nullptr;
    FakeShowable* manualKnob = nullptr;
    FakeShowable* trackedKnob = nullptr;
    FakeTextEditor* portField = nullptr;
};

TEST(HeadTrackingSynchronizers, TheYawFollowsTheTrackerWhileItSendsAndTheHostParameterOtherwise)
{
    TrackingRig rig;
    const auto port = test::findFreePort();
    rig.receiver.setPort(port);
    rig.openEditor();
    EXPECT_EQ(rig.state(), core::portAvailable);
    EXPECT_EQ(rig.portField->text, std::to_string(port));
    EXPECT_EQ(rig.light->helpText, "port available");
    EXPECT_TRUE(rig.manualKnob->visible);
    EXPECT_FALSE(rig.trackedKnob->visible);

    // The yaw comes first of the three floats and loses its fraction: 30.9 becomes 30, not 31.
    test::sendOsc(port, "/ypr", "fff", {"30.9", "0", "0"});
    ASSERT_TRUE(test::pumpUntil([&] { return rig.yaw() == 30; }));
    EXPECT_EQ(rig.state(), core::validMessageReceived);
    EXPECT_EQ(rig.light->state, 1);
    EXPECT_EQ(rig.light->helpText, "valid message received");
    EXPECT_FALSE(rig.manualKnob->visible);
    EXPECT_TRUE(rig.trackedKnob->visible);
    EXPECT_EQ(rig.timeout().delayMs, 5000);
    EXPECT_TRUE(rig.timeout().isRunning());

    rig.setHostYaw(45.0f);
    EXPECT_EQ(rig.yaw(), 30); // the tracker wins while it sends

    // The 45 set by the host was held back, not lost. When the time-out ends tracking, the yaw
    // takes the parameter's present value without another host change.
    rig.timeout().elapse();
    EXPECT_EQ(rig.state(), core::portAvailable);
    EXPECT_EQ(rig.yaw(), 45);
    EXPECT_TRUE(rig.manualKnob->visible);

    rig.setHostYaw(-60.0f);
    EXPECT_EQ(rig.yaw(), -60);
}

TEST(HeadTrackingSynchronizers, TheTimeOutLeavesABlockedPortBlocked)
{
    FakeOscReceiver receiver;
    TrackingRig rig(&receiver);
    rig.openEditor();
    // The message starts the time-out, so that one has been started before the port becomes
    // blocked.
    receiver.receive(12);
    ASSERT_EQ(rig.state(), core::validMessageReceived);

    receiver.bindSucceeds = false;
    rig.portField->commit("9100");
    ASSERT_EQ(rig.state(), core::portBlocked);
    rig.timeout().elapse();
    EXPECT_EQ(rig.state(), core::portBlocked);
    EXPECT_EQ(rig.light->helpText, "port blocked");
}

TEST(HeadTrackingPortPresenter, CommitsTheTypedPortWithinTheUdpRange)
{
    struct Case {
        std::string typed;
        std::string shown;
        int port;
        bool reconnects;
    };
    // An empty entry falls back to 7001, and 70000 is clamped to 65535. Leading digits are enough,
    // so 12ab gives 12, and the text stays as typed. Without any digits, as in abc, the old port
    // is shown again. An entry that leaves the port at 9000 does not reconnect.
    const Case cases[] = {
        {"", "7001", 7001, true}, {"70000", "65535", 65535, true}, {"007", "007", 7, true},      {"9000", "9000", 9000, false},
        {"0", "0", 0, true},      {"12ab", "12ab", 12, true},      {"abc", "9000", 9000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        FakeOscReceiver receiver;
        receiver.port = 9000;
        TrackingRig rig(&receiver);
        rig.openEditor();
        ASSERT_EQ(receiver.connects, 1); // opening the editor binds the receiver
        EXPECT_EQ(rig.portField->text, "9000");

        rig.portField->commit(c.typed);
        EXPECT_EQ(rig.portField->text, c.shown);
        EXPECT_EQ(receiver.port, c.port);
        // One connect comes from opening the editor, the second from a commit that reconnects.
        EXPECT_EQ(receiver.connects, c.reconnects ? 2 : 1);
        EXPECT_EQ(rig.state(), core::portAvailable);
    }
}

TEST(HeadTrackingPortPresenter, TheSecondInstanceOnAPortShowsItBlocked)
{
    TrackingRig first;
    TrackingRig second;
    const auto port = test::findFreePort();
    // Both rigs have a real receiver of their own. The editor opened first gets the port, so the
    // order of the openEditor() calls decides which one is blocked.
    first.receiver.setPort(port);
    second.receiver.setPort(port);
    first.openEditor();
    second.openEditor();
    EXPECT_EQ(first.state(), core::portAvailable);
    EXPECT_EQ(second.state(), core::portBlocked);
    EXPECT_EQ(second.light->state, 2);
    EXPECT_EQ(second.light->helpText, "port blocked");

    // A free port unblocks the second one.
    second.portField->commit(std::to_string(test::findFreePort()));
    EXPECT_EQ(second.state(), core::portAvailable);
}

TEST(HeadTrackingOscKnobPresenter, ShowsEveryYawChangeAndCarriesOtherThreadsChangesToTheMessageThread)
{
    ConcurrentIntValue yaw(0);
    auto knobView = std::make_unique<FakeSlider>();
    auto* knob = knobView.get();
    test::HeadTrackingTestFactory factory;
    const auto presenter = factory.createHeadTrackingOscKnobPresenter(std::move(knobView), yaw);
    EXPECT_EQ(knob->sets, 0); // nothing at construction

    // A change on the message thread reaches the knob at once, without pumping.
    yaw.set(17);
    EXPECT_EQ(knob->value, 17.0f);

    std::thread host([&] { yaw.set(-120); });
    // After the join the other thread's set() has returned, so a knob still at 17 shows that the
    // change is waiting for the message loop.
    host.join();
    EXPECT_EQ(knob->value, 17.0f); // not touched from the host's thread
    ASSERT_TRUE(test::pumpUntil([&] { return knob->value == -120.0f; }));
}

} // namespace
} // namespace voskar::halvix
