#pragma once

#include <string_view>

#include "plugin/Values.h"

// Head tracking over OSC: the connection state, the tracked yaw and the receiver of the tracker's
// "/ypr" messages.
namespace voskar::halvix::core {

// The states of the head-tracking connection.
enum ConnectionState : int {
    // The socket is bound and no valid message arrived during the last 5000 ms.
    portAvailable = 0,
    // A valid "/ypr" message arrived less than 5000 ms ago.
    validMessageReceived = 1,
    // Binding the socket to the chosen port failed.
    portBlocked = 2
};

// The text of a connection state; throws std::runtime_error "invalid connection state" for any
// other value.
std::string_view connectionStateText(int state);

// Receives "/ypr" messages (yaw, pitch, roll as three float32 in degrees) over UDP. Everything
// but the reading of the socket runs on the message thread.
class IOscReceiver {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The yaw of a valid message, truncated toward zero to whole degrees.
        virtual void onYawReceived(int yawDegrees) = 0;
    };

    virtual ~IOscReceiver() = default;
    // Binds a new socket to the stored port on all interfaces and starts reading it; false when
    // the port cannot be bound, and the receiver then stays disconnected.
    virtual bool connect() = 0;
    // Takes effect at the next connect. Any thread.
    virtual void setPort(int port) = 0;
    // Any thread.
    virtual int getPort() const = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

class IHeadTracking {
public:
    virtual ~IHeadTracking() = default;
    // A ConnectionState, set on the message thread.
    virtual IIntValue& getConnectionState() = 0;
    // The head yaw in whole degrees that the engine follows: the tracker's while valid messages
    // arrive, the host parameter "yaw" otherwise. Set on the message thread and on the threads
    // that change "yaw"; may be read and observed from any thread.
    virtual IIntValue& getYaw() = 0;
    // The host parameter "yaw".
    virtual IIntParameter& getYawParameter() = 0;
    virtual IOscReceiver& getOscReceiver() = 0;
};

} // namespace voskar::halvix::core
