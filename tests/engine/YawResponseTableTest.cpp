/*
 * Checks how a whole-degree yaw becomes a grid orientation and a table row. One test rounds a yaw
 * to the nearest step of two grids at once, the other pins the row numbering, in which yaws a full
 * turn apart share a row.
 */
#include "engine/YawResponseTable.h"

#include <gtest/gtest.h>

namespace voskar::halvix::engine {
namespace {

TEST(YawResponseTable, YawSelectsTheNearestOrientationOfEachGrid)
{
    struct Case {
        std::int32_t yaw;
        std::int32_t direct;
        std::int32_t late;
    };
    // Direct grid 5 degrees, late grid 30.
    const Case cases[] = {
        {0, 0, 0},       {12, 10, 0},      {16, 15, 30},     {-170, -170, 180}, // across the back, 180 is nearer than -150
        {180, 180, 180}, {-180, 180, 180}, {190, -170, 180}, {-90, -90, -90},   {45, 45, 30}, {720 + 30, 30, 30}, {-44, -45, -30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        // A yaw of 16 is 14 from 30 but 16 from 0, so late is 30.
        const auto orientations = orientationsForYaw(c.yaw, 5, 30);
        EXPECT_EQ(orientations.direct, c.direct);
        EXPECT_EQ(orientations.late, c.late);
    }
}

TEST(YawResponseTable, EveryWholeDegreeYawHasARowAndEquivalentYawsShareIt)
{
    EXPECT_EQ(YawResponseTable::rowOf(-179), 0u);
    EXPECT_EQ(YawResponseTable::rowOf(180), 359u);
    EXPECT_EQ(YawResponseTable::rowOf(-180), YawResponseTable::rowOf(180));
    EXPECT_EQ(YawResponseTable::rowOf(370), YawResponseTable::rowOf(10));
    // Two full turns added to -725 give -5.
    EXPECT_EQ(YawResponseTable::rowOf(-725), YawResponseTable::rowOf(-5));
}

} // namespace
} // namespace voskar::halvix::engine
