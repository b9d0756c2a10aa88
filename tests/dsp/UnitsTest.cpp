#include "dsp/Units.h"

#include <gtest/gtest.h>

namespace vkcl = voskar::vkcl;

TEST(Units, QuantizeAngleSnapsToTheNearestGridAngle)
{
    struct Case {
        int angle, step, expected;
    };
    const Case cases[] = {{44, 30, 30}, {45, 30, 30}, {-170, 30, 180}, {10, 30, 0}, {7, 0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " step " << c.step);
        EXPECT_EQ(vkcl::quantizeAngle(c.angle, c.step), c.expected);
    }
}
