#pragma once

#include "engine/EngineInterfaces.h"
#include "tools/dataset/HrirSet.h"

#include <cstddef>
#include <string>
#include <vector>

// Test signals through the engine, offline: what the data set sounds like through the whole
// plug-in chain.
namespace voskar::dataset {

// The setups of the embedded document "speaker_setups.yml", as the engine reads them; throws
// std::invalid_argument for a name it does not hold.
const std::vector<halvix::engine::LoudspeakerSetup>& engineSetups();
const halvix::engine::LoudspeakerSetup& engineSetup(const std::string& name);

// Feeds signal into one channel (the others silent) in blocks of blockSize and returns the
// headphone pair, totalSamples long (the engine's block of latency included).
EarPair renderChannel(halvix::engine::IEngine& engine, std::size_t numChannels, std::size_t channel,
                      const std::vector<float>& signal, std::size_t totalSamples, std::size_t blockSize = 512);

} // namespace voskar::dataset
