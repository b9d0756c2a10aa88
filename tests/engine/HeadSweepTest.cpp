#include "engine/Engine.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voskar::halvix::engine {
namespace {

using namespace testing;

constexpr std::int32_t rate = 48000;

// A head tracker turning by one degree per block: the yaw walks from each stop to the next,
// crossing direct orientations every 5 degrees and late ones every 30, forwards, backwards and
// across the back of the head; at every stop the head rests until the last fade and every
// response's memory of the turn have passed, and one window is compared with the reference of
// the stop's orientations.
TEST(HeadSweep, OneDegreePerBlockMatchesTheReferenceAfterEveryFade)
{
    struct Stop {
        int yawDeg;
        std::int32_t directOrientation;
        std::int32_t lateOrientation;
    };
    // Yaws 180 and beyond wrap: -200 looks like 160.
    const Stop stops[] = {{37, 35, 30}, {-52, -50, -60}, {-200, 160, 150}, {-178, 180, 180}};
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        std::size_t maximumBlock;
    };
    // At block 32 the late part runs through a non-uniform tail and a fade spans two blocks.
    const Case cases[] = {{"7.1.4 at block 32", labels714(), 32}, {"Stereo at block 128", stereoLabels(), 100}};

    const datgen::DataFolderSpec spec{{rate}, 5, 30, 200, 1500, 100, 300};
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, spec);
    // Settled: past the longest path (latency, late delay, late part, compensation) and the tail's
    // frames that were filled during the turn.
    constexpr std::size_t settleSamples = 4096;
    constexpr std::size_t window = 2048;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine =
            createEngine(rate, c.maximumBlock, tools::FolderPath(folder), loudspeakersOf(c.labels), "Closed Back Studio");
        const auto blockSize = static_cast<Engine&>(*engine).getBlockSize();
        const auto input = noiseChannels(c.labels.size(), 1 << 17, 21);

        std::vector<std::vector<float>> output;
        std::size_t position = 0;
        const auto renderBlock = [&] {
            renderRange(*engine, input, position, position + blockSize, blockSize, output);
            position += blockSize;
        };
        int yaw = 0;
        for (const auto& stop : stops) {
            SCOPED_TRACE("stop at yaw " + std::to_string(stop.yawDeg));
            while (yaw != stop.yawDeg) {
                yaw += stop.yawDeg > yaw ? 1 : -1;
                engine->setYaw(yaw);
                renderBlock();
            }
            const auto begin = position + settleSamples;
            while (position < begin + window)
                renderBlock();
            ASSERT_LE(position, input.front().size());

            const auto chain = referenceChain(spec, rate, blockSize, c.labels, stop.directOrientation, stop.lateOrientation,
                                              "Closed Back Studio");
            const auto reference = renderReference(chain, input, begin, begin + window);
            for (std::size_t ear = 0; ear < 2; ++ear) {
                const std::vector<float> actual(output[ear].begin() + static_cast<std::ptrdiff_t>(begin),
                                                output[ear].begin() + static_cast<std::ptrdiff_t>(begin + window));
                EXPECT_LT(errorEnergyDb(actual, reference[ear]), -80.0) << "ear " << ear;
            }
        }
    }
}

} // namespace
} // namespace voskar::halvix::engine
