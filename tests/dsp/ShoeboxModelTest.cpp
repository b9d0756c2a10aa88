/*
 * Tests the parts of an image source model for a box-shaped room: positions, mirroring at the
 * walls and the final clean-up of the list. A reflector appends mirrored sources to a list and
 * adds its wall number to the history of each, and the post-processor turns such a list into a
 * sorted one without repeats. The wall numbers 1 to 6 follow the order in which the generator
 * makes the reflectors, so that order matters to the tests.
 */
#include "dsp/Factory.h"
#include "dsp/shoeboxmodel/ImageSource.h"
#include "dsp/shoeboxmodel/PostProcessor.h"
#include "dsp/shoeboxmodel/SurfaceReflector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vkcl = voskar::vkcl;
namespace shoebox = voskar::vkcl::shoeboxmodel;

namespace {

// The surfaces are the numbers of the walls already hit, in order. Without them the source is the
// direct sound.
shoebox::ImageSource source(float x, float y, float z, std::vector<std::int32_t> surfaces = {})
{
    return {shoebox::Position(x, y, z), std::move(surfaces)};
}

} // namespace

TEST(ShoeboxPosition, CoordinatesDriveTheSphericalForm)
{
    shoebox::Position position(3.0f, 0.0f, 0.0f);
    EXPECT_EQ(position.distance(), 3.0f);
    // Changing one coordinate must be visible in angles and distance at once. With x and y at 3
    // the azimuth is 45, and z = sqrt(18) equals the horizontal distance, so the elevation is 45
    // and the distance sqrt(36) = 6.
    position.setY(3.0f);
    EXPECT_NEAR(position.azimuth(), 45.0f, 1e-4);
    position.setZ(std::sqrt(18.0f));
    EXPECT_NEAR(position.elevation(), 45.0f, 1e-4);
    EXPECT_NEAR(position.distance(), 6.0f, 1e-5);
}

TEST(ShoeboxReflector, MirrorsAtEachWallOfTheRoom)
{
    std::vector<std::unique_ptr<shoebox::ISurfaceReflector>> reflectors;
    // The room is centred on the origin, so each wall lies at half its dimension.
    vkcl::Factory().createSurfaceReflectorGenerator()->generate(reflectors, 10.0f, 6.0f, 4.0f);
    ASSERT_EQ(reflectors.size(), 6u);
    struct Expected {
        float x, y, z;
    };
    // Walls at x = 5, x = -5, y = -3, y = 3, z = 2, z = -2, in this order.
    const Expected expected[] = {{9, 2, 0}, {-11, 2, 0}, {1, -8, 0}, {1, 4, 0}, {1, 2, 4}, {1, 2, -4}};
    for (std::size_t i = 0; i < reflectors.size(); ++i) {
        SCOPED_TRACE(i + 1);
        std::vector<shoebox::ImageSource> out;
        reflectors[i]->reflect(out, source(1.0f, 2.0f, 0.0f));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].position.x(), expected[i].x);
        EXPECT_EQ(out[0].position.y(), expected[i].y);
        EXPECT_EQ(out[0].position.z(), expected[i].z);
        EXPECT_EQ(out[0].surfaces, std::vector<std::int32_t>{static_cast<std::int32_t>(i + 1)});
    }
}

TEST(ShoeboxReflector, NeverMirrorsTwiceAtTheSameWall)
{
    std::vector<std::unique_ptr<shoebox::ISurfaceReflector>> reflectors;
    vkcl::Factory().createSurfaceReflectorGenerator()->generate(reflectors, 10.0f, 6.0f, 4.0f);
    struct Case {
        std::vector<std::int32_t> history;
        std::vector<std::vector<std::int32_t>> expected;
    };
    const Case cases[] = {
        {{3}, {{3, 1}, {3, 2}, {3, 4}, {3, 5}, {3, 6}}},
        // The wall counts anywhere in the history, not only as the last reflection.
        {{3, 1}, {{3, 1, 2}, {3, 1, 4}, {3, 1, 5}, {3, 1, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history.size());
        std::vector<shoebox::ImageSource> out;
        for (const auto& reflector : reflectors) {
            // All reflectors write to the same list, so each has to append and keep what is there.
            // A reflector whose wall is in the history adds nothing.
            reflector->reflect(out, source(1.0f, -4.0f, 0.0f, c.history));
        }
        ASSERT_EQ(out.size(), c.expected.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].surfaces, c.expected[i]);
        }
    }
}

TEST(ShoeboxReflector, UnknownSurfaceTypesAreRejected)
{
    for (std::int32_t type : {0, 7, -1}) {
        SCOPED_TRACE(type);
        // Construction accepts the type, and the error appears only when something is reflected.
        // The same holds for the reflector from the factory below.
        const shoebox::ReflectionGenerator generator(shoebox::Surface{1.0f, type});
        try {
            generator.reflect(shoebox::Position(1.0f, 1.0f, 1.0f));
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Unknown surface description");
        }
        const auto reflector = vkcl::Factory().createSurfaceReflector(shoebox::Surface{1.0f, type});
        std::vector<shoebox::ImageSource> out;
        EXPECT_THROW(reflector->reflect(out, source(0.0f, 0.0f, 1.0f)), std::runtime_error);
    }
}

TEST(ShoeboxPostProcessor, DropsRepeatsOfTheSamePathAndSortsByDistance)
{
    const shoebox::PostProcessor postProcessor;
    // The last entry is one float step away from the second and has the same history, so it counts
    // as a repeat. The third has the same position but another order of walls, so it stays.
    const std::vector<shoebox::ImageSource> in = {
        source(0.0f, 0.0f, 3.0f, {5}),
        source(0.0f, 2.0f, 0.0f, {1, 3}),
        source(0.0f, 2.0f, 0.0f, {3, 1}),
        source(1.0f, 0.0f, 0.0f, {2}),
        source(0.0f, 2.0f * (1.0f + 1e-7f), 0.0f, {1, 3}),
    };
    // The entry already in the output must disappear, since the result replaces the list.
    std::vector<shoebox::ImageSource> out = {source(9.0f, 9.0f, 9.0f)};
    postProcessor.process(out, in);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].surfaces, std::vector<std::int32_t>{2});
    EXPECT_EQ(out[1].surfaces, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(out[2].surfaces, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(out[3].surfaces, std::vector<std::int32_t>{5});
}

TEST(ShoeboxPostProcessor, TiesGoBySumThenFirstSurfaceAndTheDirectSoundComesFirst)
{
    const shoebox::PostProcessor postProcessor;
    // All at distance 2: sums 7, 5, 5 (first surfaces 4 and 1), and the direct sound without surfaces.
    const std::vector<shoebox::ImageSource> in = {
        source(2.0f, 0.0f, 0.0f, {3, 4}),
        source(0.0f, 2.0f, 0.0f, {4, 1}),
        source(0.0f, -2.0f, 0.0f, {1, 4}),
        source(0.0f, 0.0f, 2.0f),
    };
    std::vector<shoebox::ImageSource> out;
    postProcessor.process(out, in);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(out[0].surfaces.empty());
    EXPECT_EQ(out[1].surfaces, (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(out[2].surfaces, (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(out[3].surfaces, (std::vector<std::int32_t>{3, 4}));

    // Empty input also clears the results of the previous call.
    postProcessor.process(out, {});
    EXPECT_TRUE(out.empty());
}
