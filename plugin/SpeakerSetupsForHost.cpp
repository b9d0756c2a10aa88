#include "plugin/SpeakerSetupsForHost.h"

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
    if (juce::File(host.executablePath).getFileName().containsIgnoreCase("reaper"))
        return "speaker_setups_reaper.yml";
    return "speaker_setups.yml";
}

} // namespace voskar::halvix::core
