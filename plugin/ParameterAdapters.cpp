/*
 * Presents host parameters of the JUCE state tree as typed choice, int and bool values. Each
 * adapter owns a binding that finds the parameter, registers the adapter with the tree and
 * converts between raw and normalised values. The setters do not call the adapter's listeners
 * themselves: the write goes to the host parameter, and the tree's parameterChanged callback then
 * passes the change on, just as it does for a change made by the host. The tree must outlive the
 * adapters.
 */
#include "plugin/ParameterAdapters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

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
    // Registered only after findParameter has succeeded, so an unknown id throws before the tree
    // holds a pointer to the listener.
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
    // The host parameter takes a proportion from 0 to 1, while rawValue is in the parameter's own
    // units: 25 in a linear range of 0 to 100 becomes 0.25.
    const auto normalised = range.convertTo0to1(legalise(rawValue));
    // A range of a single value (a choice of one) has no proportion; JUCE's gives NaN for it.
    parameter.setValueNotifyingHost(std::isnan(normalised) ? 0.0f : normalised);
}

float HostParameterBinding::read() const
{
    const auto normalised = parameter.getValue();
    // Tested before the clamp, which would let NaN through; legalise replaces it with the default.
    if (std::isnan(normalised))
        return legalise(std::numeric_limits<float>::quiet_NaN());
    return legalise(parameter.getNormalisableRange().convertFrom0to1(std::clamp(normalised, 0.0f, 1.0f)));
}

// Brings any raw value into the range and onto its step: with 0 to 10 in steps of 1, 12.3 gives 10
// and 3.6 gives 4. NaN has to be replaced first, because its comparisons in the clamp are all
// false and it would come out unchanged.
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
    // Holds for ranges that start at 0 and advance by 1: an end of 7 means 8 choices, an end of 0
    // a single one.
    return static_cast<std::uint64_t>(parameter.getNormalisableRange().end) + 1;
}

juce::RangedAudioParameter& HostParameterBinding::getParameter() const
{
    return parameter;
}

} // namespace internal

namespace {

// A choice from the parameter's index; a channel state goes through its underlying int.
template <typename Choice>
Choice choiceFromIndex(float index)
{
    // The conversion drops any fraction, so callers pass an index that legalise has already
    // snapped.
    if constexpr (std::is_enum_v<Choice>)
        return static_cast<Choice>(static_cast<std::underlying_type_t<Choice>>(index));
    else
        return static_cast<Choice>(index);
}

} // namespace

template <typename Choice>
ChoiceParameterOf<Choice>::ChoiceParameterOf(juce::AudioProcessorValueTreeState& tree, const std::string& parameterId)
    : binding(tree, parameterId, *this)
{
}

template <typename Choice>
void ChoiceParameterOf<Choice>::set(Choice choice)
{
    // A float holds every whole number exactly only up to 2^24 (16777216); larger choices may be
    // rounded before they are limited to the range.
    binding.write(static_cast<float>(choice));
}

template <typename Choice>
Choice ChoiceParameterOf<Choice>::get() const
{
    return choiceFromIndex<Choice>(binding.read());
}

template <typename Choice>
std::size_t ChoiceParameterOf<Choice>::getNumChoices() const
{
    return binding.getNumChoices();
}

template <typename Choice>
void ChoiceParameterOf<Choice>::addListener(Listener* listener)
{
    listeners.add(listener);
}

template <typename Choice>
void ChoiceParameterOf<Choice>::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

// Runs on the thread that changed the parameter, which may be the host's audio thread, so a
// listener that touches views has to move the value to the message thread itself.
template <typename Choice>
void ChoiceParameterOf<Choice>::parameterChanged(const juce::String& parameterId, float newValue)
{
    if (!binding.isFor(parameterId))
        return;
    const auto choice = choiceFromIndex<Choice>(binding.legalise(newValue));
    listeners.call([choice](Listener& listener) { listener.onValueChange(choice); });
}

// The member templates are defined in this source file, so another choice type needs its own
// instantiation here to link.
template class ChoiceParameterOf<std::uint64_t>;
template class ChoiceParameterOf<engine::ChannelState>;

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
    // The host is told before the flag changes, so code it calls meanwhile still sees the former
    // state. The flag covers only gestures made through this adapter.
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
    // read has already replaced a NaN with a legal value, so the comparison does not meet one.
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
