#pragma once

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/ConcurrentListenerList.h"
#include "plugin/IHeadTracking.h"
#include "plugin/OscReceiver.h"
#include "plugin/ParameterAdapters.h"

namespace voskar::halvix {

// An int cell that several threads set and observe: the head yaw follows the host parameter
// "yaw" on whatever thread the host changes it (its audio thread included) and the tracker on the
// message thread, while engine handlers register with it on the threads that build them. Setting
// and notifying take no lock and allocate nothing; notifies only when the value changes.
class ConcurrentIntValue final : public core::IIntValue {
public:
    explicit ConcurrentIntValue(int initialValue);

    int get() const override;
    void set(int newValue) override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    std::atomic<int> value;
    ConcurrentListenerList<Listener> listeners;
};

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
