#pragma once

#include <atomic>
#include <memory>

#include <juce_events/juce_events.h>
#include <juce_osc/juce_osc.h>

#include "plugin/IHeadTracking.h"
#include "plugin/ListenerList.h"

namespace voskar::halvix {

// The head tracker's receiver: JUCE's OSC receiver reading a UDP socket without address reuse, so
// that a second instance on the same port fails to bind and reports the port blocked. Messages
// are checked on the receiver's thread and only the latest valid yaw waits for the message thread,
// so a flood of datagrams neither grows memory nor floods the message queue.
class OscReceiver final : public core::IOscReceiver,
                          private juce::OSCReceiver::ListenerWithOSCAddress<juce::OSCReceiver::RealtimeCallback>,
                          private juce::AsyncUpdater {
public:
    static constexpr int defaultPort = 7001;

    OscReceiver();
    ~OscReceiver() override;
    OscReceiver(const OscReceiver&) = delete;
    OscReceiver& operator=(const OscReceiver&) = delete;

    // Message thread.
    bool connect() override;
    void setPort(int port) override;
    int getPort() const override;
    // Message thread.
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    // On the receiver's thread.
    void oscMessageReceived(const juce::OSCMessage& message) override;
    // On the message thread.
    void handleAsyncUpdate() override;

    std::atomic<int> port{defaultPort};
    std::unique_ptr<juce::DatagramSocket> socket;
    juce::OSCReceiver receiver{"JUCE OSC server"};
    std::atomic<int> latestYaw{0};
    ListenerList<Listener> listeners;
};

} // namespace voskar::halvix
