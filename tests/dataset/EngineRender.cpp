/*
 * Supplies the engine tests with an engine that reads the generated data set and with a repeatable
 * noise signal to send through it.
 */
#include "tests/dataset/EngineRender.h"

#include "dsp/EmbeddedSetupDocuments.h"
#include "engine/EngineInterfaces.h"
#include "tests/dataset/GeneratedDataSet.h"
#include "tools/render/FolderPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace voskar::dataset::testing {

std::unique_ptr<halvix::engine::IEngine> makeEngine(std::int32_t sampleRate, const halvix::engine::LoudspeakerSetup& setup,
                                                    const std::string& hpcModel)
{
    const tools::FolderPath folder(generatedDataSetFolder());
    return halvix::engine::createEngine(sampleRate, 512, folder, setup.loudspeakers, hpcModel);
}

std::vector<float> noiseBurst(std::size_t length, std::int32_t sampleRate, std::uint32_t seed)
{
    // The standard fixes the output of mt19937 but not that of the distributions, so the scaling
    // to about -0.5 to 0.5 is done by hand.
    std::mt19937 engine(seed);
    std::vector<float> burst(length);
    for (auto& x : burst) {
        x = static_cast<float>(engine() / 4294967296.0 - 0.5);
    }
    // Half the length is the limit, so the two fades never overlap. A burst of 960 samples at
    // 48000 Hz gets 240 at each end.
    const auto edge = std::min(length / 2, static_cast<std::size_t>(0.005 * sampleRate));
    for (std::size_t i = 0; i < edge; ++i) {
        const auto gain = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (i + 0.5) / edge));
        burst[i] *= gain;
        burst[length - 1 - i] *= gain;
    }
    return burst;
}

} // namespace voskar::dataset::testing
