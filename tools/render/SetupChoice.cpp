/*
 * Matches either the requested name or the channel count against the setups parsed from an
 * embedded document, and builds the error text from that same list.
 */
#include "tools/render/SetupChoice.h"

#include "dsp/EmbeddedSetupDocuments.h"
#include "engine/EngineInterfaces.h"

#include <stdexcept>

namespace voskar::tools {

halvix::engine::LoudspeakerSetup chooseSetup(const std::optional<std::string>& name, std::size_t channelCount)
{
    const auto document = vkcl::getEmbeddedSetupDocument("speaker_setups.yml");
    const auto setups = halvix::engine::loadLoudspeakerSetups(std::string(document));
    for (const auto& setup : setups) {
        // The count matters only without a name, so callers passing a name must compare sizes
        // themselves.
        if (name ? setup.name == *name : setup.loudspeakers.size() == channelCount)
            return setup;
    }
    std::string known;
    for (const auto& setup : setups)
        known += " " + setup.name;
    if (name)
        throw std::invalid_argument("no setup " + *name + " (known:" + known + ")");
    throw std::invalid_argument("no setup with " + std::to_string(channelCount) + " loudspeakers (known:" + known + ")");
}

} // namespace voskar::tools
