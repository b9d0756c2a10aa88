/*
 * Three listeners settle who writes the yaw, with the shared connection state as the switch. A
 * tracker message sets that state to validMessageReceived, and the parameter listener then drops
 * host changes. When the state leaves that value, by time-out or otherwise, the reset listener
 * copies the host parameter into the yaw. This works only if the three are given the same yaw and
 * connection state.
 */
#include "plugin/HeadTrackingSynchronizers.h"

namespace voskar::halvix::core {

HeadTrackingParameterSynchronizer::HeadTrackingParameterSynchronizer(IIntParameter& yawParameter, IIntValue& yaw,
                                                                     IIntValue& connectionState)
    : yawParameter(yawParameter), yaw(yaw), connectionState(connectionState)
{
    yawParameter.addListener(this);
}

HeadTrackingParameterSynchronizer::~HeadTrackingParameterSynchronizer()
{
    yawParameter.removeListener(this);
}

void HeadTrackingParameterSynchronizer::onValueChange(int newValue)
{
    // A change dropped here is not queued; the reset synchronizer later reads the parameter's
    // current value instead.
    if (connectionState.get() != validMessageReceived)
        yaw.set(newValue);
}

HeadTrackingOscSynchronizer::HeadTrackingOscSynchronizer(IOscReceiver& receiver, IIntValue& yaw, IIntValue& connectionState,
                                                         const IFactory& factory)
    : receiver(receiver), yaw(yaw), connectionState(connectionState), timeout(factory.createDelayedAction(
                                                                          [&connectionState] {
                                                                              // Only the tracker's own state times out: a port
                                                                              // that failed to bind stays blocked.
                                                                              if (connectionState.get() == validMessageReceived)
                                                                                  connectionState.set(portAvailable);
                                                                          },
                                                                          timeoutMs))
{
    receiver.addListener(this);
}

HeadTrackingOscSynchronizer::~HeadTrackingOscSynchronizer()
{
    receiver.removeListener(this);
}

void HeadTrackingOscSynchronizer::onYawReceived(int yawDegrees)
{
    // Stop and start renew the full delay: messages at 0 ms and 3000 ms move the time-out to 8000
    // ms.
    timeout->stop();
    // The state goes first so that host changes are already shut out when the tracker's yaw is
    // written.
    connectionState.set(validMessageReceived);
    yaw.set(yawDegrees);
    timeout->start();
}

// Starting from the current state lets an instance made while the tracker is sending still notice
// the end of it.
HeadTrackingParameterResetSynchronizer::HeadTrackingParameterResetSynchronizer(IIntParameter& yawParameter, IIntValue& yaw,
                                                                               IIntValue& connectionState)
    : yawParameter(yawParameter), yaw(yaw), connectionState(connectionState), previousState(connectionState.get())
{
    connectionState.addListener(this);
}

HeadTrackingParameterResetSynchronizer::~HeadTrackingParameterResetSynchronizer()
{
    connectionState.removeListener(this);
}

void HeadTrackingParameterResetSynchronizer::onValueChange(int newState)
{
    // Only leaving state 1 resets: 1 to 0 or 1 to 2 copies the parameter, 0 to 2 leaves the yaw
    // alone. If the host moved from 10 to 30 during tracking, the yaw becomes 30.
    if (previousState == validMessageReceived && newState != validMessageReceived)
        yaw.set(yawParameter.get());
    previousState = newState;
}

} // namespace voskar::halvix::core
