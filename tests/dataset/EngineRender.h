#pragma once

#include "engine/EngineInterfaces.h"
#include "tools/dataset/HrirSet.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Renders test signals through the engine built from the generated data set.
namespace voskar::dataset::testing {

// The setups of the embedded document "speaker_setups.yml", as the engine reads them.
const std::vector<halvix::engine::LoudspeakerSetup>& engineSetups();
const halvix::engine::LoudspeakerSetup& engineSetup(const std::string& name);

std::unique_ptr<halvix::engine::IEngine> makeEngine(std::int32_t sampleRate, const halvix::engine::LoudspeakerSetup& setup,
                                                    const std::string& hpcModel = "Flat");

// Feeds signal into one channel (the others silent) in blocks of blockSize and returns
// the headphone pair, totalSamples long (the engine's block of latency included).
EarPair render(halvix::engine::IEngine& engine, std::size_t numChannels, std::size_t channel, const std::vector<float>& signal,
               std::size_t totalSamples, std::size_t blockSize = 512);

// Uniform white noise of the given length with 5 ms raised-cosine edges; the same seed gives the same burst.
std::vector<float> noiseBurst(std::size_t length, std::int32_t sampleRate, std::uint32_t seed);

} // namespace voskar::dataset::testing
