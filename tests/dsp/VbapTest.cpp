/*
 * Checks amplitude panning on loudspeaker layouts simple enough to work out by hand. Pairs or
 * triplets with their inverse matrices go into an algorithm that picks one of them for a direction
 * and returns its raw gains. An accumulator scales those gains to unit length and adds them to an
 * output indexed by loudspeaker. The spreaders do this for several directions around the source,
 * so their zero-spread reference is built from the algorithm and the accumulator. The order of the
 * matrix list matters, because the earlier entry wins a tie.
 */
#include "dsp/Factory.h"
#include "dsp/vbap/Algorithm.h"
#include "dsp/vbap/Gains.h"
#include "dsp/vbap/Spreader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace vkcl = voskar::vkcl;
namespace vbap = voskar::vkcl::vbap;

namespace {

// The pair (a, b) of horizontal loudspeakers at these azimuths, with the inverse of the transposed
// matrix of their unit vectors computed in double precision.
vbap::LoudspeakerMatrix pair(std::size_t a, double azimuthA, std::size_t b, double azimuthB)
{
    // The determinant below equals sin(azimuthB - azimuthA), so the two azimuths must not be equal
    // or opposite, or the division fails.
    const double ax = std::cos(azimuthA * std::numbers::pi / 180.0), ay = std::sin(azimuthA * std::numbers::pi / 180.0);
    const double bx = std::cos(azimuthB * std::numbers::pi / 180.0), by = std::sin(azimuthB * std::numbers::pi / 180.0);
    // p = ga * la + gb * lb; solve for (ga, gb).
    const double det = ax * by - bx * ay;
    // The inverse is stored row by row, one row per loudspeaker: ga = (by * x - bx * y) / det and
    // gb = (-ay * x + ax * y) / det. For 0 and 90 degrees it is the identity, so the gains are x
    // and y themselves.
    return {{a, b},
            {static_cast<float>(by / det), static_cast<float>(-bx / det), static_cast<float>(-ay / det),
             static_cast<float>(ax / det)}};
}

// Four loudspeakers at 0, 90, 180 and -90 degrees.
std::vector<vbap::LoudspeakerMatrix> ring()
{
    // Neighbouring pairs share a loudspeaker and go round in one direction, 90 degrees apart, so
    // every determinant is 1 and the raw gains are plain sines and cosines.
    return {pair(0, 0, 1, 90), pair(1, 90, 2, 180), pair(2, 180, 3, -90), pair(3, -90, 0, 0)};
}

// Six loudspeakers on the axes (+x, -x, +y, -y, +z, -z) and the eight triplets between them. The unit
// vectors are orthonormal, so each inverse is the matrix of the vectors itself.
std::vector<vbap::LoudspeakerMatrix> octahedron()
{
    std::vector<vbap::LoudspeakerMatrix> matrices;
    for (int sx : {1, -1}) {
        for (int sy : {1, -1}) {
            for (int sz : {1, -1}) {
                const std::size_t ix = sx > 0 ? 0 : 1, iy = sy > 0 ? 2 : 3, iz = sz > 0 ? 4 : 5;
                const auto fx = static_cast<float>(sx), fy = static_cast<float>(sy), fz = static_cast<float>(sz);
                // The diagonal holds the three signs, so a gain is the direction's component along
                // that axis, negative when the direction points the other way.
                matrices.push_back({{ix, iy, iz}, {fx, 0, 0, 0, fy, 0, 0, 0, fz}});
            }
        }
    }
    return matrices;
}

std::vector<float> normalizedGains(const vbap::IAlgorithm& algorithm, const vkcl::SphericalVector& direction, std::size_t count)
{
    // The output must start at zero because the accumulator adds to what is there.
    std::vector<float> out(count, 0.0f);
    vbap::GainAccumulator().accumulate(algorithm.computeGains(direction), out);
    return out;
}

} // namespace

// A direction inside a pair has no negative gain there, while other pairs give it one, so the
// largest smallest gain finds the enclosing pair. At 0 degrees the pairs (0, 1) and (3, 0) tie
// with a smallest gain of 0, and the one listed first is expected.
TEST(VbapAlgorithm, ChoosesThePairWithTheLargestSmallestGain)
{
    const auto matrices = ring();
    const vbap::Algorithm algorithm(matrices);
    struct Case {
        float azimuth;
        std::size_t first, second;
        float firstGain, secondGain;
    };
    // At 45 degrees from both loudspeakers the gains are equal. The literals in the table are
    // radians: 1.3962634 is 80 degrees and 0.17453292 is 10, the angle between -100 and
    // loudspeaker 3 at -90.
    const float half = std::sqrt(0.5f);
    const Case cases[] = {
        {0, 0, 1, 1, 0},         {45, 0, 1, half, half},  {80, 0, 1, std::cos(1.3962634f), std::sin(1.3962634f)},
        {135, 1, 2, half, half}, {-45, 3, 0, half, half}, {-100, 2, 3, std::sin(0.17453292f), std::cos(0.17453292f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.azimuth);
        const auto gains = algorithm.computeGains(vkcl::SphericalVector::fromAngles(c.azimuth, 0.0f));
        ASSERT_EQ(gains.size(), 2u);
        EXPECT_EQ(gains[0].loudspeaker, c.first);
        EXPECT_EQ(gains[1].loudspeaker, c.second);
        EXPECT_NEAR(gains[0].gain, c.firstGain, 1e-5);
        EXPECT_NEAR(gains[1].gain, c.secondGain, 1e-5);
    }
}

TEST(VbapAlgorithm, SourceOutsideEveryPairTakesTheLeastNegativeAndAvoidNegativeDropsIt)
{
    const vkcl::Factory factory;
    // Two front pairs; a source behind them lies outside both.
    const std::vector<vbap::LoudspeakerMatrix> matrices = {pair(0, 0, 1, 90), pair(0, 0, 2, -90)};
    const auto direction = vkcl::SphericalVector::fromAngles(135.0f, 0.0f);
    // At 135 degrees the first pair gives (-0.707, 0.707) and the second (-0.707, -0.707). The
    // smallest gains tie, so the first pair stays and the second entry is loudspeaker 1.
    const auto gains = vbap::Algorithm(matrices).computeGains(direction);
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_EQ(gains[1].loudspeaker, 1u);
    EXPECT_NEAR(gains[0].gain, -std::sqrt(0.5f), 1e-5);
    // A negative gain empties the whole result, not just the entry that has it. At 30 degrees the
    // first pair gives 0.866 and 0.5, so both entries remain.
    EXPECT_TRUE(factory.createAvoidNegativeAlgorithm(matrices)->computeGains(direction).empty());
    EXPECT_EQ(factory.createAvoidNegativeAlgorithm(matrices)->computeGains(vkcl::SphericalVector::fromAngles(30.0f, 0.0f)).size(),
              2u);
}

// The direction is about (-0.453, -0.785, 0.423), so the triplet of -x, -y and +z is the one
// without a negative gain, and its gains are the sizes of those components.
TEST(VbapAlgorithm, FindsTheTripletOfADirectionInSpace)
{
    const auto matrices = octahedron();
    const vbap::Algorithm algorithm(matrices);
    const auto direction = vkcl::SphericalVector::fromAngles(-120.0f, 25.0f);
    const auto gains = algorithm.computeGains(direction);
    ASSERT_EQ(gains.size(), 3u);
    EXPECT_EQ(gains[0].loudspeaker, 1u); // -x
    EXPECT_EQ(gains[1].loudspeaker, 3u); // -y
    EXPECT_EQ(gains[2].loudspeaker, 4u); // +z
    EXPECT_NEAR(gains[0].gain, -direction.x(), 1e-6);
    EXPECT_NEAR(gains[1].gain, -direction.y(), 1e-6);
    EXPECT_NEAR(gains[2].gain, direction.z(), 1e-6);
}

// The two exception types are unrelated below std::exception, since std::out_of_range is a logic
// error, so an empty list can be told from a malformed entry.
TEST(VbapAlgorithm, RejectsMalformedMatrixLists)
{
    EXPECT_THROW(vbap::Algorithm({}), std::runtime_error);
    // The inverse has the full 4 x 4 entries, so the number of loudspeakers is what gets rejected.
    const std::vector<vbap::LoudspeakerMatrix> four = {{{0, 1, 2, 3}, std::vector<float>(16, 0.0f)}};
    EXPECT_THROW(vbap::Algorithm{four}, std::out_of_range);
    const std::vector<vbap::LoudspeakerMatrix> single = {{{0}, {1.0f}}};
    EXPECT_THROW(vbap::Algorithm{single}, std::out_of_range);
    // Entries must match the first; reading a short inverse would run past its end.
    const std::vector<vbap::LoudspeakerMatrix> mixed = {pair(0, 0, 1, 90), {{1, 2}, {1.0f, 0.0f}}};
    EXPECT_THROW(vbap::Algorithm{mixed}, std::out_of_range);
    try {
        // Braces are needed: with parentheses this statement would declare a new variable named
        // four.
        vbap::Algorithm{four};
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "the number of loudspeakers in one LoudspeakerMatrix should be 2 or 3");
    }
    try {
        vbap::Algorithm({});
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "loudspeaker matrices are empty");
    }
}

TEST(VbapGains, AccumulateNormalizeAndExpand)
{
    // The gains 3 and 4 have length 5 and become 0.6 and 0.8. The 0.5 already in the output is
    // neither scaled nor counted in that length.
    std::vector<float> out = {0.5f, 0.0f, 0.0f};
    vbap::GainAccumulator().accumulate({{1, 3.0f}, {2, 4.0f}}, out);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.6f, 0.8f}));
    vbap::GainAccumulator().accumulate({{0, 0.0f}, {1, 0.0f}}, out);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.6f, 0.8f})) << "all-zero gains add nothing";
    vbap::GainAccumulator().accumulate({{7, 1.0f}}, out);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.6f, 0.8f})) << "an index outside the output is skipped";

    std::vector<float> gains = {3.0f, 0.0f, -4.0f};
    vbap::GainNormalizer().normalize(gains);
    EXPECT_EQ(gains, (std::vector<float>{0.6f, 0.0f, -0.8f}));
    // A length of zero must not be divided by, or the gains would turn into NaN.
    std::vector<float> zeros = {0.0f, 0.0f};
    vbap::GainNormalizer().normalize(zeros);
    EXPECT_EQ(zeros, (std::vector<float>{0.0f, 0.0f}));

    // The gain is 0 up to 70 degrees and then grows faster than linearly: 85 is halfway to 100 but
    // gives a quarter of its gain.
    const vbap::GainExpander expander;
    EXPECT_EQ(expander.expand(-5.0f), 0.0f);
    EXPECT_EQ(expander.expand(70.0f), 0.0f);
    EXPECT_FLOAT_EQ(expander.expand(85.0f), 2.5f);
    EXPECT_FLOAT_EQ(expander.expand(100.0f), 10.0f);
}

// With no spread all the directions fall on the source, 6 of them in 2-D and 16 in 3-D. Each adds
// the same unit-length gains, so the output is that many times the plain result.
TEST(VbapSpreader, ZeroSpreadRepeatsTheSourceGains)
{
    const vkcl::Factory factory;
    struct Case {
        const char* what;
        std::vector<vbap::LoudspeakerMatrix> matrices;
        bool threeD;
        vkcl::SphericalVector direction;
        float repeats;
    };
    const Case cases[] = {
        {"2-D", ring(), false, vkcl::SphericalVector::fromAngles(30.0f, 0.0f), 6.0f},
        {"3-D", octahedron(), true, vkcl::SphericalVector::fromAngles(30.0f, 20.0f), 16.0f},
        {"3-D toward the reference axis", octahedron(), true, vkcl::SphericalVector::fromAngles(90.0f, 0.0f), 16.0f},
        // A dot product of the direction with itself rounds above 1.
        {"3-D slightly long", octahedron(), true, vkcl::SphericalVector::fromCartesian(1.0000001f, 0.0f, 0.0f), 16.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto spreader = c.threeD ? factory.createSpreader3D(c.matrices) : factory.createSpreader2D(c.matrices);
        const std::size_t count = c.threeD ? 6 : 4;
        std::vector<float> out(count, 0.0f);
        spreader->spread(c.direction, 0.0f, out);
        const auto expected = normalizedGains(vbap::Algorithm(c.matrices), c.direction, count);
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            // A degenerate direction would show up as NaN, so this stops the test before the
            // values are compared.
            ASSERT_TRUE(std::isfinite(out[i]));
            EXPECT_NEAR(out[i], c.repeats * expected[i], 1e-4);
        }
    }
}

TEST(VbapSpreader, WideSpreadReachesTheNeighbours)
{
    const vkcl::Factory factory;
    const auto ringMatrices = ring();
    std::vector<float> ringOut(4, 0.0f);
    factory.createSpreader2D(ringMatrices)->spread(vkcl::SphericalVector::fromAngles(0.0f, 0.0f), 120.0f, ringOut);
    // Offsets of +-30, +-60 and +-120 degrees: symmetric around the front, nothing straight behind but
    // the two +-120 directions.
    EXPECT_NEAR(ringOut[1], ringOut[3], 1e-5);
    // By the ring's pair gains, those six directions add up to about 2.73 for loudspeaker 0, 2.23
    // each for 1 and 3, and 1 for 2.
    EXPECT_GT(ringOut[1], 0.0f);
    EXPECT_GT(ringOut[0], ringOut[1]);
    EXPECT_GT(ringOut[2], 0.0f);

    const auto matrices = octahedron();
    std::vector<float> out(6, 0.0f);
    factory.createSpreader3D(matrices)->spread(vkcl::SphericalVector::fromAngles(0.0f, 0.0f), 45.0f, out);
    for (float gain : out) {
        EXPECT_TRUE(std::isfinite(gain));
    }
    EXPECT_GT(out[0], out[2]);
    for (std::size_t neighbour : {2u, 3u, 4u, 5u}) {
        EXPECT_GT(out[neighbour], 0.1f) << neighbour;
    }
    EXPECT_NEAR(out[2], out[3], 1e-3);
    EXPECT_NEAR(out[4], out[5], 1e-3);
    // Exactly zero is expected: a direction with positive x has a negative gain at -x, so a
    // triplet with +x wins.
    EXPECT_EQ(out[1], 0.0f);
}
