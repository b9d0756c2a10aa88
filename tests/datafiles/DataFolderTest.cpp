/*
 * Writes whole generated data folders and reads them back through the real factory, then checks
 * the head-turn arithmetic and the text summary. expectReadableLikeTheEngine gets the same spec
 * the folder was written from and works out the expected lengths, samples and delays with the
 * datgen functions. Agreement there does not pin down signs or angles, so another test does that
 * with fixed cases. The summary test runs inspect on good and broken files and looks at its status
 * and both streams.
 */
#include "tools/datgen/DataFolder.h"
#include "datafiles/Factory.h"
#include "datafiles/IHpcDat.h"
#include "datafiles/IPbrirDat.h"
#include "tests/datafiles/SampleFiles.h"
#include "tests/datafiles/TestFolder.h"
#include "tools/datgen/DatSummary.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace voskserial = voskar::voskserial;
namespace datgen = voskar::datgen;

namespace {

// The positions of the setup documents: every loudspeaker but the LFE.
const std::vector<voskserial::PbrirPosition> setupPositions{
    {-30, 0, 1}, {30, 0, 1},   {0, 0, 1},   {-90, 0, 1},   {90, 0, 1},   {-135, 0, 1},
    {135, 0, 1}, {-45, 45, 1}, {45, 45, 1}, {-135, 45, 1}, {135, 45, 1},
};

// Checks a generated folder the way the engine reads it: each rate's file alone, every
// loudspeaker by position and the LFE by id, each on every orientation of the direct and late grids.
void expectReadableLikeTheEngine(const std::filesystem::path& folder, const datgen::DataFolderSpec& spec)
{
    const voskserial::Factory factory;
    const auto hpc = factory.createHpcDat(folder / "hpc.dat");
    EXPECT_EQ(hpc->getNames(), (std::vector<std::string>{"Flat Reference", "Closed Back Studio", "Open Back Studio"}));
    for (const auto rate : spec.sampleRates) {
        SCOPED_TRACE(rate);
        const auto flat = hpc->getImpulseResponse(std::string("Flat Reference"), 1, rate);
        ASSERT_EQ(flat->getNumChannels(), 1u);
        // The spec counts samples at 48 kHz, so the expected count is scaled to the rate in hand.
        EXPECT_EQ(flat->getNumSamples().count, datgen::scaledLength(spec.hpcSamplesAt48k, rate));
        EXPECT_EQ(flat->getReadSpan(0, {})[0], 1.0f);

        const auto pbrir = factory.createPbrirDat(folder / (std::to_string(rate) + "_pbrir.dat"));
        EXPECT_EQ(pbrir->getSampleRates(), std::vector<std::int32_t>{rate});
        // Compares the order too. The LFE is absent from this list, which is why it is looked up
        // by id below.
        EXPECT_EQ(pbrir->getPositions(), setupPositions);
        EXPECT_EQ(pbrir->getOrientationSteps(),
                  std::make_pair(std::int32_t{spec.directStepDegrees}, std::int32_t{spec.lateStepDegrees}));
        // Must stop here when empty, because the id is dereferenced for the LFE below. The ASSERT
        // leaves this helper, not the calling test.
        ASSERT_TRUE(pbrir->getLfeId().has_value());

        const auto directLength = datgen::scaledLength(spec.directSamplesAt48k, rate);
        const auto lateLength = datgen::scaledLength(spec.lateSamplesAt48k, rate);
        for (const auto& loudspeaker : datgen::setupLoudspeakers()) {
            SCOPED_TRACE(loudspeaker.label);
            const auto& entry = loudspeaker.lfe ? pbrir->getPbrir(*pbrir->getLfeId(), rate)
                                                : pbrir->getPbrir({loudspeaker.azimuth, loudspeaker.elevation, 1}, rate);
            EXPECT_EQ(entry.getId(), loudspeaker.id);
            for (const auto orientation : datgen::orientationGrid(spec.directStepDegrees)) {
                const auto& direct = entry.getImpulseResponse(0, orientation);
                ASSERT_EQ(direct.getNumChannels(), 2u);
                ASSERT_EQ(direct.getNumSamples().count, directLength);
                // Argument 0 picks the direct response and 1 the right channel, matching the reads
                // above. The samples come back as stored floats, so they must match exactly,
                // without a tolerance.
                const auto expected = datgen::synthesizeChannel(loudspeaker, 0, orientation, 1, rate, directLength);
                const auto right = direct.getReadSpan(1, {});
                EXPECT_EQ(std::vector<float>(right.begin(), right.end()), expected);
                EXPECT_EQ(entry.getItdSamples(orientation), datgen::synthesizeItd(loudspeaker, orientation, rate));
                EXPECT_EQ(entry.getLateDelaySamples(orientation),
                          static_cast<std::int32_t>(datgen::scaledLength(spec.lateDelaySamplesAt48k, rate)));
            }
            for (const auto orientation : datgen::orientationGrid(spec.lateStepDegrees))
                EXPECT_EQ(entry.getImpulseResponse(1, orientation).getNumSamples().count, lateLength);
        }
    }
}

} // namespace

TEST(DataFolder, TinyFolderHoldsEverySetupLoudspeakerOnBothGrids)
{
    const TestFolder folder;
    datgen::writeDataFolder(folder.path(), datgen::tinyDataFolder());
    expectReadableLikeTheEngine(folder.path(), datgen::tinyDataFolder());
}

TEST(DataFolder, MediumFolderHoldsEverySetupLoudspeakerOnBothGrids)
{
    const TestFolder folder;
    datgen::writeDataFolder(folder.path(), datgen::mediumDataFolder());
    expectReadableLikeTheEngine(folder.path(), datgen::mediumDataFolder());
}

TEST(DataFolder, SynthesizedItdLeadsOnTheSourceSideAndFollowsTheHead)
{
    const auto& left = datgen::setupLoudspeakers()[0];
    // The angles below hold for this loudspeaker, so a changed order in the table must stop the
    // test.
    ASSERT_EQ(left.label, "L");
    EXPECT_GT(datgen::synthesizeItd(left, 0, 48000), 0);
    // Facing -30 puts the loudspeaker straight ahead and the ITD at zero. From 0 it lies 30
    // degrees to the left, giving a positive value; from -90 it lies -30 - (-90) = 60 degrees to
    // the right, giving a negative one.
    EXPECT_EQ(datgen::synthesizeItd(left, -30, 48000), 0);
    EXPECT_LT(datgen::synthesizeItd(left, -90, 48000), 0);
    // Four steps of 90: past 180 the grid wraps, so 270 appears as -90, and the half turn is 180,
    // not -180.
    EXPECT_EQ(datgen::orientationGrid(90), (std::vector<std::int16_t>{0, 90, 180, -90}));
}

TEST(DatSummary, SummarizesReadableFilesAndReportsBrokenOnesWithTheReaderText)
{
    const TestFolder folder;
    datgen::writeDataFolder(folder.path(), datgen::tinyDataFolder());
    struct Case {
        std::filesystem::path path;
        int status;
        // Fragments to find in each stream, not its full text.
        std::vector<std::string> out, err;
    };
    // The two broken files differ: cut.dat has a known identifier and too few bytes, odd.dat an
    // identifier that none of the eight families uses. Both give the same text.
    const Case cases[] = {
        {folder.path() / "48000_pbrir.dat",
         0,
         {"identifier: BRIR", "version: 1.0.0", "sample rates (1): 48000", "orientation steps: direct 30, late 90", "LFE id: 4",
          "positions (azimuth/elevation) (11): -30/0 30/0 0/0 -90/0 90/0 -135/0 135/0 -45/45 45/45 -135/45 135/45"},
         {}},
        {folder.path() / "hpc.dat",
         0,
         {"identifier: HPIR", "key 2 \"Closed Back Studio\"", "variant flag clear, rates (2): 44100 48000"},
         {}},
        {folder.write("rir.dat", sample::rirFile()),
         0,
         {"identifier: REIR", "key 1 \"hall\", rates (1): 48000", "sources of \"hall\": 2"},
         {}},
        {folder.write("cut.dat", datgen::truncated(sample::hpcFile(), 40)), 1, {}, {"Flatbuffer .dat file not readable"}},
        {folder.write("odd.dat", datgen::rootWithoutFields("XXXX")), 1, {}, {"Flatbuffer .dat file not readable"}},
        {folder.path() / "missing.dat", 1, {}, {"Flatbuffer .dat file not found"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        std::ostringstream out, err;
        EXPECT_EQ(datgen::inspect(c.path, out, err), c.status);
        for (const auto& line : c.out)
            EXPECT_NE(out.str().find(line), std::string::npos) << line << "\nin\n" << out.str();
        for (const auto& line : c.err)
            EXPECT_NE(err.str().find(line), std::string::npos) << line << "\nin\n" << err.str();
        // Output must be empty exactly when the status is not zero, so a file that fails leaves no
        // half-printed summary.
        EXPECT_EQ(out.str().empty(), c.status != 0);
    }
}
