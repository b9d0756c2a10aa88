#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "plugin/IHeadTracking.h"
#include "plugin/ListenerList.h"

namespace voskar::halvix {

// The head tracker's receiver: a thread of its own reads a UDP socket without address reuse, so
// that a second instance on the same port fails to bind and reports the port blocked. The port
// takes datagrams from the whole network, so each is decoded by our strict decoder (OscDecoder.h)
// on the reading thread and nothing of it reaches a general OSC parser. Only the latest valid yaw
// waits for the message thread, so a flood of datagrams neither grows memory nor floods the
// message queue.
class OscReceiver final : public core::IOscReceiver, private juce::Thread, private juce::AsyncUpdater {
public:
    // Not juce::Thread's listener.
    using Listener = core::IOscReceiver::Listener;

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
    // The reading thread: waits for a datagram at most one poll interval at a time and decodes
    // each in bounded time, so stopping it never waits longer than that.
    void run() override;
    // Returns once the reading thread has ended.
    void stopReading();
    // On the message thread.
    void handleAsyncUpdate() override;

    std::atomic<int> port{defaultPort};
    // Replaced only while the reading thread is stopped.
    std::unique_ptr<juce::DatagramSocket> socket;
    // The largest UDP payload, so no datagram is cut short.
    std::vector<std::uint8_t> datagram;
    std::atomic<int> latestYaw{0};
    ListenerList<Listener> listeners;
};

} // namespace voskar::halvix
