/*
 * Checks a level meter from two sides: the values its getters return after a setter call, and the
 * pixels of a snapshot taken once its setters have run. Rendering tests fix the size first,
 * because the probed positions follow from the bar area, which is the bounds less five pixels per
 * side. In the upright meter most probes sit at x 6, just inside the bar's edge at x 5 and clear
 * of the guide line, which shows at x 10. Table-driven tests build a fresh meter per row, so no
 * row inherits values from the one before.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/Meter.h"

namespace voskar::voskUI {
namespace {

// NaN fails ordered comparisons, so a clamp built from plain comparisons can hand it on unchanged.
// The rows using it expect 0 instead.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// A 20 x 200 vertical meter with one solid bar colour and a magenta indicator two pixels thick.
MeterParameterSet probeSet()
{
    MeterParameterSet set;
    // With both colours equal, the expected bar pixel does not depend on how the two are combined
    // along the bar.
    set.color1 = set.color2 = juce::Colour(0xff00ff00);
    set.indicatorColor = juce::Colour(0xffff00ff);
    set.indicatorThickness = 2.0f;
    // Square corners keep probes close to the bar's edge at full colour.
    set.cornerRadius = 0.0f;
    return set;
}

TEST(Meter, SettersKeepValuesInRangeAndTreatNaNAsTheMinimum)
{
    struct Case {
        const char* name;
        std::function<void(Meter&)> set;
        std::function<float(const Meter&)> get;
        float expected;
    };
    const auto value = [](const Meter& m) { return m.getValue(); };
    const auto secondary = [](const Meter& m) { return m.getSecondaryValue(); };
    const auto peak = [](const Meter& m) { return m.getPeakValue(); };
    const Case cases[] = {
        {"value 1.7", [](Meter& m) { m.setValue(1.7f); }, value, 1.0f},
        {"value -0.2", [](Meter& m) { m.setValue(-0.2f); }, value, 0.0f},
        {"value 0.4", [](Meter& m) { m.setValue(0.4f); }, value, 0.4f},
        {"value NaN", [](Meter& m) { m.setValue(nan); }, value, 0.0f},
        {"secondary 1.7", [](Meter& m) { m.setSecondaryValue(1.7f); }, secondary, 1.0f},
        {"secondary -0.2", [](Meter& m) { m.setSecondaryValue(-0.2f); }, secondary, 0.0f},
        {"secondary NaN", [](Meter& m) { m.setSecondaryValue(nan); }, secondary, 0.0f},
        {"peak 2", [](Meter& m) { m.setPeakValue(2.0f); }, peak, 1.0f},
        {"peak -0.5 has no lower limit", [](Meter& m) { m.setPeakValue(-0.5f); }, peak, -0.5f},
        {"peak NaN", [](Meter& m) { m.setPeakValue(nan); }, peak, 0.0f},
        {"value and peak: value", [](Meter& m) { m.setValueAndPeak(0.5f, 2.0f); }, value, 0.5f},
        {"value and peak: peak", [](Meter& m) { m.setValueAndPeak(0.5f, 2.0f); }, peak, 1.0f},
        {"value and peak NaN: value", [](Meter& m) { m.setValueAndPeak(nan, nan); }, value, 0.0f},
        {"value and peak NaN: peak", [](Meter& m) { m.setValueAndPeak(nan, nan); }, peak, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Meter meter(MeterParameterSet{});
        // No row expects 0.25, so a setter that leaves its value untouched cannot pass by
        // accident.
        meter.setValueAndPeak(0.25f, 0.25f);
        meter.setSecondaryValue(0.25f);
        c.set(meter);
        EXPECT_FLOAT_EQ(c.get(meter), c.expected);
    }
}

TEST(Meter, IndicatorIsDrawnOnlyForAPeakAboveTheMinimum)
{
    // The 2-pixel mark is centred on the peak's height: at 0 it would cover the rows 194 and 195
    // at the bar area's bottom (y 195), at 0.01 it covers row 193.
    struct Case {
        float peak;
        int markRow;
        bool drawn;
    };
    // The bar area is 190 high and ends at y 195. A peak of 0.01 lies 1.9 above that, at y 193.1,
    // so its mark spans 192.1 to 194.1 and fills row 193 completely.
    for (const auto& c : {Case{-0.5f, 194, false}, Case{0.0f, 194, false}, Case{0.01f, 193, true}}) {
        SCOPED_TRACE(c.peak);
        Meter meter(probeSet());
        meter.setSize(20, 200);
        meter.setPeakValue(c.peak);
        const auto image = test::snapshot(meter);
        EXPECT_EQ(test::pixel(image, 6, c.markRow) == juce::Colour(0xffff00ff), c.drawn);
    }
}

TEST(Meter, BarsFillFromTheBottomAndADisabledMeterShowsOnlyItsGuideLine)
{
    Meter meter(probeSet());
    meter.setSize(20, 200);
    meter.setValue(0.5f);
    meter.setSecondaryValue(1.0f);
    auto image = test::snapshot(meter);
    // A value of 0.5 fills 95 of the 190 pixels, from y 100 down to 195. Row 150 is therefore main
    // bar, while row 50 is reached by the full secondary value alone.
    EXPECT_EQ(test::pixel(image, 6, 150), juce::Colour(0xff00ff00));                // main bar
    EXPECT_EQ(test::pixel(image, 6, 50), juce::Colour(0xff00ff00).withAlpha(0.3f)); // secondary only
    EXPECT_EQ(test::pixel(image, 6, 2).getAlpha(), 0);                              // margin

    // Both values stay set, so the bars vanish through the disabled state and not for want of a
    // level.
    meter.setEnabled(false);
    image = test::snapshot(meter);
    EXPECT_EQ(test::pixel(image, 6, 150).getAlpha(), 0);
    EXPECT_EQ(test::pixel(image, 6, 50).getAlpha(), 0);
    EXPECT_NE(test::pixel(image, 10, 100).getAlpha(), 0); // the guide line stays
}

TEST(Meter, BarAreaIsTheBoundsLessFivePixelsAroundTheSameCentre)
{
    struct Case {
        int width, height;
        juce::Rectangle<float> area;
    };
    // Five pixels per side turn 20 x 200 into 10 x 190. At 8 x 8 that would give a width of -2;
    // the size stops at 0 and the empty area sits on the centre (4, 4). In 9 x 30 just the width
    // collapses, to x 4.5.
    const Case cases[] = {
        {8, 8, {4.0f, 4.0f, 0.0f, 0.0f}},
        {20, 200, {5.0f, 5.0f, 10.0f, 190.0f}},
        {9, 30, {4.5f, 5.0f, 0.0f, 20.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(juce::String(c.width) + "x" + juce::String(c.height));
        Meter meter(MeterParameterSet{});
        meter.setSize(c.width, c.height);
        EXPECT_EQ(meter.getBarArea(), c.area);
    }
}

TEST(Meter, OrientationChoosesTheDrawer)
{
    auto set = probeSet();
    set.orientation = 1;
    Meter horizontal(set);
    EXPECT_TRUE(horizontal.isHorizontal());
    EXPECT_FALSE(Meter(probeSet()).isHorizontal());

    Meter meter(probeSet());
    meter.setSize(200, 20);
    meter.setValue(0.5f);
    // Switched after the size and value are set, so the snapshot shows that the change takes
    // effect on a configured meter. Lying down, the bar runs from x 5 to 195 and half of it ends
    // at x 100, between the two probes.
    meter.setOrientation(1);
    EXPECT_TRUE(meter.isHorizontal());
    auto image = test::snapshot(meter);
    EXPECT_EQ(test::pixel(image, 50, 6), juce::Colour(0xff00ff00));
    EXPECT_EQ(test::pixel(image, 150, 6).getAlpha(), 0);

    meter.setOrientation(0);
    EXPECT_FALSE(meter.isHorizontal());
}

TEST(Meter, SettersReachTheDrawing)
{
    Meter meter(probeSet());
    meter.setSize(20, 200);
    // A full bar puts blue behind the mark, so the probe outside it has a definite colour to
    // match.
    meter.setValue(1.0f);
    meter.setPeakValue(0.5f);
    meter.setColors(juce::Colour(0xff0000ff), juce::Colour(0xff0000ff));
    meter.setIndicatorThickness(10.0f);
    const auto image = test::snapshot(meter);
    EXPECT_EQ(test::pixel(image, 6, 150), juce::Colour(0xff0000ff));
    // The mark is centred on y 100 and 10 pixels thick.
    EXPECT_EQ(test::pixel(image, 6, 96), juce::Colour(0xffff00ff));
    // The mark spans y 95 to 105. Row 96 would still be blue at the set's thickness of 2, and row
    // 90 stays outside at 10.
    EXPECT_EQ(test::pixel(image, 6, 90), juce::Colour(0xff0000ff));
}

TEST(Meter, RemovingTheHighlightRestoresTheIndicatorColourOfTheSet)
{
    Meter meter(probeSet());
    meter.setIndicatorColor(juce::Colour(0xff123456));
    EXPECT_EQ(meter.getIndicatorColorInUse(), juce::Colour(0xff123456));
    meter.setPeakHighlighted(true);
    EXPECT_EQ(meter.getIndicatorColorInUse(), juce::Colour(0xfff51804));
    meter.setPeakHighlighted(false);
    // The colour comes from the set given to the constructor, not from setIndicatorColor:
    // 0xff123456 is gone after a highlight and has to be set again if it is still wanted.
    EXPECT_EQ(meter.getIndicatorColorInUse(), juce::Colour(0xffff00ff));
}

} // namespace
} // namespace voskar::voskUI
