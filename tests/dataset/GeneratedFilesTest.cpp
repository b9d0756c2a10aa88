/*
 * Opens the files the build has generated and checks them against the specification they were made
 * from and the lengths the engine expects. The parameterised tests each open the room response
 * file of their rate, pick entries by loudspeaker position or by the LFE id, and look at sizes,
 * time differences and levels between the ears. The remaining tests cover the loudspeaker list,
 * the headphone responses and the summary table. They only read, so their order does not matter,
 * but the data set must have been generated first.
 */
#include "datafiles/Factory.h"
#include "datafiles/IHpcDat.h"
#include "datafiles/IPbrirDat.h"
#include "tests/dataset/GeneratedDataSet.h"
#include "tools/dataset/DataSet.h"
#include "tools/dataset/DataSetFiles.h"
#include "tools/dataset/HeadphoneModels.h"
#include "tools/datgen/DataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace dataset = voskar::dataset;
namespace voskserial = voskar::voskserial;

namespace {

double energy(std::span<const float> samples)
{
    // Summed in double, so a unit impulse gives exactly 1.0, which the headphone test relies on.
    double sum = 0.0;
    for (const float x : samples) {
        sum += static_cast<double>(x) * x;
    }
    return sum;
}

class GeneratedPbrirFile : public testing::TestWithParam<std::int32_t> {
protected:
    static std::unique_ptr<voskserial::IPbrirDat> open(std::int32_t rate)
    {
        return voskserial::Factory{}.createPbrirDat(dataset::testing::generatedDataSetFolder() / dataset::pbrirFileName(rate));
    }
};

} // namespace

TEST(SetupDocumentLoudspeakers, AreTheElevenPositionsAndTheLfeOnce)
{
    const auto loudspeakers = dataset::setupDocumentLoudspeakers();
    ASSERT_EQ(loudspeakers.size(), 12u);
    EXPECT_EQ(std::count_if(loudspeakers.begin(), loudspeakers.end(), [](const auto& l) { return l.lfe; }), 1);
    for (std::size_t i = 0; i < loudspeakers.size(); ++i) {
        // Ids count from 1 in list order, so index 0 has id 1 and the last entry has id 12.
        EXPECT_EQ(loudspeakers[i].id, static_cast<std::int32_t>(i + 1));
    }
}

TEST_P(GeneratedPbrirFile, ServesItsRateWithEveryPositionAndOrientationAtTheEnginesLengths)
{
    const auto rate = GetParam();
    const auto file = open(rate);
    const auto spec = dataset::controlRoomDataSet();
    EXPECT_EQ(file->getSampleRates(), std::vector<std::int32_t>{rate});
    EXPECT_EQ(file->getOrientationSteps(), (std::pair<std::int32_t, std::int32_t>{5, 30}));
    // An assertion rather than an expectation, because the id is dereferenced at the end of the
    // test.
    ASSERT_TRUE(file->getLfeId().has_value());

    // The LFE has no direction and is not among the file's positions, so it is left out here and
    // checked through its id instead. The comparison also fixes the order, which has to be that of
    // the specification.
    std::vector<voskserial::PbrirPosition> expectedPositions;
    for (const auto& loudspeaker : spec.loudspeakers) {
        if (!loudspeaker.lfe) {
            expectedPositions.push_back({loudspeaker.azimuthDeg, loudspeaker.elevationDeg, 1});
        }
    }
    EXPECT_EQ(file->getPositions(), expectedPositions);

    // The lengths are computed in float and cut off, and that decides single samples: 0.072f lies
    // just below 0.072, so 48000 Hz gives 3455 direct samples, not 3456. The late part has 16992.
    // Changing the arithmetic to double could move the expected length by one.
    const std::size_t directLength = static_cast<std::size_t>(0.072f * static_cast<float>(rate));
    const std::size_t lateLength = static_cast<std::size_t>(0.354f * static_cast<float>(rate));
    // Direct responses and late delays are looked up on the 5 degree grid, late responses on the
    // 30 degree grid, matching the steps checked above. A failed assertion leaves only this
    // lambda, so the other entries are still checked.
    const auto check = [&](const voskserial::Pbrir& entry) {
        SCOPED_TRACE(entry.getId());
        for (const auto orientation : voskar::datgen::orientationGrid(5)) {
            const auto& direct = entry.getImpulseResponse(0, orientation);
            ASSERT_EQ(direct.getNumChannels(), 2u);
            ASSERT_EQ(direct.getNumSamples().count, directLength);
            const auto lateDelay = entry.getLateDelaySamples(orientation);
            EXPECT_GT(lateDelay, 0);
            EXPECT_LE(lateDelay, 24000); // the engine's late delay line
        }
        for (const auto orientation : voskar::datgen::orientationGrid(30)) {
            const auto& late = entry.getImpulseResponse(1, orientation);
            ASSERT_EQ(late.getNumChannels(), 2u);
            ASSERT_EQ(late.getNumSamples().count, lateLength);
        }
    };
    for (const auto& position : file->getPositions()) {
        check(file->getPbrir(position, rate));
    }
    check(file->getPbrir(*file->getLfeId(), rate));
}

TEST_P(GeneratedPbrirFile, InterauralTimeDifferencesFollowTheHeadRelativeDirection)
{
    const auto rate = GetParam();
    const auto file = open(rate);
    // Positive when the left ear leads. The position is fixed in the room and the orientation is
    // the head's, so the direction that counts is azimuth minus orientation.
    const auto itd = [&](std::int32_t azimuth, std::int32_t elevation, std::int32_t orientation) {
        return file->getPbrir(voskserial::PbrirPosition{azimuth, elevation, 1}, rate).getItdSamples(orientation);
    };
    // Limits are given in milliseconds and scaled to the rate. At 48000 Hz, 0.15 ms is 7.2
    // samples, and the loudspeaker at the side must lie between 24 and 38.4.
    const double samplesPerMs = rate / 1000.0;
    // Head to the front: the left ear leads for left loudspeakers; a KEMAR head's largest
    // difference, at the side, is about 0.65 ms; the centre has none.
    EXPECT_EQ(itd(0, 0, 0), 0);
    EXPECT_GT(itd(-30, 0, 0), 0.15 * samplesPerMs);
    EXPECT_LT(itd(30, 0, 0), -0.15 * samplesPerMs);
    EXPECT_NEAR(itd(-90, 0, 0), 0.65 * samplesPerMs, 0.15 * samplesPerMs);
    // Turning the head to -30 faces L; turning it to 30 puts the centre on the left.
    EXPECT_NEAR(itd(-30, 0, -30), 0, 1);
    // Both sides come down to a direction of -30 from the head, 0 - 30 and -30 - 0, so the values
    // must be equal and not just close.
    EXPECT_EQ(itd(0, 0, 30), itd(-30, 0, 0));
    // Raised loudspeakers are nearer the median plane than their horizontal neighbours.
    EXPECT_LT(std::abs(itd(-45, 45, 0)), std::abs(itd(-90, 0, 0)));
    EXPECT_GT(itd(-45, 45, 0), 0);
}

TEST_P(GeneratedPbrirFile, TheNearEarHearsMoreOfTheDirectSound)
{
    const auto rate = GetParam();
    const auto file = open(rate);
    // The first 2.5 ms hold the direct sound alone (the floor's reflection follows 3.5 ms later);
    // over the whole part the room's reflections from every side even the ears out, as in a real room.
    const auto directSound = static_cast<std::size_t>(0.0025 * rate);
    // Positive when the left ear gets more energy; 9 dB is a ratio of about 8. A loudspeaker on
    // the right therefore gives a negative value.
    const auto levelDifferenceDb = [&](std::int32_t azimuth, std::size_t length) {
        const auto& part = file->getPbrir(voskserial::PbrirPosition{azimuth, 0, 1}, rate).getImpulseResponse(0, 0);
        return 10.0 * std::log10(energy(part.getReadSpan(0, {{}, {length, 0}})) / energy(part.getReadSpan(1, {{}, {length, 0}})));
    };
    // As a count, 0 selects everything up to the end of the part, not an empty range. With no
    // samples the ratio would be 0 / 0, and the comparisons below would fail on NaN.
    const std::size_t wholePart = 0;
    EXPECT_GT(levelDifferenceDb(-90, directSound), 9.0);
    EXPECT_GT(levelDifferenceDb(-90, wholePart), 3.0);
    EXPECT_LT(levelDifferenceDb(30, directSound), -6.0);
    EXPECT_NEAR(levelDifferenceDb(0, directSound), 0.0, 0.5);
    EXPECT_NEAR(levelDifferenceDb(0, wholePart), 0.0, 0.5);
}

TEST_P(GeneratedPbrirFile, TheLfeEntryIsTheSameAtBothEars)
{
    const auto rate = GetParam();
    const auto file = open(rate);
    const auto& lfe = file->getPbrir(*file->getLfeId(), rate);
    // Part 0 is the direct response and part 1 the late one. The samples must be equal without
    // tolerance, and the energy check keeps two silent channels from passing as the same.
    for (const auto part : {0, 1}) {
        const auto& response = lfe.getImpulseResponse(part, 0);
        const auto left = response.getReadSpan(0, {});
        const auto right = response.getReadSpan(1, {});
        EXPECT_TRUE(std::equal(left.begin(), left.end(), right.begin(), right.end())) << part;
        EXPECT_GT(energy(left), 0.0);
    }
    EXPECT_EQ(lfe.getItdSamples(0), 0);
}

// Each rate listed here needs its own file in the generated folder.
INSTANTIATE_TEST_SUITE_P(ServedRates, GeneratedPbrirFile, testing::Values(44100, 48000, 96000));

TEST(GeneratedHpcFile, HoldsEveryModelWithAFlagClearResponseAtEveryRate)
{
    const auto file = voskserial::Factory{}.createHpcDat(dataset::testing::generatedDataSetFolder() / dataset::hpcFileName);
    const auto& models = dataset::headphoneModels();
    // Equal counts, together with the lookup of each model by key, mean that the file holds no
    // further names.
    ASSERT_EQ(file->getNames().size(), models.size());
    for (const auto& model : models) {
        SCOPED_TRACE(model.name);
        EXPECT_EQ(file->getName(model.key), model.name);
        for (const auto rate : {44100, 48000, 96000}) {
            const auto response = file->getImpulseResponse(model.name, 1, rate);
            ASSERT_EQ(response->getNumChannels(), 1u);
            EXPECT_EQ(response->getNumSamples().count, static_cast<std::uint64_t>(0.05 * rate));
            // The engine keeps 103 ms of a compensation response.
            EXPECT_LE(response->getNumSamples().count, static_cast<std::uint64_t>(0.103 * rate));
            // A model without compensation must leave the signal unchanged. A first sample of 1
            // already accounts for the whole energy of 1, so nothing is left for the samples after
            // it.
            if (model.compensation.empty()) {
                const auto samples = response->getReadSpan(0, {});
                EXPECT_EQ(samples[0], 1.0f);
                EXPECT_EQ(energy(samples), 1.0);
            }
        }
    }
}

TEST(GeneratedLocalisationSummary, NamesItsColumnsAndGivesTheHeadsOwnLevelDifferenceApart)
{
    std::ifstream in(dataset::testing::generatedDataSetFolder() / dataset::localisationSummaryName);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // The header is compared as a whole because the rows below are read by column position, not by
    // name.
    EXPECT_EQ(line, "label,azimuth_deg,elevation_deg,itd_ms,ild_direct_part_db,ild_first_2_5_ms_db");
    int left = 0;
    while (std::getline(in, line)) {
        std::stringstream row(line);
        std::string label;
        double azimuth = 0.0, elevation = 0.0, itd = 0.0, wholePart = 0.0, head = 0.0;
        char comma = 0;
        std::getline(row, label, ',');
        // The label runs to the first comma and the numbers follow with one character read between
        // them. A missing or malformed number puts the stream into a failed state, which the next
        // line reports with the row.
        row >> azimuth >> comma >> elevation >> comma >> itd >> comma >> wholePart >> comma >> head;
        ASSERT_TRUE(row) << line;
        // Level differences are positive towards the left ear, so these limits suit only
        // loudspeakers on the left; other rows just have to be readable.
        if (azimuth < 0.0) {
            SCOPED_TRACE(label);
            ++left;
            // The reflections from every side even the ears out over the whole part: the head
            // alone shades the far ear by several dB more.
            EXPECT_GT(wholePart, 1.0);
            EXPECT_GT(head, wholePart + 3.0);
        }
    }
    // The count makes sure the checks inside the loop really ran; a table with only a header would
    // otherwise pass.
    EXPECT_EQ(left, 5); // L, LS, LRS, LTF, LTR
}
