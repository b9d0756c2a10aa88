/*
 * Checks the measured head responses and the direct part mixed from them, with all expectations in
 * samples at 48000 Hz. One response set is shared by the tests that need it. The builder test
 * recomputes the expected sum from that same set, so it checks delay, gain and rotation rather
 * than the measurements themselves.
 */
#include "tools/dataset/BrirParts.h"
#include "tools/dataset/HrirSet.h"

#include <gtest/gtest.h>

namespace dataset = voskar::dataset;

namespace {

constexpr int rate = 48000;

const dataset::HrirSet& hrirs()
{
    // Loaded on first use and then kept, so the missing-file test runs without it.
    static const dataset::HrirSet set(dataset::findSofaFile(), rate);
    return set;
}

} // namespace

TEST(HrirSet, MissingSofaFileIsReportedWithItsPath)
{
    try {
        dataset::findSofaFile(std::filesystem::path("/nonexistent/kemar.sofa"));
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/kemar.sofa"), std::string::npos);
    }
}

TEST(HrirSet, TheEarFacingTheSourceIsLouderAndEarlier)
{
    // Azimuth -90 is the listener's left.
    const auto left = hrirs().at(-90.0f, 0.0f);
    double energyLeft = 0.0, energyRight = 0.0;
    for (std::size_t n = 0; n < left[0].size(); ++n) {
        energyLeft += left[0][n] * left[0][n];
        energyRight += left[1][n] * left[1][n];
    }
    // A factor of 4 in energy is about 6 dB. The time difference is positive when the left ear
    // leads; 0.65 ms would be about 31 samples, so the limit of 20 leaves room.
    EXPECT_GT(energyLeft, 4.0 * energyRight);
    EXPECT_GT(dataset::measureItdSamples(left, rate), 20); // about 0.65 ms
}

TEST(DirectPartBuilder, PlacesEachReflectionAtItsDelayWithItsGainAndDirection)
{
    const std::size_t length = 3455;
    const dataset::DirectPartBuilder builder(hrirs(), length, 0.008, 7000.0);
    const std::vector<dataset::Reflection> reflections = {
        {60.0f, 20.0f, 0.010, 0.5, 0}, // wall-less, so the response itself at 480 samples
        {0.0f, 0.0f, 0.080, 0.9, 1}};  // beyond the part: left out
    const auto part = builder.build(-30.0f, 0.0f, reflections, 30);

    // Seen from a head turned to 30 degrees, -30 is at -60 and 60 at 30.
    const auto direct = hrirs().at(-60.0f, 0.0f);
    const auto reflected = hrirs().at(30.0f, 20.0f);
    const std::size_t offset = 480;
    for (std::size_t ear = 0; ear < 2; ++ear) {
        SCOPED_TRACE(ear);
        for (std::size_t n = 0; n < direct[ear].size(); ++n) {
            // Up to sample 480 the direct response stands alone; from there the reflection is
            // added at half level, its own sample 0 falling on sample 480.
            const float expected = direct[ear][n] + (n >= offset ? 0.5f * reflected[ear][n - offset] : 0.0f);
            ASSERT_NEAR(part[ear][n], expected, 1e-6f) << n;
        }
        for (std::size_t n = direct[ear].size(); n < offset + reflected[ear].size(); ++n) {
            ASSERT_NEAR(part[ear][n], 0.5f * reflected[ear][n - offset], 1e-6f) << n;
        }
        // The second reflection would start at 0.080 * 48000 = 3840, past the 3455 samples, so the
        // rest has to be exactly zero.
        for (std::size_t n = offset + reflected[ear].size(); n < length; ++n) {
            ASSERT_EQ(part[ear][n], 0.0f) << n;
        }
    }
}
