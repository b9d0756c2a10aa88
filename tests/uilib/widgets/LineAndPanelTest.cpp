/*
 * Checks the pixels that Line, SeparatorComponent and Panel paint, together with the gradient that
 * Panel reports. The Line tests mostly go through paintLine(), which builds a component from a
 * set, sizes it and returns a snapshot, and then probe single pixels with inked() or the painted
 * rows with test::inkRows(). The setter tests instead keep one component and take a new snapshot
 * after changing it. Many sample points are worked out from dash lengths or gradient geometry, so
 * changing a size or a length means recalculating them.
 */
#include <limits>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/Line.h"
#include "uilib/widgets/Panel.h"

namespace voskar::voskUI {
namespace {

using Direction = LineParameterSet::Direction;

const juce::Colour ink(0xff00ff00);

juce::Image paintLine(int width, int height, float dash, float gap, Direction direction = Direction::straight,
                      float thickness = 2.0f)
{
    LineParameterSet set;
    set.thickness = thickness;
    set.dashLength = dash;
    set.gapLength = gap;
    set.color = ink;
    set.direction = direction;
    Line line(set);
    line.setSize(width, height);
    return test::snapshot(line);
}

bool inked(const juce::Image& image, int x, int y)
{
    // The limit lies just above half coverage, so a pixel counts as inked only when the stroke
    // covers clearly more than half of it. Sample points therefore keep away from dash ends, where
    // coverage is partial.
    return image.getPixelAt(x, y).getAlpha() > 128;
}

TEST(Line, DashesRunAlongTheTopEdgeFromZero)
{
    // 86 x 3, dash 10, gap 8.5: dashes start at 0, 18.5, 37, 55.5 and 74; the last ends at 84.
    const auto image = paintLine(86, 3, 10.0f, 8.5f);
    // The samples lie inside the five dashes: 20 and 27, for example, in the one from 18.5 to
    // 28.5. The next list takes the gaps between them, and 85 lies past the end of the last dash
    // at 84.
    for (const auto x : {1, 5, 9, 20, 27, 38, 46, 57, 64, 75, 83})
        EXPECT_TRUE(inked(image, x, 0)) << x;
    for (const auto x : {11, 17, 29, 35, 48, 54, 66, 72, 85})
        EXPECT_FALSE(inked(image, x, 0)) << x;
    // The pair holds the first painted row and the row after the last one, so (0, 1) means row 0
    // alone. The 2-pixel stroke is centred on y = 0, which puts one pixel of it outside the
    // component.
    EXPECT_EQ(test::inkRows(image), std::make_pair(0, 1)) << "only the stroke's lower half lies inside";
}

TEST(Line, IsSolidWhenADashOrGapIsNotPositiveOrThePeriodIsUnderHalfAPixel)
{
    struct Case {
        float dash, gap;
    };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // The cases cover a zero or negative dash, gap or both, periods of 0.4 and 0.0000002 pixels,
    // and a NaN dash, for which any ordered comparison is false.
    for (const auto& c : {Case{10.0f, 0.0f}, Case{0.0f, 8.5f}, Case{-5.0f, 3.0f}, Case{3.0f, -5.0f}, Case{-1.0f, -1.0f},
                          Case{0.2f, 0.2f}, Case{1e-7f, 1e-7f}, Case{nan, 2.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.dash << " / " << c.gap);
        const auto image = paintLine(86, 3, c.dash, c.gap);
        for (int x = 1; x < 85; ++x)
            ASSERT_TRUE(inked(image, x, 0)) << x;
    }
    // Just over half a pixel is still dashed, one step per period.
    const auto fine = paintLine(86, 3, 0.3f, 0.3f, Direction::straight, 2.0f);
    // With a period of 0.6 pixels half of the length is painted, so a pixel blends to partial
    // alpha instead of showing separate dashes. The check only asks for less than a solid line
    // would give.
    EXPECT_LT(fine.getPixelAt(40, 0).getAlpha(), 250);
}

TEST(Line, RunsDownTheLeftEdgeWhenHigherThanWide)
{
    const auto solid = paintLine(3, 40, 0.0f, 0.0f);
    EXPECT_TRUE(inked(solid, 0, 20));
    EXPECT_FALSE(inked(solid, 2, 20));
    // Down the edge the dashes cover 0 to 10 and 18.5 to 28.5, so y = 5 and y = 20 are painted and
    // y = 14 is in the gap.
    const auto dashed = paintLine(3, 40, 10.0f, 8.5f);
    EXPECT_TRUE(inked(dashed, 0, 5));
    EXPECT_FALSE(inked(dashed, 0, 14));
    EXPECT_TRUE(inked(dashed, 0, 20));
}

TEST(Line, DiagonalsRunCornerToCornerSolidOrDashed)
{
    struct Case {
        Direction direction;
        float dash, gap;
        juce::Point<int> onLine, offLine;
    };
    // Dash 8, gap 6 on the 40 x 40 square: the second dash covers 14 .. 22 of the way, so the
    // point 8.5 px along each axis (12 px along the diagonal) lies in the first gap.
    for (const auto& c : {Case{Direction::topLeftToBottomRight, 0.0f, 0.0f, {20, 20}, {30, 10}},
                          Case{Direction::topRightToBottomLeft, 0.0f, 0.0f, {20, 20}, {10, 10}},
                          Case{Direction::topLeftToBottomRight, 8.0f, 6.0f, {3, 3}, {8, 8}},
                          Case{Direction::topRightToBottomLeft, 8.0f, 6.0f, {36, 3}, {31, 8}}}) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.direction) << " dash " << c.dash);
        const auto image = paintLine(40, 40, c.dash, c.gap, c.direction);
        // In the dashed cases this point is 3.5 pixels along each axis, about 4.9 along the
        // diagonal, and so inside the first dash from 0 to 8.
        EXPECT_TRUE(inked(image, c.onLine.x, c.onLine.y));
        EXPECT_FALSE(inked(image, c.offLine.x, c.offLine.y));
        // Dashes continue to the far corner.
        const auto farCorner = c.direction == Direction::topLeftToBottomRight ? juce::Point<int>{37, 37} : juce::Point<int>{2, 37};
        EXPECT_EQ(test::inkRows(image).second, 40);
        // The far point is excused for dashed lines because it falls in a gap: 37.5 pixels along
        // each axis is about 53 along the diagonal, between the dash ending at 50 and the one
        // starting at 56. That last dash is what reaches the bottom row.
        EXPECT_TRUE(inked(image, farCorner.x, farCorner.y) || c.dash > 0.0f);
    }
    // 3 x 40 with direction 1 is the diagonal, not the vertical line.
    const auto narrow = paintLine(3, 40, 0.0f, 0.0f, Direction::topLeftToBottomRight, 1.0f);
    EXPECT_FALSE(inked(narrow, 0, 35));
}

TEST(Line, UnknownDirectionDrawsNothing)
{
    // The value 9 matches no enumerator, and (-1, -1) is what inkRows() gives for an image with
    // nothing painted.
    EXPECT_EQ(test::inkRows(paintLine(40, 40, 5.0f, 2.0f, static_cast<Direction>(9))), std::make_pair(-1, -1));
}

TEST(Line, SettersRedrawTheLine)
{
    Line line(LineParameterSet{});
    line.setSize(86, 3);
    line.setColor(ink);
    line.setDashLength(10.0f);
    line.setGapLength(8.5f);
    line.setThickness(2.0f);
    auto image = test::snapshot(line);
    EXPECT_TRUE(test::near(image.getPixelAt(5, 0), ink));
    EXPECT_FALSE(inked(image, 14, 0));
    // The same component switches from the top edge to the diagonal, which now reaches the last of
    // the three rows. The straight line would have stopped after row 0.
    line.setDirection(Direction::topLeftToBottomRight);
    image = test::snapshot(line);
    EXPECT_EQ(test::inkRows(image).second, 3);
}

TEST(Separator, IsAOnePixelWhiteRuleAlongTheTop)
{
    SeparatorComponent separator;
    separator.setSize(50, 4);
    const auto image = test::snapshot(separator);
    // A one-pixel stroke centred on the top edge leaves half a pixel of white in row 0.
    EXPECT_TRUE(test::near(image.getPixelAt(25, 0), juce::Colours::white.withAlpha(0.5f), 3));
    EXPECT_EQ(test::inkRows(image), std::make_pair(0, 1));
}

TEST(Panel, LinearGradientRunsBetweenItsTwoPoints)
{
    PanelParameterSet set;
    set.color1 = juce::Colour(0xffff0000);
    set.color2 = juce::Colour(0xff0000ff);
    set.cornerSize = 6.0f;
    Panel panel(set);
    panel.setSize(200, 100);
    const auto gradient = panel.getGradient();
    EXPECT_FALSE(gradient.isRadial);
    EXPECT_NEAR(gradient.point1.x, 78.52f, 1e-3f);
    EXPECT_EQ(gradient.point1.y, 0.0f);
    EXPECT_NEAR(gradient.point2.x, 132.64f, 1e-3f);
    EXPECT_EQ(gradient.point2.y, 100.0f);

    const auto image = test::snapshot(panel);
    // Outside the two gradient points the end colours continue unchanged. Projected on the line
    // between the points, (20, 10) lies before the first and (180, 90) beyond the second, so both
    // show a pure colour, while (105, 50) lands at about 0.50.
    EXPECT_TRUE(test::near(image.getPixelAt(20, 10), set.color1));
    EXPECT_TRUE(test::near(image.getPixelAt(180, 90), set.color2));
    EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0) << "rounded corner";
    EXPECT_FALSE(test::near(image.getPixelAt(105, 50), set.color1)) << "half way along";
    EXPECT_FALSE(test::near(image.getPixelAt(105, 50), set.color2));
}

TEST(Panel, RadialGradientAndUnknownTypesFallingBackToLinear)
{
    PanelParameterSet set;
    set.color1 = juce::Colour(0xffff0000);
    set.color2 = juce::Colour(0xff0000ff);
    set.gradientType = 1;
    Panel panel(set);
    panel.setSize(200, 100);
    auto image = test::snapshot(panel);
    EXPECT_TRUE(panel.getGradient().isRadial);
    EXPECT_TRUE(test::near(image.getPixelAt(100, 50), set.color1));
    // The radius reaches (140, 140): 98.5 px from the centre.
    EXPECT_TRUE(test::near(image.getPixelAt(10, 4), set.color2));

    Panel linear(PanelParameterSet{set.color1, set.color2, 0, 6.0f});
    linear.setSize(200, 100);
    const auto expected = test::snapshot(linear);
    // The panel is radial when the loop starts, so the first pass also shows that
    // setGradientType() takes effect on an existing component. The pixels must equal those of a
    // panel built with type 0.
    for (const auto type : {2u, 7u, std::numeric_limits<std::uint32_t>::max()}) {
        SCOPED_TRACE(type);
        panel.setGradientType(type);
        image = test::snapshot(panel);
        EXPECT_FALSE(panel.getGradient().isRadial);
        for (const auto& p : {juce::Point<int>{20, 10}, {100, 50}, {180, 90}, {10, 10}})
            EXPECT_EQ(image.getPixelAt(p.x, p.y), expected.getPixelAt(p.x, p.y)) << p.toString();
    }

    // With both colours white the gradient cannot affect the result, so pixel (0, 0) depends only
    // on the corner size, which must be 0 for it to be filled.
    panel.setColors(juce::Colours::white, juce::Colours::white);
    panel.setCornerSize(0.0f);
    EXPECT_TRUE(test::near(test::snapshot(panel).getPixelAt(0, 0), juce::Colours::white));
}

} // namespace
} // namespace voskar::voskUI
