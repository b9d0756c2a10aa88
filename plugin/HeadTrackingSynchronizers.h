#pragma once

#include <memory>

#include "plugin/IFactory.h"
#include "plugin/IHeadTracking.h"
#include "plugin/IPresenter.h"
#include "plugin/ServiceInterfaces.h"
#include "plugin/Values.h"

// Which source the head yaw follows. While valid tracker messages keep arriving, the yaw follows
// the tracker and host changes of "yaw" are ignored; 5000 ms after the last one the connection
// state returns to "port available" and the yaw to the host parameter, which it follows again.
namespace voskar::halvix::core {

// Passes host changes of "yaw" on to the yaw unless the tracker is sending. Runs on the thread
// that changes the parameter; pushes nothing at construction.
class HeadTrackingParameterSynchronizer final : public ISynchronizer, private IIntValue::Listener {
public:
    HeadTrackingParameterSynchronizer(IIntParameter& yawParameter, IIntValue& yaw, IIntValue& connectionState);
    ~HeadTrackingParameterSynchronizer() override;
    HeadTrackingParameterSynchronizer(const HeadTrackingParameterSynchronizer&) = delete;
    HeadTrackingParameterSynchronizer& operator=(const HeadTrackingParameterSynchronizer&) = delete;

private:
    void onValueChange(int newValue) override;

    IIntParameter& yawParameter;
    IIntValue& yaw;
    IIntValue& connectionState;
};

// Sets the yaw from every valid tracker message and keeps the connection state at "valid message
// received" until 5000 ms have passed without one. Message thread.
class HeadTrackingOscSynchronizer final : public ISynchronizer, private IOscReceiver::Listener {
public:
    static constexpr int timeoutMs = 5000;

    // The time-out comes from the factory's delayed action.
    HeadTrackingOscSynchronizer(IOscReceiver& receiver, IIntValue& yaw, IIntValue& connectionState, const IFactory& factory);
    ~HeadTrackingOscSynchronizer() override;
    HeadTrackingOscSynchronizer(const HeadTrackingOscSynchronizer&) = delete;
    HeadTrackingOscSynchronizer& operator=(const HeadTrackingOscSynchronizer&) = delete;

private:
    void onYawReceived(int yawDegrees) override;

    IOscReceiver& receiver;
    IIntValue& yaw;
    IIntValue& connectionState;
    std::unique_ptr<IDelayedAction> timeout;
};

// Returns the yaw to the host parameter when the tracker stops sending. Message thread.
class HeadTrackingParameterResetSynchronizer final : public ISynchronizer, private IIntValue::Listener {
public:
    HeadTrackingParameterResetSynchronizer(IIntParameter& yawParameter, IIntValue& yaw, IIntValue& connectionState);
    ~HeadTrackingParameterResetSynchronizer() override;
    HeadTrackingParameterResetSynchronizer(const HeadTrackingParameterResetSynchronizer&) = delete;
    HeadTrackingParameterResetSynchronizer& operator=(const HeadTrackingParameterResetSynchronizer&) = delete;

private:
    void onValueChange(int newState) override;

    IIntParameter& yawParameter;
    IIntValue& yaw;
    IIntValue& connectionState;
    int previousState;
};

} // namespace voskar::halvix::core
