#include "plugin/OscReceiver.h"

#include <cmath>
#include <limits>
#include <optional>

namespace voskar::halvix {

namespace {

constexpr const char* yprAddress = "/ypr";

// A UDP socket without broadcast whose address reuse JUCE's constructor switched on is switched
// off again.
std::unique_ptr<juce::DatagramSocket> makeExclusiveSocket()
{
    auto socket = std::make_unique<juce::DatagramSocket>(false);
    socket->setEnablePortReuse(false);
    return socket;
}

// The yaw of a valid "/ypr" message: exactly three float32 arguments, the first finite and within
// the int range once truncated toward zero.
std::optional<int> yawOf(const juce::OSCMessage& message)
{
    if (message.size() != 3)
        return std::nullopt;
    for (const auto& argument : message)
        if (!argument.isFloat32())
            return std::nullopt;
    const auto yaw = std::trunc(static_cast<double>(message[0].getFloat32()));
    if (!std::isfinite(yaw) || yaw < std::numeric_limits<int>::min() || yaw > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(yaw);
}

} // namespace

OscReceiver::OscReceiver() : socket(makeExclusiveSocket())
{
    receiver.addListener(this, yprAddress);
}

OscReceiver::~OscReceiver()
{
    receiver.disconnect();
    receiver.removeListener(this);
    cancelPendingUpdate();
    socket.reset();
}

bool OscReceiver::connect()
{
    receiver.disconnect();
    socket.reset(); // the old socket is closed before the new one binds, so its port is free again
    socket = makeExclusiveSocket();
    const auto portNumber = port.load();
    if (portNumber < 0 || portNumber > 65535 || !socket->bindToPort(portNumber))
        return false;
    return receiver.connectToSocket(*socket);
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

void OscReceiver::oscMessageReceived(const juce::OSCMessage& message)
{
    if (const auto yaw = yawOf(message)) {
        latestYaw.store(*yaw);
        triggerAsyncUpdate();
    }
}

void OscReceiver::handleAsyncUpdate()
{
    const auto yaw = latestYaw.load();
    listeners.call([yaw](Listener& listener) { listener.onYawReceived(yaw); });
}

} // namespace voskar::halvix
