#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/ConcurrentValueCells.h"
#include "plugin/IHeadTracking.h"
#include "plugin/OscReceiver.h"
#include "plugin/ParameterAdapters.h"

namespace voskar::halvix {

// The head-tracking model of one plug-in instance. The receiver is not bound until it is first
// connected.
class HeadTracking final : public core::IHeadTracking {
public:
    // Registers the yaw parameter with the tree for "yaw".
    explicit HeadTracking(juce::AudioProcessorValueTreeState& tree);

    core::IIntValue& getConnectionState() override;
    core::IIntValue& getYaw() override;
    core::IIntParameter& getYawParameter() override;
    core::IOscReceiver& getOscReceiver() override;

private:
    ConcurrentIntValue connectionState{core::portAvailable};
    IntParameter yawParameter;
    ConcurrentIntValue yaw{0};
    OscReceiver oscReceiver;
};

} // namespace voskar::halvix
