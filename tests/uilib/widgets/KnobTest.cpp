/*
 * Tests a rotary knob, and a simpler rotary slider, by painting them and probing pixels at polar
 * positions, and by reading back the text, angles and settings they hold. A wrapper fixes the
 * knob's size and range, so that a value is also its proportion and angles and radii can be worked
 * out by hand. The painting tests cover the track, value arc, dividers, needle and cap. The others
 * cover number formatting, the value label and its editor, and the limits the setters apply.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/uilib/layout/CommaDecimalLocale.h"
#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/Knob.h"

namespace voskar::voskUI {
namespace {

constexpr auto pi = juce::MathConstants<float>::pi;
constexpr auto hugeCount = std::uint64_t{4294967295};

const juce::Colour trackColour(0xffff0000);
const juce::Colour valueColour(0xff00ff00);
const juce::Colour dividerColour(0xff0000ff);

// A 400-pixel knob whose parts each have a colour of their own on a transparent background: the
// fill bar is 40 px thick (10 % of the width), so the arcs run at radius 180 and the fill bar's
// inner edge is at 160. No needle, no dividers unless a test asks for them.
KnobParameterSet probeSet()
{
    KnobParameterSet set;
    set.fillbarThickness = 10.0f;
    set.backgroundColor = juce::Colours::transparentBlack;
    set.fillbarBackgroundColor = trackColour;
    // Both arc colours are the same, so a probe on the value arc can expect one colour at whatever
    // angle it looks.
    set.color1 = valueColour;
    set.color2 = valueColour;
    set.textColor = juce::Colours::transparentBlack;
    set.needleLength = 0.0f;
    set.inwardSegmentDividerColor = dividerColour;
    return set;
}

struct ProbedKnob {
    explicit ProbedKnob(const KnobParameterSet& set = probeSet()) : knob(set)
    {
        // The centre is at (200, 200), which the polar lookup below assumes. The range of 0 to 1
        // without steps makes a value equal to its proportion.
        knob.setSize(400, 400);
        knob.setRange(0.0, 1.0, 0.0);
    }

    // The pixel at `degrees` clockwise from twelve o'clock, `radius` pixels from the centre.
    juce::Colour at(const juce::Image& image, float degrees, float radius = 180.0f) const
    {
        // Twelve o'clock is angle 0 and y grows downwards, hence sine for x and minus cosine for
        // y. For example, 90 degrees at radius 180 is the pixel (380, 200).
        const auto angle = juce::degreesToRadians(degrees);
        return test::pixel(image, juce::roundToInt(200.0f + radius * std::sin(angle)),
                           juce::roundToInt(200.0f - radius * std::cos(angle)));
    }

    juce::Image paint() { return test::snapshot(knob); }

    Knob knob;
};

TEST(Knob, AnglesAreClampedAndOrderedIntoOneRotaryRangeAFullTurnUp)
{
    // NaN angles take the defaults, -135 .. 135.
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float start, end, expectedStart, expectedEnd;
    };
    // Angles are limited to -180 .. 180, sorted, and raised by a full turn: -135 becomes 225
    // degrees, which is 1.25 pi, and 135 becomes 495 degrees, which is 2.75 pi. The pair -200 ..
    // 200 is first cut to -180 .. 180 and gives pi to 3 pi.
    for (const auto& c : {Case{-135.0f, 135.0f, 1.25f * pi, 2.75f * pi}, Case{135.0f, -135.0f, 1.25f * pi, 2.75f * pi},
                          Case{-200.0f, 200.0f, pi, 3.0f * pi}, Case{0.0f, 90.0f, 2.0f * pi, 2.5f * pi},
                          Case{-1e30f, 1e30f, pi, 3.0f * pi}, Case{nan, nan, 1.25f * pi, 2.75f * pi}}) {
        SCOPED_TRACE(::testing::Message() << c.start << " .. " << c.end);
        auto set = probeSet();
        set.startAngle = c.start;
        set.endAngle = c.end;
        Knob knob(set);
        EXPECT_NEAR(knob.getRotaryParameters().startAngleRadians, c.expectedStart, 1e-5);
        EXPECT_NEAR(knob.getRotaryParameters().endAngleRadians, c.expectedEnd, 1e-5);
        EXPECT_TRUE(knob.getRotaryParameters().stopAtEnd);

        // The setter receives the pair the other way round and must sort it to the same start.
        knob.setStartAndEndAngle(c.end, c.start);
        EXPECT_NEAR(knob.getRotaryParameters().startAngleRadians, c.expectedStart, 1e-5);
    }
}

TEST(Knob, TrackShowsAGapOfTwiceTheSegmentGapAtEachInnerBoundary)
{
    // -135 .. 135 in three segments has inner boundaries at -45 and 45 degrees; the 0.03 rad gap is
    // 5.4 px wide at radius 180.
    struct Case {
        std::uint64_t count;
        bool gaps;
    };
    for (const auto& c : {Case{0, false}, Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.count);
        auto set = probeSet();
        set.segmentCount = c.count;
        ProbedKnob k(set);
        const auto image = k.paint();
        // Counts 0 and 1 have no inner boundary, so the same two places must then show an unbroken
        // track. The probes 3 degrees to either side are about 9.4 px away, well outside a gap
        // that reaches 2.7 px each way.
        for (const auto boundary : {-45.0f, 45.0f}) {
            EXPECT_EQ(k.at(image, boundary).getAlpha() < 64, c.gaps) << boundary;
            EXPECT_TRUE(test::near(k.at(image, boundary - 3.0f), trackColour));
            EXPECT_TRUE(test::near(k.at(image, boundary + 3.0f), trackColour));
        }
        EXPECT_TRUE(test::near(k.at(image, -134.0f), trackColour)) << "the outer ends have no gap";
        EXPECT_TRUE(test::near(k.at(image, 134.0f), trackColour));
        EXPECT_EQ(k.at(image, 180.0f).getAlpha(), 0) << "nothing below the range";
    }
}

TEST(Knob, SegmentsNarrowerThanTheirGapsDrawNothing)
{
    // 4294967295 segments: every one is narrower than its gaps. 180 segments: the inner ones are
    // narrower than two gaps, the two outer ones wider than one.
    struct Case {
        std::uint64_t count;
        bool outerEndsShow;
    };
    // With 180 segments each spans 1.5 degrees, about 0.026 rad. An inner one loses 0.015 rad at
    // both ends, 0.03 in all, and vanishes. An outer one loses it at one end only and keeps about
    // 0.011 rad, roughly 2 px, where the probe at -134.9 finds it.
    for (const auto& c : {Case{hugeCount, false}, Case{std::numeric_limits<std::uint64_t>::max(), false}, Case{180, true}}) {
        SCOPED_TRACE(c.count);
        auto set = probeSet();
        set.segmentCount = c.count;
        ProbedKnob k(set);
        const auto image = k.paint();
        for (const auto degrees : {-90.0f, -10.0f, 0.0f, 60.0f})
            EXPECT_EQ(k.at(image, degrees).getAlpha(), 0) << degrees;
        EXPECT_EQ(k.at(image, -134.9f).getAlpha() > 0, c.outerEndsShow);
    }
}

TEST(Knob, ValueArcRunsFromTheOriginToTheValue)
{
    // Origin 50 on -135 .. 135 is the top. At proportion 0.25 the value is at -67.5 degrees.
    auto set = probeSet();
    set.origin = 50.0f;
    ProbedKnob k(set);
    k.knob.setValue(0.25);
    auto image = k.paint();
    EXPECT_TRUE(test::near(k.at(image, -5.0f), valueColour));
    EXPECT_TRUE(test::near(k.at(image, -60.0f), valueColour));
    EXPECT_TRUE(test::near(k.at(image, -75.0f), trackColour));
    EXPECT_TRUE(test::near(k.at(image, 30.0f), trackColour));

    // The value now sits exactly on the origin, so the arc has no length and the track must show
    // on both sides of the top.
    k.knob.setValue(0.5);
    image = k.paint();
    for (const auto degrees : {-3.0f, 3.0f, -60.0f, 60.0f})
        EXPECT_TRUE(test::near(k.at(image, degrees), trackColour)) << "zero length at the origin; " << degrees;

    // With the origin moved to the start of the range and the value still 0.5, the arc runs from
    // -135 to 0 degrees.
    k.knob.setOrigin(0.0f);
    image = k.paint();
    EXPECT_TRUE(test::near(k.at(image, -130.0f), valueColour));
    EXPECT_TRUE(test::near(k.at(image, -5.0f), valueColour));
    EXPECT_TRUE(test::near(k.at(image, 5.0f), trackColour));
}

// Dividers met on a walk once around the circle at the given radius.
int dividersAround(ProbedKnob& k, const juce::Image& image, float radius)
{
    // Counts the steps from outside a divider to inside one. The walk ends where it began, so a
    // divider lying across the starting point is missed at the start and counted once on the
    // return.
    int runs = 0;
    bool previous = test::near(k.at(image, -180.0f, radius), dividerColour, 60);
    for (int step = 1; step <= 1440; ++step) {
        // At radius 150 a quarter of a degree is about 0.65 px, so a divider 4 px wide cannot fall
        // between two steps. The tolerance of 60 also accepts softened divider edges.
        const auto here = test::near(k.at(image, -180.0f + step * 0.25f, radius), dividerColour, 60);
        runs += here && !previous ? 1 : 0;
        previous = here;
    }
    return runs;
}

TEST(Knob, InwardDividersCloseTheRangeUnlessItIsAFullCircle)
{
    struct Case {
        float start, end;
        std::uint64_t count;
        int expected;
    };
    // Four segments on an open range need five dividers, one at each end and three between. On a
    // full circle the first and last fall together, which leaves four. A count of 0 acts like 1,
    // so the open range still gets its two end dividers.
    for (const auto& c : {Case{-180.0f, 180.0f, 4, 4}, Case{-135.0f, 135.0f, 4, 5}, Case{-135.0f, 135.0f, 0, 2},
                          Case{-180.0f, 180.0f, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.start << " .. " << c.end << " count " << c.count);
        auto set = probeSet();
        set.startAngle = c.start;
        set.endAngle = c.end;
        set.inwardSegmentCount = c.count;
        set.inwardSegmentDividerThickness = 4.0f;
        set.inwardSegmentDividerLength = 20.0f;
        ProbedKnob k(set);
        const auto image = k.paint();
        // The dividers reach from the fill bar's inner edge (160) 32 px inwards.
        EXPECT_EQ(dividersAround(k, image, 150.0f), c.expected);
        // The dividers end at radius 160 - 32 = 128, so a walk at 120 must meet none.
        EXPECT_EQ(dividersAround(k, image, 120.0f), 0);
    }
}

TEST(Knob, EveryDividerCountPaintsInBoundedTime)
{
    // Far more dividers than pixels along the inner edge draw one solid band; a hang here fails
    // by the suite's timeout.
    auto set = probeSet();
    set.inwardSegmentCount = hugeCount;
    set.segmentCount = hugeCount;
    set.inwardSegmentDividerThickness = 4.0f;
    set.inwardSegmentDividerLength = 20.0f;
    ProbedKnob k(set);
    const auto image = k.paint();
    // The angles are arbitrary places inside the range. With separate dividers some of them would
    // probably fall between two, so a match at all four speaks for a closed band.
    for (const auto degrees : {-120.0f, -33.3f, 0.0f, 101.0f})
        EXPECT_TRUE(test::near(k.at(image, degrees, 150.0f), dividerColour, 2)) << degrees;
    EXPECT_EQ(k.at(image, 180.0f, 150.0f).getAlpha(), 0) << "the band covers the range only";

    // This is the largest 64-bit count, where adding one for the closing divider would wrap round
    // to zero. It also sends the count through the setter of a knob that has already been painted.
    k.knob.setInwardSegmentCount(std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(test::near(k.at(k.paint(), 0.0f, 150.0f), dividerColour, 2));
}

TEST(Knob, NeedleShowsOnlyWhileEnabledAndADisabledArcFades)
{
    auto set = probeSet();
    set.needleLength = 30.0f;
    set.needleThickness = 3.0f;
    // Without a track nothing lies under the value arc, so the faded arc can be compared as its
    // own colour at alpha 0.3. Over an opaque track it would be a mixture.
    set.fillbarBackgroundColor = juce::Colours::transparentBlack;
    ProbedKnob k(set);
    k.knob.setValue(0.5);
    // Pointing up: from the rim at y 0 down 60 px, 6 px wide.
    auto image = k.paint();
    EXPECT_TRUE(test::near(test::pixel(image, 200, 55), juce::Colour(KnobLookAndFeel::needleColour)));
    EXPECT_TRUE(test::near(test::pixel(image, 200, 20), juce::Colour(KnobLookAndFeel::needleColour)));
    // The needle ends at y 60: the probe at 55 is still on it and this one at 65 is past its tip.
    EXPECT_EQ(test::pixel(image, 200, 65).getAlpha(), 0);
    EXPECT_TRUE(test::near(k.at(image, -60.0f), valueColour));

    k.knob.setEnabled(false);
    image = k.paint();
    EXPECT_EQ(test::pixel(image, 200, 55).getAlpha(), 0);
    EXPECT_TRUE(test::near(k.at(image, -60.0f), valueColour.withAlpha(0.3f)));
}

TEST(Knob, KnobCapTurnsWithTheValueInPlaceOfTheNeedle)
{
    auto set = probeSet();
    // The needle keeps a length that would be visible, so its absence below is due to the cap and
    // not to a zero length.
    set.needleLength = 30.0f;
    set.showDrawableKnob = true;
    ProbedKnob k(set);
    k.knob.setValue(0.5);
    const auto upright = k.paint();
    EXPECT_FALSE(test::near(test::pixel(upright, 200, 20), juce::Colour(KnobLookAndFeel::needleColour)));
    EXPECT_GT(test::pixel(upright, 200, 200).getAlpha(), 0) << "the cap covers the centre";

    k.knob.setValue(0.0);
    const auto turned = k.paint();
    bool differs = false;
    for (int y = 60; y < 340 && !differs; y += 4)
        for (int x = 60; x < 340 && !differs; x += 4)
            differs = upright.getPixelAt(x, y) != turned.getPixelAt(x, y);
    EXPECT_TRUE(differs);
}

TEST(Knob, ValueTextFormatsFirstAndShowsNoNegativeZero)
{
    struct Case {
        double value;
        std::uint64_t decimals;
        bool kilo;
        std::uint64_t digits;
        const char* unit;
        const char* expected;
    };
    // Rounding comes before the choice of sign and unit. So -0.00001 becomes 0.0 without a minus,
    // and 999.96 rounds to 1000 at three digits and shows as 1.00k. In the same way 9.996 becomes
    // 10.0 and not 10.00. Values below zero get no k: -1500 keeps two decimals. An enormous
    // decimal count is limited, not passed on to the formatter.
    const Case cases[] = {
        {-0.00001, 1, false, 3, "", "0.0"},
        {0.07, 1, false, 3, "", "0.1"},
        {0.96, 0, false, 3, "", "1"},
        {-0.4, 0, false, 3, "", "0"},
        {-0.6, 0, false, 3, "", "-1"},
        {-12.345, 2, false, 3, " dB", "-12.35 dB"},
        {1234.0, 0, true, 3, "", "1.23k"},
        {999.96, 0, true, 3, "", "1.00k"},
        {9.996, 0, true, 3, "", "10.0"},
        {0.05, 0, true, 3, "", "0.05"},
        {-1500.0, 0, true, 3, "", "-1500.00"},
        {-0.0001, 0, true, 3, "", "0.00"},
        {45.0, 0, false, 3, "\xc2\xb0", "45\xc2\xb0"},
        {1.0, std::numeric_limits<std::uint64_t>::max(), false, 3, "", "1.00000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        auto set = probeSet();
        set.decimalCount = c.decimals;
        set.showKiloUnits = c.kilo;
        set.numberOfDigits = c.digits;
        set.unit = c.unit;
        Knob knob(set);
        EXPECT_EQ(knob.getTextFromValue(c.value), juce::String::fromUTF8(c.expected));
    }

    testing::CommaDecimalLocale locale;
    // Without a locale that writes decimals with a comma, the checks below would pass without
    // proving anything, so the test stops if it could not be installed.
    ASSERT_TRUE(locale.isInstalled());
    auto set = probeSet();
    set.decimalCount = 2;
    Knob knob(set);
    EXPECT_EQ(knob.getTextFromValue(57.25), "57.25");
    knob.setShowKiloUnits(true);
    EXPECT_EQ(knob.getTextFromValue(999.96), "1.00k");
}

TEST(Knob, TextBoxShowsTheUnitFromTheStartAndFollowsTheSetters)
{
    auto set = probeSet();
    set.unit = "\xc2\xb0";
    ProbedKnob k(set);
    // The pointer is kept through all the setters below, which holds only while none of them makes
    // the slider rebuild its label. The next test shows a change that does.
    auto* box = k.knob.getSliderLookAndFeel().getTextBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), juce::String::fromUTF8("0\xc2\xb0"));

    // The earlier range ends at 1 and would limit 1234 to that, so it has to be widened before the
    // value is set.
    k.knob.setRange(0.0, 99999.0, 0.0);
    k.knob.setValue(1234.0);
    k.knob.setUnit(" Hz");
    EXPECT_EQ(box->getText(), "1234 Hz");
    k.knob.setShowKiloUnits(true);
    EXPECT_EQ(box->getText(), "1.23k Hz");
    k.knob.setNumberOfDigits(4);
    EXPECT_EQ(box->getText(), "1.234k Hz");
    EXPECT_TRUE(box->getShowKiloUnits());
    EXPECT_EQ(box->getNumberOfDigits(), 4u);
}

TEST(Knob, ARebuiltValueLabelKeepsItsSettings)
{
    auto set = probeSet();
    set.showKiloUnits = true;
    set.numberOfDigits = 4;
    set.decimalCount = 2;
    set.textColor = juce::Colour(0xff123456);
    set.highlightColor = juce::Colour(0xff654321);
    Knob knob(set);
    knob.setSize(60, 60);
    knob.setRange(0.0, 99999.0, 0.0);
    knob.setValue(1234.0);
    // A safe pointer turns null when its component is deleted, which lets the test prove that the
    // label was replaced without touching freed memory.
    const juce::Component::SafePointer<DraggableLabel> first = knob.getSliderLookAndFeel().getTextBox();
    ASSERT_NE(first, nullptr);

    // juce::Slider makes a new text box on a colour change.
    knob.setColour(juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    // The label must be fetched again, because the old one no longer exists. Its settings are then
    // expected to come from the look and feel or the knob and not from the label itself.
    auto* rebuilt = knob.getSliderLookAndFeel().getTextBox();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(first, nullptr) << "the first label is gone";
    EXPECT_TRUE(rebuilt->getShowKiloUnits());
    EXPECT_EQ(rebuilt->getNumberOfDigits(), 4u);
    EXPECT_EQ(rebuilt->getDecimalCount(), 2u);
    EXPECT_EQ(rebuilt->findColour(juce::Label::textColourId), juce::Colour(0xff123456));
    EXPECT_EQ(rebuilt->findColour(juce::TextEditor::highlightColourId), juce::Colour(0xff654321));
    EXPECT_EQ(rebuilt->getText(), "1.234k");
    // The box takes 15 % and 35 % of the knob's size as its position and 70 % and 30 % as its
    // size: 60 px gives 9, 21, 42 and 18.
    EXPECT_EQ(rebuilt->getBounds(), juce::Rectangle<int>(9, 21, 42, 18));
}

TEST(Knob, DoubleClickOpensTheEditorOnTheTextAndElsewhereReturnsToZero)
{
    // A 100 x 100 knob's text box is (15, 35, 70, 30).
    struct Case {
        juce::Point<float> position;
        bool enabled;
        bool editorOpens;
        double valueAfter;
    };
    // The box covers x 15 to 85 and y 35 to 65. So (16, 36) is just inside and opens the editor,
    // while (50, 34) is one pixel above and resets the value. A disabled knob does neither.
    for (const auto& c : {Case{{50.0f, 50.0f}, true, true, 500.0}, Case{{16.0f, 36.0f}, true, true, 500.0},
                          Case{{50.0f, 50.0f}, false, false, 500.0}, Case{{5.0f, 5.0f}, true, false, 0.0},
                          Case{{50.0f, 34.0f}, true, false, 0.0}, Case{{5.0f, 5.0f}, false, false, 500.0}}) {
        SCOPED_TRACE(::testing::Message() << c.position.toString() << (c.enabled ? " enabled" : " disabled"));
        Knob knob(probeSet());
        knob.setSize(100, 100);
        // No range is set here, so the test relies on the knob's initial range containing 500.
        knob.setValue(500.0);
        knob.setEnabled(c.enabled);
        knob.mouseDoubleClick(test::mouseEvent(knob, test::leftButton, c.position));
        ASSERT_NE(knob.getSliderLookAndFeel().getTextBox(), nullptr);
        EXPECT_EQ(knob.getSliderLookAndFeel().getTextBox()->isBeingEdited(), c.editorOpens);
        EXPECT_EQ(knob.getValue(), c.valueAfter);
    }
}

TEST(Knob, SettersClampPercentsAndCounts)
{
    Knob knob(probeSet());
    auto& look = knob.getSliderLookAndFeel();
    // The setter takes a percentage and the look and feel holds a proportion: 250 is limited to
    // 100 % and read back as 1, and -5 as 0.
    knob.setOrigin(250.0f);
    EXPECT_EQ(look.getOrigin(), 1.0f);
    knob.setOrigin(-5.0f);
    EXPECT_EQ(look.getOrigin(), 0.0f);
    knob.setSegmentCount(0);
    EXPECT_EQ(look.getSegmentCount(), 1u);
    knob.setInwardSegmentCount(0);
    EXPECT_EQ(look.getInwardSegmentCount(), 1u);
}

TEST(RotarySlider, DrawsItsValueArcFromZeroAndGreysWhenDisabled)
{
    // 100 px: thumb 16 px, arcs 5 px wide at radius 39.5 about (50, 50). At 0.5 the value points up.
    RotarySlider slider({});
    slider.setSize(100, 100);
    slider.setValue(0.5);
    EXPECT_EQ(slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE(slider.getWantsKeyboardFocus());
    // The same polar lookup as for the knob, with the centre at 50 and the arc radius of 39.5
    // fixed.
    const auto at = [](const juce::Image& image, float degrees) {
        const auto angle = juce::degreesToRadians(degrees);
        return test::pixel(image, juce::roundToInt(50.0f + 39.5f * std::sin(angle)),
                           juce::roundToInt(50.0f - 39.5f * std::cos(angle)));
    };
    // With the value pointing up, -90 degrees lies on the value arc, 90 degrees on the rest of the
    // track, and 0 degrees in the middle of the thumb.
    auto image = test::snapshot(slider);
    EXPECT_TRUE(test::near(at(image, -90.0f), juce::Colour(0xff02e9e5)));
    EXPECT_TRUE(test::near(at(image, 90.0f), juce::Colour(0xff0e605d)));
    EXPECT_TRUE(test::near(at(image, 0.0f), juce::Colours::white));
    EXPECT_TRUE(test::near(test::pixel(image, 50, 50), juce::Colours::black));
    EXPECT_TRUE(test::near(test::pixel(image, 50, 85), juce::Colours::black)) << "the sweep leaves the bottom open";

    slider.setEnabled(false);
    image = test::snapshot(slider);
    EXPECT_TRUE(test::near(at(image, -90.0f), juce::Colour(0xff0a8a86)));
    EXPECT_TRUE(test::near(at(image, 0.0f), juce::Colours::white.withBrightness(0.67f)));

    // The slider is enabled again before the double click, so that the return from 0.5 to zero is
    // tested on a slider that accepts input.
    slider.setEnabled(true);
    slider.mouseDoubleClick(test::mouseEvent(slider, test::leftButton));
    EXPECT_EQ(slider.getValue(), 0.0);
}

} // namespace
} // namespace voskar::voskUI
