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

std::unique_ptr<halvix::engine::IEngine> makeEngine(std::int32_t sampleRate, const halvix::engine::LoudspeakerSetup& setup,
                                                    const std::string& hpcModel = "Flat");

// Uniform white noise of the given length with 5 ms raised-cosine edges; the same seed gives the same burst.
std::vector<float> noiseBurst(std::size_t length, std::int32_t sampleRate, std::uint32_t seed);

} // namespace voskar::dataset::testing
