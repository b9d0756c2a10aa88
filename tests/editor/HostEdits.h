#pragma once

#include <string>
#include <utility>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

namespace voskar::halvix::test {

// Records the edits a plug-in sends its host: every gesture and every value change of any
// parameter, except the value changes inside fromHost, which stand for the host's own changes
// (a set, a restore). A gesture always counts: the host never makes one.
class HostEdits final : private juce::AudioProcessorParameter::Listener {
public:
    explicit HostEdits(juce::AudioProcessor& processor) : parameters(processor.getParameters())
    {
        for (auto* parameter : parameters)
            parameter->addListener(this);
    }
    ~HostEdits() override
    {
        for (auto* parameter : parameters)
            parameter->removeListener(this);
    }
    HostEdits(const HostEdits&) = delete;
    HostEdits& operator=(const HostEdits&) = delete;

    template <class Change>
    void fromHost(Change&& change)
    {
        const juce::ScopedValueSetter<bool> hostChanging(hostIsChanging, true);
        std::forward<Change>(change)();
    }

    // Sets a parameter as a host does, the value and then the parameter's listeners.
    void hostSets(juce::AudioProcessorParameter& parameter, float normalisedValue)
    {
        fromHost([&] {
            parameter.setValue(normalisedValue);
            parameter.sendValueChangedMessageToListeners(normalisedValue);
        });
    }

    // "<parameter name> value|begin|end", in the order sent.
    std::vector<std::string> sent;

private:
    void parameterValueChanged(int index, float) override
    {
        if (!hostIsChanging)
            record(index, "value");
    }
    void parameterGestureChanged(int index, bool starting) override { record(index, starting ? "begin" : "end"); }
    void record(int index, const char* what) { sent.push_back(parameters[index]->getName(64).toStdString() + " " + what); }

    juce::Array<juce::AudioProcessorParameter*> parameters;
    bool hostIsChanging = false;
};

} // namespace voskar::halvix::test
