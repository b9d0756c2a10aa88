/*
 * Turns the rows of the parameter table into the parameters a JUCE host sees.
 * createParameterLayout computes one version hint, walks the table in its order and hands each row
 * that is not excluded to makeHostParameter, which picks the JUCE parameter class from the row's
 * kind. Texts and ranges are copied on the way, so the finished layout does not point back into
 * the rows.
 */
#include "plugin/ParameterLayout.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace voskar::halvix::core {

namespace {

juce::String toJuceString(std::string_view text)
{
    // A string_view need not end in a zero byte, so its length is passed along.
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

std::unique_ptr<juce::RangedAudioParameter> makeHostParameter(const ParameterSpec& spec, int versionHint)
{
    const juce::ParameterID parameterId{toJuceString(spec.id), versionHint};
    const auto name = toJuceString(spec.name);
    const auto label = toJuceString(spec.label);

    switch (spec.kind) {
    case ParameterSpec::Kind::Int: {
        // The downcast relies on the kind matching the row's real type. Each row constructor sets
        // its own kind, so a new row type needs its own enumerator and case.
        const auto& row = static_cast<const ParameterSpecInt&>(spec);
        return std::make_unique<juce::AudioParameterInt>(
            parameterId, name, row.minimum, row.maximum, row.defaultValue,
            juce::AudioParameterIntAttributes().withLabel(label).withAutomatable(false));
    }
    case ParameterSpec::Kind::Float: {
        const auto& row = static_cast<const ParameterSpecFloat&>(spec);
        // Values snap to steps of 0.01: a row from -4 to 4 has 801 positions, and a skew of 1
        // spreads them evenly.
        return std::make_unique<juce::AudioParameterFloat>(
            parameterId, name, juce::NormalisableRange<float>(row.minimum, row.maximum, 0.01f, row.skew, false), row.defaultValue,
            juce::AudioParameterFloatAttributes().withLabel(label).withAutomatable(false));
    }
    case ParameterSpec::Kind::Choice: {
        const auto& row = static_cast<const ParameterSpecChoice&>(spec);
        juce::StringArray choices;
        for (const auto& choice : row.choices)
            choices.add(juce::String::fromUTF8(choice.c_str()));
        return std::make_unique<juce::AudioParameterChoice>(
            parameterId, name, choices, row.defaultIndex,
            juce::AudioParameterChoiceAttributes().withLabel(label).withAutomatable(false));
    }
    case ParameterSpec::Kind::Bool: {
        const auto& row = static_cast<const ParameterSpecBool&>(spec);
        return std::make_unique<juce::AudioParameterBool>(
            parameterId, name, row.defaultValue, juce::AudioParameterBoolAttributes().withLabel(label).withAutomatable(false));
    }
    }
    throw std::logic_error("unknown parameter kind");
}

} // namespace

// Cuts the text at each dot and reads the pieces with std::stoi: "1.2.3" gives 100000 + 2000 + 3 =
// 102003. The hint keeps the order of versions only while minor stays below 100 and patch below
// 1000.
int computeVersionHint(const std::string& versionText)
{
    std::vector<int> parts;
    for (std::size_t start = 0;;) {
        const auto dot = versionText.find('.', start);
        parts.push_back(std::stoi(versionText.substr(start, dot == std::string::npos ? dot : dot - start)));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() != 3)
        throw std::runtime_error("Cannot extract a proper version number");
    return parts[0] * 100000 + parts[1] * 1000 + parts[2];
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout(const IParameterSpecSet& specs)
{
    const auto versionHint = computeVersionHint();
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    specs.forEach([&](const ParameterSpec& spec) {
        if (!spec.excludedFromHost)
            layout.add(makeHostParameter(spec, versionHint));
    });
    return layout;
}

} // namespace voskar::halvix::core
