#include "plugin/ParameterAdapters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace voskar::halvix {

namespace internal {

namespace {

juce::RangedAudioParameter& findParameter(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId)
{
    auto* parameter = tree.getParameter(parameterId);
    if (parameter == nullptr)
        throw std::invalid_argument("no such host parameter: " + parameterId);
    return *parameter;
}

} // namespace

HostParameterBinding::HostParameterBinding(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId,
                                           juce::AudioProcessorValueTreeState::Listener& listener)
    : tree(tree), parameterId(parameterId), listener(listener), parameter(findParameter(tree, parameterId))
{
    tree.addParameterListener(this->parameterId, &listener);
}

HostParameterBinding::~HostParameterBinding()
{
    tree.removeParameterListener(parameterId, &listener);
}

bool HostParameterBinding::isFor(const juce::String& id) const
{
    return id == parameterId;
}

void HostParameterBinding::write(float rawValue)
{
    const auto& range = parameter.getNormalisableRange();
    const auto normalised = range.convertTo0to1(legalise(rawValue));
    // A range of a single value (a choice of one) has no proportion; JUCE's gives NaN for it.
    parameter.setValueNotifyingHost(std::isnan(normalised) ? 0.0f : normalised);
}

float HostParameterBinding::read() const
{
    const auto normalised = parameter.getValue();
    if (std::isnan(normalised))
        return legalise(std::numeric_limits<float>::quiet_NaN());
    return legalise(parameter.getNormalisableRange().convertFrom0to1(std::clamp(normalised, 0.0f, 1.0f)));
}

float HostParameterBinding::legalise(float rawValue) const
{
    const auto& range = parameter.getNormalisableRange();
    if (std::isnan(rawValue))
        rawValue = range.convertFrom0to1(parameter.getDefaultValue());
    if (std::isnan(rawValue)) // the default of a single-value range is NaN too
        return range.start;
    return range.snapToLegalValue(std::clamp(rawValue, range.start, range.end));
}

std::uint64_t HostParameterBinding::getNumChoices() const
{
    return static_cast<std::uint64_t>(parameter.getNormalisableRange().end) + 1;
}

juce::RangedAudioParameter& HostParameterBinding::getParameter() const
{
    return parameter;
}

} // namespace internal

ChoiceParameter::ChoiceParameter(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId)
    : binding(tree, parameterId, *this)
{
}

void ChoiceParameter::set(std::uint64_t index)
{
    binding.write(static_cast<float>(index));
}

std::uint64_t ChoiceParameter::get() const
{
    return static_cast<std::uint64_t>(binding.read());
}

std::size_t ChoiceParameter::getNumChoices() const
{
    return binding.getNumChoices();
}

void ChoiceParameter::addListener(Listener* listener)
{
    listeners.add(listener);
}

void ChoiceParameter::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void ChoiceParameter::parameterChanged(const juce::String& parameterId, float newValue)
{
    if (!binding.isFor(parameterId))
        return;
    const auto index = static_cast<std::uint64_t>(binding.legalise(newValue));
    listeners.call([index](Listener& listener) { listener.onValueChange(index); });
}

ChannelStateChoiceParameter::ChannelStateChoiceParameter(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId)
    : binding(tree, parameterId, *this)
{
}

void ChannelStateChoiceParameter::set(engine::ChannelState state)
{
    binding.write(static_cast<float>(state));
}

engine::ChannelState ChannelStateChoiceParameter::get() const
{
    return static_cast<engine::ChannelState>(static_cast<int>(binding.read()));
}

std::size_t ChannelStateChoiceParameter::getNumChoices() const
{
    return binding.getNumChoices();
}

void ChannelStateChoiceParameter::addListener(Listener* listener)
{
    listeners.add(listener);
}

void ChannelStateChoiceParameter::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void ChannelStateChoiceParameter::parameterChanged(const juce::String& parameterId, float newValue)
{
    if (!binding.isFor(parameterId))
        return;
    const auto state = static_cast<engine::ChannelState>(static_cast<int>(binding.legalise(newValue)));
    listeners.call([state](Listener& listener) { listener.onValueChange(state); });
}

IntParameter::IntParameter(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId)
    : binding(tree, parameterId, *this)
{
}

int IntParameter::get() const
{
    return static_cast<int>(binding.read());
}

void IntParameter::set(int value)
{
    binding.write(static_cast<float>(value));
}

void IntParameter::addListener(Listener* listener)
{
    listeners.add(listener);
}

void IntParameter::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void IntParameter::beginChangeGesture()
{
    binding.getParameter().beginChangeGesture();
    gestureActive = true;
}

void IntParameter::endChangeGesture()
{
    binding.getParameter().endChangeGesture();
    gestureActive = false;
}

bool IntParameter::isChangeGestureActive() const
{
    return gestureActive;
}

void IntParameter::parameterChanged(const juce::String& parameterId, float newValue)
{
    if (!binding.isFor(parameterId))
        return;
    const auto value = static_cast<int>(binding.legalise(newValue));
    listeners.call([value](Listener& listener) { listener.onValueChange(value); });
}

BoolParameter::BoolParameter(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId)
    : binding(tree, parameterId, *this)
{
}

bool BoolParameter::get() const
{
    return binding.read() != 0.0f;
}

void BoolParameter::set(bool value)
{
    binding.write(value ? 1.0f : 0.0f);
}

void BoolParameter::toggle()
{
    set(!get());
}

void BoolParameter::addListener(Listener* listener)
{
    listeners.add(listener);
}

void BoolParameter::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void BoolParameter::parameterChanged(const juce::String& parameterId, float newValue)
{
    if (!binding.isFor(parameterId))
        return;
    const bool value = newValue != 0.0f; // NaN counts as true
    listeners.call([value](Listener& listener) { listener.onValueChange(value); });
}

} // namespace voskar::halvix
