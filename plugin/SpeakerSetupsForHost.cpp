/*
 * Picks a setup document by host, fetches its embedded text by name and has the engine's reader
 * turn it into loudspeaker setups.
 */
#include "plugin/SpeakerSetupsForHost.h"

#include <string>

#include "dsp/EmbeddedSetupDocuments.h"

namespace voskar::halvix::core {

HostIdentity HostIdentity::ofThisProcess()
{
    return {juce::PluginHostType().type, juce::PluginHostType::getHostPath()};
}

std::string_view chooseSetupDocument(const HostIdentity& host)
{
    switch (host.type) {
    case juce::PluginHostType::AppleGarageBand:
    case juce::PluginHostType::AppleLogic:
    case juce::PluginHostType::AppleMainStage:
        return "speaker_setups_logic.yml";
    case juce::PluginHostType::Reaper:
        return "speaker_setups_reaper.yml";
    default:
        break;
    }
    // Reached for every type the switch does not name, not just an unknown one. Only the last part
    // of the path counts and case does not: "/opt/reaper/host" fails, "/opt/audio/REAPER" matches.
    if (juce::File(host.executablePath).getFileName().containsIgnoreCase("reaper"))
        return "speaker_setups_reaper.yml";
    return "speaker_setups.yml";
}

std::vector<engine::LoudspeakerSetup> loadSpeakerSetupsForHost(const HostIdentity& host)
{
    return engine::loadLoudspeakerSetups(std::string(vkcl::getEmbeddedSetupDocument(chooseSetupDocument(host))));
}

} // namespace voskar::halvix::core
