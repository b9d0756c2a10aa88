/*
 * Rotates directions given as azimuth, elevation and distance, and checks the matrix and vector
 * types used for such geometry. A rotation starts from yaw, pitch and roll in degrees, becomes a 3
 * by 3 matrix, and is applied to the direction in place. Tolerances are used where trigonometry
 * rounds, exact comparison where a value must come through untouched.
 */
#include "dsp/Direction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vkcl = voskar::vkcl;

TEST(Direction, YawTurnsTheFrontalDirectionTheOtherWay)
{
    struct Case {
        float yaw, pitch, roll;
        float azimuth, elevation;
    };
    // The row with yaw 180 expects +180: a result of -180 would fail, since it lies outside the
    // half-open range. Roll leaves the frontal direction alone because that direction is the roll
    // axis itself.
    const Case cases[] = {
        {30, 0, 0, -30, 0},   {-90, 0, 0, 90, 0}, {90, 0, 0, -90, 0}, {180, 0, 0, 180, 0},
        {-150, 0, 0, 150, 0}, {0, 30, 0, 0, 30},  {0, 0, 45, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch << " roll " << c.roll);
        vkcl::Direction direction{0.0f, 0.0f, 1.0f};
        direction.rotate(vkcl::makeRotationMatrix(c.yaw, c.pitch, c.roll));
        EXPECT_NEAR(direction.azimuth, c.azimuth, 1e-3);
        EXPECT_NEAR(direction.elevation, c.elevation, 0.1);
        EXPECT_NEAR(direction.distance, 1.0f, 1e-5);
    }
}

TEST(Direction, RotationKeepsTheAzimuthInTheHalfOpenCircle)
{
    for (int yaw = -360; yaw <= 360; yaw += 15) {
        SCOPED_TRACE(yaw);
        vkcl::Direction direction{60.0f, 20.0f, 2.0f};
        direction.rotate(vkcl::makeRotationMatrix(static_cast<float>(yaw), 0.0f, 0.0f));
        EXPECT_GT(direction.azimuth, -180.0f);
        EXPECT_LE(direction.azimuth, 180.0f);
        // Both remainders are needed at the seam. Yaw 240 gives 60 - 240 = -180 here while the
        // azimuth is +180; the difference of 360 is folded to 0 before it is compared.
        const float expected = std::remainder(60.0f - static_cast<float>(yaw), 360.0f);
        EXPECT_NEAR(std::remainder(direction.azimuth - expected, 360.0f), 0.0f, 0.05);
        EXPECT_NEAR(direction.distance, 2.0f, 1e-4);
    }
}

TEST(Direction, IdentityLeavesTheExactValues)
{
    vkcl::Direction direction{12.345f, -6.789f, 3.5f};
    direction.rotate(vkcl::makeRotationMatrix(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(direction.azimuth, 12.345f);
    EXPECT_EQ(direction.elevation, -6.789f);
    EXPECT_EQ(direction.distance, 3.5f);
}

TEST(Direction, StraightUpStaysUpWithASideAzimuth)
{
    for (float yaw : {10.0f, 90.0f, -120.0f}) {
        SCOPED_TRACE(yaw);
        vkcl::Direction direction{0.0f, 90.0f, 1.0f};
        direction.rotate(vkcl::makeRotationMatrix(yaw, 0.0f, 0.0f));
        EXPECT_NEAR(direction.elevation, 90.0f, 0.1);
        EXPECT_TRUE(std::isfinite(direction.elevation));
        // Straight up has no horizontal part to take an azimuth from, so the test fixes the
        // magnitude at exactly 90 and leaves the sign open.
        EXPECT_EQ(std::abs(direction.azimuth), 90.0f);
    }
}

TEST(Matrix, IdentityIsExactAndCopiesAreIndependent)
{
    vkcl::Matrix identity(3, 3, 0.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        identity.row(i)[i] = 1.0f;
    }
    EXPECT_TRUE(identity.isIdentity());
    EXPECT_TRUE(vkcl::makeRotationMatrix(0.0f, 0.0f, 0.0f).isIdentity());
    EXPECT_FALSE(vkcl::Matrix(2, 3, 0.0f).isIdentity());

    vkcl::Matrix nearly = identity;
    // The identity test has no tolerance: even 1e-9 off the diagonal makes it false.
    nearly.row(0)[2] = 1e-9f;
    EXPECT_FALSE(nearly.isIdentity());
    EXPECT_TRUE(identity.isIdentity()) << "the copy shares its elements";

    vkcl::Matrix assigned(1, 1, 5.0f);
    // The target starts as 1 by 1, so assignment has to take over the size as well as the elements
    // before row 1 can be written.
    assigned = identity;
    assigned.row(1)[1] = 2.0f;
    EXPECT_EQ(identity.row(1)[1], 1.0f);
}

TEST(SphericalVector, KeepsAnglesAndCartesianFormTogether)
{
    const vkcl::SphericalVector origin;
    EXPECT_EQ(origin.azimuth(), 0.0f);
    EXPECT_EQ(origin.elevation(), 0.0f);
    EXPECT_EQ(origin.x(), 1.0f);
    EXPECT_EQ(origin.y(), 0.0f);
    EXPECT_EQ(origin.z(), 0.0f);

    const auto left = vkcl::SphericalVector::fromAngles(90.0f, 0.0f);
    EXPECT_NEAR(left.x(), 0.0f, 1e-7);
    EXPECT_NEAR(left.y(), 1.0f, 1e-7);
    const auto up = vkcl::SphericalVector::fromCartesian(0.0f, 0.0f, 2.0f);
    EXPECT_EQ(up.elevation(), 90.0f);
    EXPECT_EQ(up.length(), 2.0f);

    EXPECT_NEAR(vkcl::angleBetween(origin, left), 90.0f, 1e-4);
    const auto cross = vkcl::normalizedCross(origin, left);
    EXPECT_NEAR(cross.z(), 1.0f, 1e-6);
    // The midpoint of (1, 0, 0) and (0, 1, 0) is (0.5, 0.5, 0), whose length is about 0.707 and
    // not 1.
    const auto middle = vkcl::midpoint(origin, left);
    EXPECT_NEAR(middle.azimuth(), 45.0f, 1e-4);
    EXPECT_NEAR(middle.length(), std::sqrt(0.5f), 1e-6) << "midpoints are not renormalised";
    EXPECT_NEAR((left - origin).azimuth(), 135.0f, 1e-4);
    EXPECT_NEAR((left * 3.0f / 2.0f).length(), 1.5f, 1e-6);
}

TEST(SphericalVector, AngleOfADotProductRoundedBeyondOneIsFinite)
{
    // The dot product of this vector with itself is slightly above 1, where an arc cosine gives
    // NaN; the exact 0 and 180 below require the argument to be limited first.
    const auto a = vkcl::SphericalVector::fromCartesian(1.0000001f, 0.0f, 0.0f);
    EXPECT_EQ(vkcl::angleBetween(a, a), 0.0f);
    EXPECT_EQ(vkcl::angleBetween(a, a * -1.0f), 180.0f);
}
