/*
 * Builds the engine from the generated data set and checks that sound from each loudspeaker of a
 * setup reaches both ears. For each pair of rate and setup one engine is made, and the same noise
 * burst goes through its channels in turn while the energy at the ears is measured. A second test
 * goes through the headphone models found in the folder and only builds. The data set has to be
 * generated before these tests run.
 */
#include "engine/EngineInterfaces.h"
#include "tests/dataset/EngineRender.h"
#include "tests/dataset/GeneratedDataSet.h"
#include "tools/dataset/EngineRender.h"
#include "tools/render/FolderPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace dataset = voskar::dataset;
namespace engine = voskar::halvix::engine;

namespace {

struct BuildCase {
    std::int32_t sampleRate;
    std::string setup;
};

// Names the case in failure messages instead of gtest's dump of its bytes.
void PrintTo(const BuildCase& c, std::ostream* out)
{
    *out << c.setup << " at " << c.sampleRate << " Hz";
}

std::string caseName(const testing::TestParamInfo<BuildCase>& info)
{
    // gtest takes only letters, digits and underscores in a test name, which setup names like
    // 7_1_4 already respect: 7_1_4_at_48000.
    return info.param.setup + "_at_" + std::to_string(info.param.sampleRate);
}

class EngineFromDataSet : public testing::TestWithParam<BuildCase> {};

double energy(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (const float x : samples) {
        sum += static_cast<double>(x) * x;
    }
    return sum;
}

} // namespace

TEST_P(EngineFromDataSet, BuildsAndRendersEveryLoudspeaker)
{
    const auto& [rate, setupName] = GetParam();
    const auto& setup = dataset::engineSetup(setupName);
    const auto engine = dataset::testing::makeEngine(rate, setup);
    // At 48000 Hz the burst is 960 samples long and the rendering below 4800, which leaves 80 ms
    // for the response to come out. The fixed seed gives each channel the same input.
    const auto burst = dataset::testing::noiseBurst(static_cast<std::size_t>(0.02 * rate), rate, 3);
    for (std::size_t channel = 0; channel < setup.loudspeakers.size(); ++channel) {
        SCOPED_TRACE(setup.loudspeakers[channel].label);
        const auto output =
            dataset::renderChannel(*engine, setup.loudspeakers.size(), channel, burst, static_cast<std::size_t>(0.1 * rate));
        for (const auto& ear : output) {
            const double e = energy(ear);
            // A single NaN or infinite sample makes the whole sum non-finite, so this one check
            // covers the entire output; the next one catches a silent ear.
            EXPECT_TRUE(std::isfinite(e));
            EXPECT_GT(e, 1e-6);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySetupAndRate, EngineFromDataSet,
                         testing::ValuesIn(std::vector<BuildCase>{{44100, "Stereo"},
                                                                  {44100, "7_0"},
                                                                  {44100, "7_1"},
                                                                  {44100, "7_0_4"},
                                                                  {44100, "7_1_4"},
                                                                  {48000, "Stereo"},
                                                                  {48000, "7_0"},
                                                                  {48000, "7_1"},
                                                                  {48000, "7_0_4"},
                                                                  {48000, "7_1_4"},
                                                                  {96000, "Stereo"},
                                                                  {96000, "7_0"},
                                                                  {96000, "7_1"},
                                                                  {96000, "7_0_4"},
                                                                  {96000, "7_1_4"}}),
                         caseName);

TEST(EngineFromDataSet, BuildsWithEveryHeadphoneModel)
{
    const voskar::tools::FolderPath folder(dataset::testing::generatedDataSetFolder());
    const auto models = engine::readHeadphoneModelNames(folder);
    // Without a minimum count, an empty list would let the loop pass without building anything.
    ASSERT_GE(models.size(), 3u);
    for (const auto& model : models) {
        SCOPED_TRACE(model);
        EXPECT_NO_THROW(dataset::testing::makeEngine(48000, dataset::engineSetup("Stereo"), model));
    }
}
