/*
 * Holds the state that head tracking shares with its presenters and hands it out by reference, so
 * the references are valid only as long as this object.
 */
#include "plugin/HeadTracking.h"

#include <stdexcept>

namespace voskar::halvix {

namespace core {

// Any value outside the three states throws, so a new state needs a case here before it is stored.
std::string_view connectionStateText(int state)
{
    switch (state) {
    case portAvailable:
        return "port available";
    case validMessageReceived:
        return "valid message received";
    case portBlocked:
        return "port blocked";
    default:
        throw std::runtime_error("invalid connection state");
    }
}

} // namespace core

HeadTracking::HeadTracking(juce::AudioProcessorValueTreeState& tree) : yawParameter(tree, "yaw") {}

core::IIntValue& HeadTracking::getConnectionState()
{
    return connectionState;
}

core::IIntValue& HeadTracking::getYaw()
{
    return yaw;
}

core::IIntParameter& HeadTracking::getYawParameter()
{
    return yawParameter;
}

core::IOscReceiver& HeadTracking::getOscReceiver()
{
    return oscReceiver;
}

} // namespace voskar::halvix
