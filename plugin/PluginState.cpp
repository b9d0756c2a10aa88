#include "plugin/PluginState.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace voskar::halvix::core {

namespace {

const juce::Identifier userDataTag{"UserData"};
const juce::Identifier oscPortAttribute{"oscPort"};
// The element and attribute names under which the parameter tree writes each parameter.
const juce::Identifier parameterTag{"PARAM"};
const juce::Identifier parameterIdAttribute{"id"};
const juce::Identifier parameterValueAttribute{"value"};

// The whole text as a finite number, or nothing ("nan", "inf", "1x" and "" give nothing).
std::optional<double> parseFiniteNumber(const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();
    double value = 0.0;
    const auto* const end = utf8.data() + utf8.size();
    const auto [stop, error] = std::from_chars(utf8.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The parameter's default in its own units. A choice of one entry has a range of width 0, whose
// normalised default JUCE leaves NaN; its one legal value is the start of the range.
float legalDefault(const juce::RangedAudioParameter& parameter)
{
    const auto value = parameter.convertFrom0to1(parameter.getDefaultValue());
    return std::isnan(value) ? parameter.getNormalisableRange().start : value;
}

// Replaces every stored value that the parameter could not hold by the parameter's default, so
// that a damaged or foreign project never hands the engine a NaN or a value outside its range.
void replaceIllegalValuesByDefaults(juce::XmlElement& state, juce::AudioProcessorValueTreeState& tree)
{
    for (auto* const element : state.getChildWithTagNameIterator(parameterTag.toString())) {
        auto* const parameter = tree.getParameter(element->getStringAttribute(parameterIdAttribute.toString()));
        if (parameter == nullptr)
            continue;
        const auto& range = parameter->getNormalisableRange();
        const auto value = parseFiniteNumber(element->getStringAttribute(parameterValueAttribute.toString()));
        if (!value || *value < range.start || *value > range.end)
            element->setAttribute(parameterValueAttribute, legalDefault(*parameter));
    }
}

} // namespace

void savePluginState(juce::AudioProcessorValueTreeState& tree, const IOscReceiver& receiver, juce::MemoryBlock& destination)
{
    const auto xml = tree.copyState().createXml();
    auto* userData = xml->getChildByName(userDataTag);
    if (userData == nullptr)
        userData = xml->createNewChildElement(userDataTag);
    userData->setAttribute(oscPortAttribute, receiver.getPort());
    juce::AudioProcessor::copyXmlToBinary(*xml, destination);
}

void loadPluginState(const void* data, int sizeInBytes, juce::AudioProcessorValueTreeState& tree, IOscReceiver& receiver)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary(data, sizeInBytes);
    if (xml == nullptr)
        return;
    if (xml->hasTagName(tree.state.getType())) {
        replaceIllegalValuesByDefaults(*xml, tree);
        tree.replaceState(juce::ValueTree::fromXml(*xml));
    }
    if (const auto* const userData = xml->getChildByName(userDataTag))
        receiver.setPort(userData->getIntAttribute(oscPortAttribute));
}

} // namespace voskar::halvix::core
