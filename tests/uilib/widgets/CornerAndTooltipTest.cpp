/*
 * Checks where a resize corner places its drawing and where a tooltip opens and how it is painted.
 * The corner tests read the drawing's transformed bounds and ask which component lies under a
 * point. The tooltip tests mostly compare rectangles for chosen mouse positions, and only the last
 * one looks at pixels.
 */
#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/ResizableCorner.h"
#include "uilib/widgets/TooltipLookAndFeel.h"

namespace voskar::voskUI {
namespace {

TEST(ResizableCorner, FitsItsDrawingInsetByATenthOfTheWidth)
{
    juce::Component editor;
    editor.setSize(400, 300);
    // The inset of 2 comes from the width of 20 on all four sides, even when the height is 10:
    // that leaves 16 x 6. The drawing is stretched to fit, not kept in proportion.
    const struct {
        int width, height;
        juce::Rectangle<float> expected;
    } cases[] = {{20, 20, {2.0f, 2.0f, 16.0f, 16.0f}}, {20, 10, {2.0f, 2.0f, 16.0f, 6.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        ResizableCorner corner(&editor, nullptr);
        corner.setSize(c.width, c.height);
        const auto* drawing = corner.getDrawing();
        ASSERT_NE(drawing, nullptr);
        // The drawable reports bounds in its own coordinates, so its transform has to be applied
        // before they can be compared with the corner's.
        const auto drawn = drawing->getDrawableBounds().transformedBy(drawing->getTransform());
        EXPECT_NEAR(drawn.getX(), c.expected.getX(), 1e-4);
        EXPECT_NEAR(drawn.getY(), c.expected.getY(), 1e-4);
        EXPECT_NEAR(drawn.getWidth(), c.expected.getWidth(), 1e-4);
        EXPECT_NEAR(drawn.getHeight(), c.expected.getHeight(), 1e-4);
    }
}

TEST(ResizableCorner, DrawingLetsDragsReachTheCorner)
{
    juce::Component editor;
    editor.setSize(400, 300);
    ResizableCorner corner(&editor, nullptr);
    corner.setSize(20, 20);
    // Hit testing skips invisible components, so the corner must be visible for the lookup below
    // to find it.
    corner.setVisible(true);
    EXPECT_EQ(corner.getComponentAt(10, 10), &corner);
}

TEST(TooltipLookAndFeel, OpensOnTheSideOfTheMouseFacingTheMiddle)
{
    TooltipLookAndFeel look;
    const juce::Rectangle<int> parent(0, 0, 1000, 800);
    // Only the size is used from this first call, since it depends on the font. The table needs it
    // because a tooltip opening to the left or upwards is placed by its far edge.
    const auto size = look.getTooltipBounds("Gain", {100, 100}, parent);
    const auto w = size.getWidth();
    const auto h = size.getHeight();
    ASSERT_GT(w, 14);
    ASSERT_GT(h, 6);
    // Rightwards and down the offset is 24 and 6. Leftwards and up it is the tooltip's size plus
    // 12 and 6.
    const struct {
        juce::Point<int> mouse;
        juce::Point<int> expected;
    } cases[] = {
        {{100, 100}, {124, 106}},
        {{900, 700}, {900 - w - 12, 700 - h - 6}},
        {{900, 100}, {900 - w - 12, 106}},
        {{100, 700}, {124, 700 - h - 6}},
        // The centre itself is neither right of nor below the centre.
        {{500, 400}, {524, 406}},
        {{501, 401}, {501 - w - 12, 401 - h - 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mouse.toString());
        EXPECT_EQ(look.getTooltipBounds("Gain", c.mouse, parent), juce::Rectangle<int>(c.expected.x, c.expected.y, w, h));
    }
}

TEST(TooltipLookAndFeel, StaysInsideTheParentArea)
{
    TooltipLookAndFeel look;
    const juce::String tip("Scales the interaural delay to the listener's own head");
    const auto width = look.getTooltipBounds(tip, {0, 0}, {0, 0, 2000, 2000}).getWidth();
    // The parent ends at x 80 + width. Opening at 60 + 24 = 84 would end at 84 + width, so the
    // tooltip has to move 4 pixels left, while its y stays at 30 + 6.
    const juce::Rectangle<int> parent(50, 20, width + 30, 400);
    // Left of the middle, so it opens to the right, where it does not fit.
    const auto bounds = look.getTooltipBounds(tip, {60, 30}, parent);
    EXPECT_EQ(bounds.getRight(), parent.getRight());
    EXPECT_EQ(bounds.getY(), 36);
}

TEST(TooltipLookAndFeel, DrawsABlackBoxWithAGreyOutline)
{
    TooltipLookAndFeel look;
    // An empty text leaves the middle of the box free of glyphs, so the probe there sees the
    // background.
    const auto image = test::drawn(100, 20, [&](juce::Graphics& g) { look.drawTooltip(g, {}, 100, 20); });
    EXPECT_EQ(test::pixel(image, 50, 10), juce::Colours::black);
    for (const auto& [x, y] : {std::pair{0, 10}, std::pair{99, 10}, std::pair{50, 0}, std::pair{50, 19}})
        EXPECT_TRUE(test::near(test::pixel(image, x, y), juce::Colour(0xff555555)));
    EXPECT_LT(test::pixel(image, 0, 0).getAlpha(), 255) << "rounded corners";

    const auto text = test::drawn(100, 20, [&](juce::Graphics& g) { look.drawTooltip(g, "Gain", 100, 20); });
    bool white = false;
    // Glyph positions depend on the font, so the middle row is searched for one bright pixel. The
    // black box and the grey outline, with red 85, both stay below the limit.
    for (int x = 30; x < 70 && !white; ++x)
        white = test::pixel(text, x, 10).getRed() > 200;
    EXPECT_TRUE(white);
}

} // namespace
} // namespace voskar::voskUI
