#include "plugin/OscReceiver.h"

#include "plugin/OscDecoder.h"

namespace voskar::halvix {

namespace {

constexpr int pollIntervalMs = 50;
constexpr std::size_t maximumDatagramBytes = 65536;

// A UDP socket without broadcast whose address reuse JUCE's constructor switched on is switched
// off again.
std::unique_ptr<juce::DatagramSocket> makeExclusiveSocket()
{
    auto socket = std::make_unique<juce::DatagramSocket>(false);
    socket->setEnablePortReuse(false);
    return socket;
}

} // namespace

OscReceiver::OscReceiver() : juce::Thread("JUCE OSC server"), socket(makeExclusiveSocket()), datagram(maximumDatagramBytes) {}

OscReceiver::~OscReceiver()
{
    stopReading();
    cancelPendingUpdate();
    socket.reset();
}

bool OscReceiver::connect()
{
    stopReading();
    socket.reset(); // the old socket is closed before the new one binds, so its port is free again
    socket = makeExclusiveSocket();
    const auto portNumber = port.load();
    if (portNumber < 0 || portNumber > 65535 || !socket->bindToPort(portNumber))
        return false;
    return startThread();
}

void OscReceiver::setPort(int newPort)
{
    port.store(newPort);
}

int OscReceiver::getPort() const
{
    return port.load();
}

void OscReceiver::addListener(Listener* listener)
{
    listeners.add(listener);
}

void OscReceiver::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void OscReceiver::run()
{
    while (!threadShouldExit()) {
        const auto ready = socket->waitUntilReady(true, pollIntervalMs);
        if (ready < 0)
            return;
        if (ready == 0 || threadShouldExit())
            continue;
        const auto bytesRead = socket->read(datagram.data(), static_cast<int>(datagram.size()), false);
        if (bytesRead <= 0)
            continue;
        if (const auto yaw = osc::decodeYaw({datagram.data(), static_cast<std::size_t>(bytesRead)})) {
            latestYaw.store(*yaw);
            triggerAsyncUpdate();
        }
    }
}

void OscReceiver::stopReading()
{
    // No timeout: the thread checks the flag at least once per poll interval, and a timeout would
    // kill it rather than wait.
    stopThread(-1);
}

void OscReceiver::handleAsyncUpdate()
{
    const auto yaw = latestYaw.load();
    listeners.call([yaw](Listener& listener) { listener.onYawReceived(yaw); });
}

} // namespace voskar::halvix
