#pragma once

#include <cstdint>
#include <string>

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/EngineInterfaces.h"
#include "plugin/ConcurrentListenerList.h"
#include "plugin/Values.h"

// Host parameters of the parameter tree presented as observable values. Each adapter registers
// with the tree for its id while it lives; a set goes to the host parameter and comes back to the
// adapter's listeners through the tree, on the thread that changed the parameter. Values are read
// from the parameter itself, clamped into its range (NaN reads as the parameter's default).
namespace voskar::halvix {

namespace internal {

// The conversions between one host parameter and an adapter's values.
class HostParameterBinding final {
public:
    // Throws std::invalid_argument when the tree has no parameter with this id.
    HostParameterBinding(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId,
                         juce::AudioProcessorValueTreeState::Listener& listener);
    ~HostParameterBinding();
    HostParameterBinding(const HostParameterBinding&) = delete;
    HostParameterBinding& operator=(const HostParameterBinding&) = delete;

    bool isFor(const juce::String& parameterId) const;
    // Snaps a raw value into the range and hands it to the host; opens no change gesture.
    void write(float rawValue);
    // The parameter's current raw value, legal for its range.
    float read() const;
    // A raw value made legal for the range: clamped and snapped; NaN gives the default.
    float legalise(float rawValue) const;
    // The end of the range plus one.
    std::uint64_t getNumChoices() const;
    juce::RangedAudioParameter& getParameter() const;

private:
    juce::AudioProcessorValueTreeState& tree;
    const juce::String parameterId;
    juce::AudioProcessorValueTreeState::Listener& listener;
    juce::RangedAudioParameter& parameter;
};

} // namespace internal

// A choice parameter as its choice: a plain index ("setup", "hpc_model") or a channel state
// ("channel_N_state").
template <typename Choice>
class ChoiceParameterOf final : public core::IChoiceValue<Choice>, private juce::AudioProcessorValueTreeState::Listener {
public:
    using Listener = typename core::IChoiceValue<Choice>::Listener;

    ChoiceParameterOf(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId);

    void set(Choice choice) override;
    Choice get() const override;
    std::size_t getNumChoices() const override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    void parameterChanged(const juce::String& parameterId, float newValue) override;

    ConcurrentListenerList<Listener> listeners;
    internal::HostParameterBinding binding;
};

using ChoiceParameter = ChoiceParameterOf<std::uint64_t>;
using ChannelStateChoiceParameter = ChoiceParameterOf<engine::ChannelState>;

// An int parameter ("yaw") with the host's change gestures for a series of sets.
class IntParameter final : public core::IIntParameter, private juce::AudioProcessorValueTreeState::Listener {
public:
    using Listener = core::IIntParameter::Listener;

    IntParameter(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId);

    int get() const override;
    void set(int value) override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;
    void beginChangeGesture() override;
    void endChangeGesture() override;
    bool isChangeGestureActive() const override;

private:
    void parameterChanged(const juce::String& parameterId, float newValue) override;

    ConcurrentListenerList<Listener> listeners;
    std::atomic<bool> gestureActive{false};
    internal::HostParameterBinding binding;
};

// A bool parameter ("hpc_filter").
class BoolParameter final : public core::IBoolValue, private juce::AudioProcessorValueTreeState::Listener {
public:
    using Listener = core::IBoolValue::Listener;

    BoolParameter(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId);

    bool get() const override;
    void set(bool value) override;
    void toggle() override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    void parameterChanged(const juce::String& parameterId, float newValue) override;

    ConcurrentListenerList<Listener> listeners;
    internal::HostParameterBinding binding;
};

} // namespace voskar::halvix
