#pragma once

#include "engine/EngineInterfaces.h"

#include <cstddef>
#include <optional>
#include <string>

namespace voskar::tools {

// A setup of the embedded "speaker_setups.yml" by name, or else the first one with
// channelCount loudspeakers. Throws std::invalid_argument when there is none.
halvix::engine::LoudspeakerSetup chooseSetup(const std::optional<std::string>& name, std::size_t channelCount);

} // namespace voskar::tools
