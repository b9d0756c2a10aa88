#pragma once

#include "engine/EngineInterfaces.h"
#include "tests/engine/ReferenceModel.h"
#include "tools/datgen/DataFolder.h"
#include "tools/render/FolderPath.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Data folders, setups and signals for the engine's tests.
namespace voskar::halvix::engine::testing {

// A fresh, empty folder under the test's temporary directory.
std::filesystem::path makeTempFolder(const std::string& name);

// Writes a synthetic data folder; `edit` may change the impulse-response file of each rate
// before it is written (to break it on purpose).
void writeTestDataFolder(const std::filesystem::path& folder, const datgen::DataFolderSpec& spec,
                         const std::function<void(datgen::schema::PbrirFileT&)>& edit = {});

// One rate, short responses that still reach into the convolution tails at small blocks.
datgen::DataFolderSpec referenceDataFolder();

// The engine's loudspeakers of the fixture's positions, by label ("L", "R", "LFE", ...).
std::vector<Loudspeaker> loudspeakersOf(const std::vector<std::string>& labels);
std::vector<std::string> stereoLabels();
std::vector<std::string> labels714();

// The reference chain of a data folder spec at one rate, yaw orientations, setup and model,
// with the interaural delay scaled to itdPercent.
ReferenceChain referenceChain(const datgen::DataFolderSpec& spec, std::int32_t sampleRate, std::uint64_t blockSize,
                              const std::vector<std::string>& labels, std::int32_t directOrientation,
                              std::int32_t lateOrientation, const std::string& hpcModel, int itdPercent = 100);

// Seeded Gaussian noise, one channel per loudspeaker, at about -30 dBFS: loud enough to keep
// every gate open from the first millisecond on.
std::vector<std::vector<float>> noiseChannels(std::size_t numChannels, std::size_t numFrames, std::uint32_t seed);

// The first sample above the rounding noise that FFT convolution spreads over a block.
std::size_t onset(const std::vector<float>& samples);

// Runs the signal through the engine in calls of callSize samples (the last one shorter) and
// returns all channels as they came back.
std::vector<std::vector<float>> renderThrough(IEngine& engine, const std::vector<std::vector<float>>& input, std::size_t callSize,
                                              bool bypass = false);

// Runs input frames [begin, end) through the engine in calls of callSize and appends the output
// to `output` (one vector per channel).
void renderRange(IEngine& engine, const std::vector<std::vector<float>>& input, std::size_t begin, std::size_t end,
                 std::size_t callSize, std::vector<std::vector<float>>& output, bool bypass = false);

} // namespace voskar::halvix::engine::testing
