#include "tools/dataset/ControlRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dataset = voskar::dataset;

namespace {

// A 6 x 4 x 3 m room, the listener 1 m behind its centre and 0.5 m below it, loudspeakers 2 m
// away; every wall its own reflectance, so each reflection shows which walls it met.
dataset::RoomSpec testRoom(int maxOrder)
{
    return {{6.0f, 4.0f, 3.0f}, {-1.0f, 0.0f, -0.5f}, 2.0f, {0.9, 0.8, 0.7, 0.6, 0.5, 0.4}, maxOrder};
}

} // namespace

TEST(ControlRoom, FirstOrderReflectionsComeFromTheMirroredSourceOfEachWall)
{
    // The loudspeaker straight ahead at ear height sits at (1, 0, -0.5) from the room's centre.
    const auto reflections = dataset::ControlRoom(testRoom(1)).reflections(0.0f, 0.0f);
    ASSERT_EQ(reflections.size(), 6u);

    struct Expected {
        const char* wall;
        double x, y, z; // the image seen from the listener
        double reflectance;
    };
    const Expected walls[] = {
        {"front (x = 3)", 6.0, 0.0, 0.0, 0.9},  // image at x = 5, the listener at x = -1
        {"back (x = -3)", -6.0, 0.0, 0.0, 0.8}, // image at x = -7
        {"left (y = -2)", 2.0, -4.0, 0.0, 0.7},    {"right (y = 2)", 2.0, 4.0, 0.0, 0.6},
        {"ceiling (z = 1.5)", 2.0, 0.0, 4.0, 0.5}, // image at z = 3.5, the listener at z = -0.5
        {"floor (z = -1.5)", 2.0, 0.0, -2.0, 0.4}, // image at z = -2.5
    };
    for (const auto& wall : walls) {
        SCOPED_TRACE(wall.wall);
        const double distance = std::sqrt(wall.x * wall.x + wall.y * wall.y + wall.z * wall.z);
        const auto match = std::find_if(reflections.begin(), reflections.end(), [&](const dataset::Reflection& r) {
            return std::abs(r.delaySeconds - (distance - 2.0) / 343.0) < 1e-6 &&
                   std::abs(r.gain - wall.reflectance * 2.0 / distance) < 1e-6;
        });
        ASSERT_NE(match, reflections.end());
        EXPECT_EQ(match->order, 1);
        EXPECT_NEAR(match->azimuthDeg, std::atan2(wall.y, wall.x) * 180.0 / std::numbers::pi, 1e-3);
        EXPECT_NEAR(match->elevationDeg, std::atan2(wall.z, std::hypot(wall.x, wall.y)) * 180.0 / std::numbers::pi, 1e-3);
    }
    for (std::size_t i = 1; i < reflections.size(); ++i) {
        EXPECT_LE(reflections[i - 1].delaySeconds, reflections[i].delaySeconds);
    }
}

TEST(ControlRoom, HigherOrdersMeetEachWallAtMostOnceAndLoseLevelOnTheWay)
{
    const auto reflections = dataset::ControlRoom(testRoom(2)).reflections(-30.0f, 0.0f);
    // Six first-order images and, from each, five more.
    EXPECT_EQ(std::count_if(reflections.begin(), reflections.end(), [](const auto& r) { return r.order == 1; }), 6);
    EXPECT_EQ(std::count_if(reflections.begin(), reflections.end(), [](const auto& r) { return r.order == 2; }), 30);
    for (const auto& reflection : reflections) {
        EXPECT_GT(reflection.delaySeconds, 0.0);
        EXPECT_LT(reflection.gain, 1.0);
    }
}
