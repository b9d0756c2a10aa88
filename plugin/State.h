#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/ConcurrentListenerList.h"
#include "plugin/IState.h"
#include "plugin/ParameterSpec.h"

namespace voskar::halvix {

// Listens to every row of the parameter table in the parameter tree and passes each change on to
// the listeners of its id. A change may arrive on any host thread, the audio thread included:
// dispatch takes no lock and allocates nothing.
class State final : public core::IState, private juce::AudioProcessorValueTreeState::Listener {
public:
    using Listener = core::IState::Listener;

    State(juce::AudioProcessorValueTreeState& tree, const core::IParameterSpecSet& specs);
    ~State() override;

    // Throws std::out_of_range for an id that is not in the parameter table.
    void addListener(const std::string& parameterId, Listener* listener) override;
    void removeListener(const std::string& parameterId, Listener* listener) override;
    // Throws std::out_of_range for an id without host parameter ("itd_scale_factor").
    float getValue(const std::string& parameterId) const override;

private:
    struct Entry {
        std::string id;
        std::uint64_t idHash = 0;
        ConcurrentListenerList<Listener> listeners;
    };

    void parameterChanged(const juce::String& parameterId, float newValue) override;
    Entry* findEntry(std::uint64_t idHash);
    Entry& entryFor(const std::string& parameterId);

    juce::AudioProcessorValueTreeState& tree;
    // One entry per row, in table order; fixed after construction, so dispatch may read it freely.
    std::vector<std::unique_ptr<Entry>> entries;
};

namespace core {

// One parameter of the router; registers with it for its id while it lives.
class Parameter final : public IParameter, private IState::Listener {
public:
    Parameter(IState& state, std::string parameterId);
    ~Parameter() override;

    void addListener(IParameter::Listener* listener) override;
    void removeListener(IParameter::Listener* listener) override;
    float getValue() const override;

private:
    void onParameterChange(const std::string& parameterId, float newValue) override;

    IState& state;
    const std::string parameterId;
    ConcurrentListenerList<IParameter::Listener> listeners;
};

} // namespace core

} // namespace voskar::halvix
