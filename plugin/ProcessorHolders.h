#pragma once

#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/EngineInterfaces.h"
#include "plugin/IEngineManager.h"
#include "plugin/IHeadTracking.h"
#include "plugin/PersistentPropertySet.h"
#include "plugin/Values.h"

// The narrow views of the processor through which the editor reaches the parts of one plug-in
// instance. The processor owns everything they hand out and outlives every editor. The meters
// reach the engine through core::IAnalyzerHolder.
namespace voskar::halvix {

class IAudioProcessorValueTreeStateHolder {
public:
    virtual ~IAudioProcessorValueTreeStateHolder() = default;
    virtual juce::AudioProcessorValueTreeState& getAudioProcessorValueTreeState() = 0;
};

// The settings pages reach the parameter tree through this name.
class ISettingsPropertiesHolder {
public:
    virtual ~ISettingsPropertiesHolder() = default;
};

class IProcessor : public ISettingsPropertiesHolder, public IAudioProcessorValueTreeStateHolder {};

class IPersistentPropertySetHolder {
public:
    virtual ~IPersistentPropertySetHolder() = default;
    virtual core::IPersistentPropertySet& getPersistentPropertySet() = 0;
};

class IHeadTrackingHolder {
public:
    virtual ~IHeadTrackingHolder() = default;
    virtual core::IHeadTracking& getHeadTracking() = 0;
};

class ISpeakerSetupsHolder {
public:
    virtual ~ISpeakerSetupsHolder() = default;
    virtual const std::vector<engine::LoudspeakerSetup>& getSpeakerSetups() const = 0;
};

class IAudioStateHolder {
public:
    virtual ~IAudioStateHolder() = default;
    // True while audio may be rendered; false after a preparation that found no data file.
    virtual core::IBoolValue& getAudioEnabled() = 0;
    // The processor's total number of input channels.
    virtual core::IIntValue& getInputChannelCount() = 0;
};

} // namespace voskar::halvix
