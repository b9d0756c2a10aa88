#pragma once

#include <string_view>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/EngineInterfaces.h"

// The choice, by the host that loaded the plug-in, of the loudspeaker-setup document compiled
// into it. The documents hold the same setups with the loudspeakers in the order each host expects.
namespace voskar::halvix::core {

// What the choice knows of the host.
struct HostIdentity {
    juce::PluginHostType::HostType type = juce::PluginHostType::UnknownHost;
    // The host program's full path.
    juce::String executablePath;

    // JUCE's detection of the host program of this process.
    static HostIdentity ofThisProcess();
};

// "speaker_setups_logic.yml" for GarageBand, Logic and MainStage, "speaker_setups_reaper.yml" for
// REAPER (also recognised by its program name, which JUCE does not check on every platform), and
// "speaker_setups.yml" for every other host.
std::string_view chooseSetupDocument(const HostIdentity& host);

// The setups of the document chosen for the host, read by the engine's reader. Throws the engine's
// Yaml exceptions for a malformed document, which the compiled-in documents never are.
std::vector<engine::LoudspeakerSetup> loadSpeakerSetupsForHost(const HostIdentity& host = HostIdentity::ofThisProcess());

} // namespace voskar::halvix::core
