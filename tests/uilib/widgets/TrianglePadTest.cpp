/*
 * Sends synthetic mouse events to a triangle pad's cursor and checks what its listeners hear,
 * where the cursor ends up and what is drawn. The cursor covers the whole pad: an accepted press
 * starts a drag, moves report positions scaled to -1..1, and the release ends the drag. Recorder
 * keeps the order of these calls and the reported values, and the fixture joins one to a 228 x 204
 * pad. Where a test presses twice, the second press depends on where the first left the cursor.
 * The closing test checks a separate triangle button by its pixels.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/DisclosureTriangle.h"
#include "uilib/widgets/TrianglePad.h"

namespace voskar::voskUI {
namespace {

using test::leftButton;

// Records the calls, positions rounded to hundredths.
class Recorder : public TrianglePadCursor::Listener {
public:
    void trianglePadPositionChanged(float u, float v) override
    {
        // Only this callback adds to positions, so an index into positions counts position reports
        // and not log entries.
        log.push_back("position");
        positions.emplace_back(u, v);
    }
    void trianglePadDragStarted() override { log.push_back("start"); }
    void trianglePadDragEnded() override { log.push_back("end"); }

    std::vector<std::string> log;
    std::vector<juce::Point<float>> positions;
};

struct TrianglePadTest : ::testing::Test {
    TrianglePadTest()
    {
        pad.setSize(228, 204);
        pad.addListener(&recorder);
    }
    // recorder is declared after pad and so is destroyed first; leaving here, while both exist,
    // keeps the pad from holding a dangling pointer.
    ~TrianglePadTest() override { pad.removeListener(&recorder); }

    // Points are in the cursor's coordinates, which match the pad's because the cursor fills it.
    void press(juce::Point<float> at) { cursor().mouseDown(test::mouseEvent(cursor(), leftButton, at)); }
    void drag(juce::Point<float> to) { cursor().mouseDrag(test::mouseEvent(cursor(), leftButton, to, true)); }
    void release(juce::Point<float> at) { cursor().mouseUp(test::mouseEvent(cursor(), leftButton, at)); }
    TrianglePadCursor& cursor() { return pad.getCursor(); }

    TrianglePad pad{true};
    Recorder recorder;
};

TEST_F(TrianglePadTest, TriangleAndCursorOfThe228By204Pad)
{
    const auto bounds = pad.getTriangle().getBounds();
    EXPECT_NEAR(bounds.getX(), 17.66f, 0.01f);
    EXPECT_NEAR(bounds.getRight(), 213.12f, 0.01f);
    EXPECT_NEAR(bounds.getY(), 13.26f, 0.01f);
    EXPECT_NEAR(bounds.getBottom(), 182.46f, 0.01f);
    // The apex is halfway between the sides, (17.66 + 213.12) / 2 = 115.39, and this point is just
    // below it. (30, 30) is within the bounding box too, but outside the slanted left side.
    EXPECT_TRUE(pad.getTriangle().contains({115.39f, 14.0f}));
    EXPECT_FALSE(pad.getTriangle().contains({30.0f, 30.0f}));
    EXPECT_EQ(cursor().getBounds(), pad.getLocalBounds());

    // Ring of radius 7.5 and dot of radius 2.7 about the press, in white.
    press({115.0f, 100.0f});
    const auto image = test::snapshot(cursor());
    const auto white = juce::Colours::white;
    EXPECT_TRUE(test::near(image.getPixelAt(115, 100), white));
    EXPECT_TRUE(test::near(image.getPixelAt(116, 100), white));
    // Measured from pixel centres, column 119 is 4.5 from the press, in the gap between dot and
    // ring, and column 122 is 7.5 away, on the ring. Row 92 is 7.5 above and so on the ring, while
    // row 89 is 10.5 above and beyond it.
    EXPECT_EQ(image.getPixelAt(119, 100).getAlpha(), 0);
    EXPECT_GT(image.getPixelAt(122, 100).getAlpha(), 100);
    EXPECT_GT(image.getPixelAt(115, 92).getAlpha(), 100);
    EXPECT_EQ(image.getPixelAt(115, 89).getAlpha(), 0);
}

TEST_F(TrianglePadTest, PressesInsideMoveTheCursorAndReportNormalisedPositions)
{
    struct Case {
        const char* where;
        juce::Point<float> at;
        // NaN marks a case where only the range of u is checked, not its value.
        float u;
        float v;
    };
    // v runs from -1 at the apex to 1 at the base: for the centre, (97.86 - 13.26) / 169.2 = 0.5,
    // which gives 2 * 0.5 - 1 = 0. u is measured against the triangle's width at that height, so
    // both base corners reach the full -1 and 1.
    const Case cases[] = {
        // Just below the apex the width is tiny: u is only kept within -1..1.
        {"apex", {115.39f, 13.5f}, std::nanf(""), -1.0f},
        {"middle of the base", {115.39f, 182.0f}, 0.0f, 1.0f},
        {"left base corner", {18.0f, 182.0f}, -1.0f, 1.0f},
        {"right base corner", {212.5f, 182.0f}, 1.0f, 1.0f},
        {"centre", {115.39f, 97.86f}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // A new pad for each case puts the cursor back at its starting place; otherwise a press
        // near the last position could grab the cursor without reporting anything.
        TrianglePad fresh(true);
        fresh.setSize(228, 204);
        Recorder heard;
        fresh.addListener(&heard);
        auto& freshCursor = fresh.getCursor();
        freshCursor.mouseDown(test::mouseEvent(freshCursor, leftButton, c.at));
        // The start has to be heard before the first position. The test stops on a mismatch
        // because positions[0] is read next.
        ASSERT_EQ(heard.log, (std::vector<std::string>{"start", "position"}));
        if (std::isnan(c.u)) {
            EXPECT_LE(std::abs(heard.positions[0].x), 1.0f);
        } else {
            EXPECT_NEAR(heard.positions[0].x, c.u, 0.02f);
        }
        EXPECT_NEAR(heard.positions[0].y, c.v, 0.02f);
        freshCursor.mouseUp(test::mouseEvent(freshCursor, leftButton, c.at));
        EXPECT_EQ(heard.log.back(), "end");
        fresh.removeListener(&heard);
    }
}

TEST_F(TrianglePadTest, GrabbingTheCursorKeepsItsPlaceAndDragsKeepTheGrabOffset)
{
    press({115.0f, 100.0f});
    release({115.0f, 100.0f});
    // Clearing the records leaves only what the second press causes.
    recorder.log.clear();
    recorder.positions.clear();

    // A press 3 px right of the cursor grabs it without moving it.
    press({118.0f, 100.0f});
    release({118.0f, 100.0f});
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"start", "end"}));

    press({118.0f, 100.0f});
    drag({118.0f, 120.0f});
    ASSERT_EQ(recorder.positions.size(), 1u);
    // The cursor went to (115, 120), not to the pointer.
    const auto bounds = pad.getTriangle().getBounds();
    // v is the fraction of the height, 106.74 / 169.2 = 0.63. The triangle's width grows from zero
    // in step with it, so dividing by v scales x to the width at that row. The expected u is about
    // -0.006; a cursor placed under the pointer would give about 0.04.
    const auto v = (120.0f - bounds.getY()) / bounds.getHeight();
    EXPECT_NEAR(recorder.positions[0].y, 2.0f * v - 1.0f, 1e-4f);
    EXPECT_NEAR(recorder.positions[0].x, (2.0f * (115.0f - bounds.getX()) / bounds.getWidth() - 1.0f) / v, 1e-4f);
}

TEST_F(TrianglePadTest, DraggingOutOfTheTriangleKeepsTheCursorOnTheNearestEdge)
{
    press({115.0f, 150.0f});
    // The target is below the base at 182.46. The nearest point of the triangle is straight above
    // it, so v is 1 and u stays close to 0.
    drag({115.0f, 200.0f});
    ASSERT_EQ(recorder.positions.size(), 2u);
    EXPECT_NEAR(recorder.positions[1].y, 1.0f, 0.01f);
    EXPECT_NEAR(recorder.positions[1].x, 0.0f, 0.01f);
    const auto image = test::snapshot(cursor());
    EXPECT_TRUE(test::near(image.getPixelAt(115, 182), juce::Colours::white, 40));

    // The grab offset is gone: the next drag inside puts the cursor under the pointer.
    drag({60.0f, 160.0f});
    const auto bounds = pad.getTriangle().getBounds();
    // The expected value is 2 * 146.74 / 169.2 - 1, about 0.73, which holds only if the cursor
    // sits exactly at the pointer's height.
    EXPECT_NEAR(recorder.positions[2].y, 2.0f * (160.0f - bounds.getY()) / bounds.getHeight() - 1.0f, 1e-4f);
    release({60.0f, 160.0f});
    EXPECT_EQ(recorder.log.back(), "end");
}

TEST_F(TrianglePadTest, PressOnTheOuterPartOfACursorOnTheEdgeGrabsItWithoutMovingIt)
{
    press({115.0f, 150.0f});
    drag({115.0f, 200.0f});
    release({115.0f, 200.0f});
    recorder.log.clear();

    // Below the base, but within the ring of the cursor that sits on it.
    press({115.0f, 187.0f});
    // The press is 187 - 182.46 = 4.54 below the cursor's centre, within the ring radius of 7.5.
    // No position follows the start because a grab leaves the cursor in place.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"start"}));
    release({115.0f, 187.0f});
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"start", "end"}));

    // Further below, out of the ring: ignored.
    press({115.0f, 195.0f});
    release({115.0f, 195.0f});
    // At 195 the distance is 12.54, so the press is not accepted, and the release after it must
    // not report an end.
    EXPECT_EQ(recorder.log.size(), 2u);
}

TEST_F(TrianglePadTest, IgnoredPressesStartNothingAndEndNothing)
{
    // Outside the triangle and away from the cursor, which starts at the top-left corner.
    press({30.0f, 30.0f});
    // The drag reaches well inside the triangle, but without an accepted press neither it nor the
    // release may report anything.
    drag({115.0f, 100.0f});
    release({115.0f, 100.0f});
    EXPECT_TRUE(recorder.log.empty());
}

TEST(TrianglePad, PadWithoutTriangleRoomOrDisabledIgnoresPresses)
{
    struct Case {
        int width;
        int height;
        bool enabled;
    };
    // The first four pads are too small in one or both directions to hold a triangle. The last has
    // the normal size, so being disabled is the only reason for it to stay silent.
    const Case cases[] = {{16, 204, true}, {228, 16, true}, {10, 10, true}, {0, 0, true}, {228, 204, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + (c.enabled ? "" : " disabled"));
        TrianglePad pad(false);
        pad.setSize(c.width, c.height);
        pad.setEnabled(c.enabled);
        Recorder heard;
        pad.addListener(&heard);
        auto& cursor = pad.getCursor();
        // Where the triangle of a normal pad would be, and on the cursor itself.
        for (const auto at : {juce::Point<float>(8.0f, 8.0f), juce::Point<float>(0.0f, 0.0f), juce::Point<float>(115.0f, 100.0f)}) {
            cursor.mouseDown(test::mouseEvent(cursor, leftButton, at));
            cursor.mouseDrag(test::mouseEvent(cursor, leftButton, at + juce::Point<float>(1.0f, 1.0f), true));
            cursor.mouseUp(test::mouseEvent(cursor, leftButton, at));
        }
        EXPECT_TRUE(heard.log.empty());
        // Normalising divides by the triangle's size, which is empty in the small pads, so the
        // result has to be kept from becoming NaN.
        EXPECT_FALSE(std::isnan(cursor.getNormalisedPosition().x));
        EXPECT_FALSE(std::isnan(cursor.getNormalisedPosition().y));
        // The image is not examined; drawing just has to get through, even at 0 x 0.
        test::snapshot(pad);
        pad.removeListener(&heard);
    }
}

TEST(TrianglePad, CursorCarriesThePadsTooltip)
{
    TrianglePad pad(false);
    pad.setSize(222, 196);
    // The cursor covers the pad and is what lies under the mouse, so a tooltip set on the pad has
    // to be passed on to it.
    pad.setTooltip("Balance");
    EXPECT_EQ(pad.getCursor().getTooltip(), "Balance");
}

TEST(TrianglePad, EachVariantDrawsItsPictureIntoThePadArea)
{
    for (const bool micro : {false, true}) {
        SCOPED_TRACE(micro);
        TrianglePad pad(micro);
        pad.setSize(228, 204);
        const auto image = test::snapshot(pad);
        // The dark triangle fill inside, nothing in the margin.
        EXPECT_EQ(image.getPixelAt(115, 120).getAlpha(), 255);
        // x 3 is left of the triangle's edge at 17.66, and y 201 is below its base at 182.46.
        EXPECT_EQ(image.getPixelAt(3, 100).getAlpha(), 0);
        EXPECT_EQ(image.getPixelAt(115, 201).getAlpha(), 0);
    }
}

TEST(TrianglePad, ListenersJoinOnceLeaveAndMayLeaveWhileCalled)
{
    TrianglePad pad(true);
    pad.setSize(228, 204);
    std::vector<std::string> log;
    struct Leaver : TrianglePadCursor::Listener {
        Leaver(TrianglePad& p, std::vector<std::string>& l) : pad(p), log(l) {}
        void trianglePadPositionChanged(float, float) override {}
        void trianglePadDragStarted() override
        {
            log.push_back("leaver");
            // The listener leaves in the middle of a notification, so the pad's loop over its
            // listeners has to survive a removal. From here on the leaver must hear nothing, not
            // even the end of this drag.
            pad.removeListener(this);
        }
        void trianglePadDragEnded() override { log.push_back("leaver end"); }
        TrianglePad& pad;
        std::vector<std::string>& log;
    } leaver{pad, log};
    Recorder recorder;
    // The leaver joins first, so its removal happens before recorder is reached; a loop that loses
    // its place would skip recorder's start.
    pad.addListener(&leaver);
    pad.addListener(&recorder);
    pad.addListener(&recorder);
    pad.addListener(nullptr);

    auto& cursor = pad.getCursor();
    cursor.mouseDown(test::mouseEvent(cursor, leftButton, {115.0f, 100.0f}));
    cursor.mouseUp(test::mouseEvent(cursor, leftButton, {115.0f, 100.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"leaver"}));
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"start", "position", "end"}));

    pad.removeListener(&recorder);
    cursor.mouseDown(test::mouseEvent(cursor, leftButton, {115.0f, 100.0f}));
    // The log still holds the three entries of the first drag, so a listener that has left hears
    // nothing of a new press.
    EXPECT_EQ(recorder.log.size(), 3u);
}

TEST(DisclosureTriangle, PointsUpWhenOnAndTakesTheToneOfThePointer)
{
    struct Case {
        bool on;
        PointerState pointer;
        juce::uint32 colour;
    };
    const Case cases[] = {
        {true, PointerState::normal, 0xff919191},  {true, PointerState::hover, 0xffd8d8d8},
        {true, PointerState::down, 0xff747474},    {false, PointerState::normal, 0xff919191},
        {false, PointerState::hover, 0xffd8d8d8},  {false, PointerState::down, 0xff747474},
    };
    // The expected colours do not depend on enabled: a disabled button keeps the same tones.
    for (const bool enabled : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.on ? "on " : "off ") + std::to_string(static_cast<int>(c.pointer)) +
                         (enabled ? "" : " disabled"));
            DisclosureTriangleToggleButton button;
            EXPECT_EQ(button.getName(), "DisclosureTriangleToggle");
            // Twice the picture's 7 x 6 units.
            button.setSize(14, 12);
            button.setToggleState(c.on, juce::dontSendNotification);
            button.setEnabled(enabled);
            button.previewPointerState(c.pointer);
            const auto image = test::snapshot(button);
            EXPECT_EQ(image.getPixelAt(7, 6), juce::Colour(c.colour));
            // The wide side is at the bottom for up, at the top for down.
            EXPECT_EQ(image.getPixelAt(2, 9).getAlpha() > 0, c.on);
            // Column 2 is close to the left edge, where just the wide side has ink: row 9 is
            // covered when pointing up and row 2 when pointing down.
            EXPECT_EQ(image.getPixelAt(2, 2).getAlpha() > 0, !c.on);
        }
}

} // namespace
} // namespace voskar::voskUI
