#pragma once

#include <string>

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/ParameterSpec.h"

namespace voskar::halvix::core {

inline constexpr const char* pluginVersion = "1.0.0";

// major * 100000 + minor * 1000 + patch of a "major.minor.patch" text: 100000 for "1.0.0".
// Throws std::runtime_error "Cannot extract a proper version number" unless there are three parts,
// and std::stoi's exceptions for a part that is no integer.
int computeVersionHint(const std::string& versionText = pluginVersion);

// One JUCE parameter per row that is not excluded from the host, in table order, each with the
// version hint of pluginVersion, the row's unit label, and not automatable.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout(const IParameterSpecSet& specs);

} // namespace voskar::halvix::core
