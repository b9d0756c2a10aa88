#pragma once

#include "engine/EngineInterfaces.h"

#include <string>
#include <vector>

namespace voskar::halvix::engine {

// The headphone model names of the headphone-compensation file, in file order. Throws
// FlatbufferDatFileNotFoundException for a missing file and FlatbufferDatFileNotReadableException
// for one that cannot be read.
std::vector<std::string> readHeadphoneModelNames(const IPath& path);

// The setups of one loudspeaker-setup document; angles truncated toward zero. Throws one of the
// four Yaml...Exception classes and returns nothing partial.
std::vector<LoudspeakerSetup> loadLoudspeakerSetups(const std::string& yamlText);

} // namespace voskar::halvix::engine
