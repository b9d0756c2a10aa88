#include "plugin/PluginState.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "plugin/CheckedXml.h"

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

// The text of JUCE's binary XML form ("VC2!", the text's length, the text, a zero byte), when the
// magic is there and the declared length is positive and fits the block. The zero byte may be
// missing, and bytes may follow it.
std::optional<std::string_view> binaryXmlText(const void* data, int sizeInBytes)
{
    constexpr std::uint32_t magic = 0x21324356;
    constexpr int headerBytes = 8;
    if (data == nullptr || sizeInBytes <= headerBytes)
        return std::nullopt;
    const auto* const bytes = static_cast<const char*>(data);
    const auto length = juce::ByteOrder::littleEndianInt(bytes + 4);
    if (juce::ByteOrder::littleEndianInt(bytes) != magic || length == 0 ||
        length > static_cast<std::uint32_t>(sizeInBytes - headerBytes))
        return std::nullopt;
    return std::string_view(bytes + headerBytes, length);
}

// The port a "UserData" element holds: its attribute's leading decimal integer, 0 when the
// attribute is missing or begins with no number. A number outside 0 to 65535 is damaged data and
// gives nothing, rather than wrapping round to some other port.
std::optional<int> storedPort(const juce::XmlElement& userData)
{
    const auto text = userData.getStringAttribute(oscPortAttribute.toString()).trimStart().toStdString();
    std::int64_t port = 0;
    const auto error = std::from_chars(text.data(), text.data() + text.size(), port).ec;
    if (error == std::errc::invalid_argument)
        return 0;
    if (error != std::errc{} || port < 0 || port > 65535)
        return std::nullopt;
    return static_cast<int>(port);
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
    const auto text = binaryXmlText(data, sizeInBytes);
    const auto xml = text ? parseCheckedXml(*text) : nullptr;
    if (xml == nullptr)
        return;
    if (xml->hasTagName(tree.state.getType())) {
        replaceIllegalValuesByDefaults(*xml, tree);
        tree.replaceState(juce::ValueTree::fromXml(*xml));
    }
    if (const auto* const userData = xml->getChildByName(userDataTag))
        if (const auto port = storedPort(*userData))
            receiver.setPort(*port);
}

} // namespace voskar::halvix::core
