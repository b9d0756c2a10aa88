#pragma once

#include "engine/EngineInterfaces.h"
#include "tools/fuzz/Isolation.h"

#include <filesystem>
#include <memory>
#include <vector>

// What the data-file and the audio kinds share: an engine over a data folder, and a check of
// everything it gives back.
namespace voskar::fuzz {

constexpr int engineRate = 48000;

// The twelve loudspeakers of 7.1.4 in the synthetic data folder's order.
std::vector<halvix::engine::Loudspeaker> loudspeakers714();

// The engine of 7.1.4 at 48 kHz over the folder, or null when the engine rejects its files with
// one of its file exceptions.
std::unique_ptr<halvix::engine::IEngine> engineOver(const std::filesystem::path& folder, std::size_t maximumBlock);

// Renders the channels (one per loudspeaker) in place in calls of `block` samples; true when
// every sample of the headphone pair came back finite.
bool renderFinite(halvix::engine::IEngine& engine, std::vector<std::vector<float>>& channels, std::size_t block);

} // namespace voskar::fuzz
