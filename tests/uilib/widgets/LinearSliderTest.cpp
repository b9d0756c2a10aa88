/*
 * Checks the layout, painting and mouse handling of LinearSlider, whose look-and-feel divides the
 * component into a slider area and an optional value field on the right. probeSet() and Probed
 * give most tests the same 240 x 20 slider, so the expected positions follow from one formula:
 * thumb centre = area start + proportion * area width. Mouse handlers are called directly with
 * positions in the component, and the division decides what a press or double-click does. The
 * origin of 50 only sets where the fill starts; it is not the value a double-click returns to.
 */
#include <limits>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/LinearSlider.h"

namespace voskar::voskUI {
namespace {

const juce::Colour fillColour(0xff00ff00);
const juce::Colour trackColour(0xff808080);
const juce::Colour thumbColour(0xffff0000);

// 240 x 20 with a 6-pixel thumb, a 6-pixel fill in one colour and the origin in the middle.
LinearSliderParameterSet probeSet(bool showValueField)
{
    LinearSliderParameterSet set;
    set.fillbarThickness = 6.0f;
    set.color1 = fillColour;
    set.color2 = fillColour;
    set.backgroundColor = trackColour;
    set.thumbColor = thumbColour;
    set.thumbRadius = 6;
    set.origin = 50.0f;
    set.showValueField = showValueField;
    return set;
}

struct Probed {
    explicit Probed(const LinearSliderParameterSet& set) : slider(set) { slider.setSize(240, 20); }

    juce::Slider::SliderLayout layout() { return slider.getSliderLookAndFeel().getSliderLayout(slider); }
    // Asks the look-and-feel again on each call. juce::Slider can delete its text box and make
    // another, so a pointer kept by a test could dangle.
    DraggableLabel* label() { return slider.getSliderLookAndFeel().getTextBox(); }

    LinearSlider slider;
};

TEST(LinearSlider, LaysOutTheSliderAreaInsideTheThumbAndTheValueField)
{
    struct Case {
        bool field;
        std::uint64_t radius;
        int width;
        juce::Rectangle<int> sliderArea, textBox;
    };
    // Narrowed to a 32-bit int, this radius and the 64-bit maximum below would both become -1, so
    // these cases show that the radius is limited before it is used as a pixel count.
    const auto huge = std::uint64_t{4294967295};
    // The field takes 34 pixels, or the whole width if there is less, and the thumb radius is
    // taken off both ends of the rest: 240 - 34 - 2 * 6 = 194. The left inset stops at half the
    // component width, 120 of 240 or 10 of 20, and the area's width stops at 0.
    for (const auto& c : {Case{false, 6, 240, {6, 0, 228, 20}, {}}, Case{true, 6, 240, {6, 0, 194, 20}, {206, 0, 34, 20}},
                          Case{true, 0, 240, {0, 0, 206, 20}, {206, 0, 34, 20}},
                          Case{false, huge, 240, {120, 0, 0, 20}, {}}, Case{true, huge, 240, {120, 0, 0, 20}, {206, 0, 34, 20}},
                          Case{true, std::numeric_limits<std::uint64_t>::max(), 20, {10, 0, 0, 20}, {0, 0, 20, 20}},
                          Case{true, 6, 0, {0, 0, 0, 20}, {0, 0, 0, 20}}}) {
        SCOPED_TRACE(::testing::Message() << c.field << " radius " << c.radius << " width " << c.width);
        auto set = probeSet(c.field);
        set.thumbRadius = c.radius;
        LinearSlider slider(set);
        slider.setSize(c.width, 20);
        const auto layout = slider.getSliderLookAndFeel().getSliderLayout(slider);
        EXPECT_EQ(layout.sliderBounds, c.sliderArea);
        EXPECT_EQ(layout.textBoxBounds, c.textBox);
        // Paints cleanly whatever the radius.
        EXPECT_EQ(test::snapshot(slider).getWidth(), c.width);
    }
}

TEST(LinearSlider, FillRunsFromTheOriginToTheValue)
{
    Probed p(probeSet(false));
    p.slider.setValue(50.0);
    auto image = test::snapshot(p.slider);
    // Zero length at the middle: the track (rows 9.5 .. 10.5) shows on both sides of the thumb.
    EXPECT_TRUE(test::near(image.getPixelAt(100, 10), trackColour.withAlpha(0.5f)));
    EXPECT_TRUE(test::near(image.getPixelAt(140, 10), trackColour.withAlpha(0.5f)));
    EXPECT_TRUE(test::near(image.getPixelAt(120, 10), thumbColour));
    EXPECT_EQ(image.getPixelAt(100, 8).getAlpha(), 0);

    // The fill now runs from 120, the origin, to 177. Row 8 is used for these checks because the
    // 6-pixel fill covers it while the thin track around row 10 does not, so a transparent pixel
    // there means no fill.
    p.slider.setValue(75.0);
    image = test::snapshot(p.slider);
    EXPECT_TRUE(test::near(image.getPixelAt(150, 8), fillColour));
    EXPECT_TRUE(test::near(image.getPixelAt(125, 12), fillColour));
    EXPECT_EQ(image.getPixelAt(100, 8).getAlpha(), 0);
    // The thumb sits at 6 + 0.75 * 228 = 177.
    EXPECT_TRUE(test::near(image.getPixelAt(177, 10), thumbColour));
    EXPECT_EQ(image.getPixelAt(177, 3).getAlpha(), 0);

    // Below the origin the fill runs the other way, from 6 + 0.25 * 228 = 63 up to 120, so x = 90
    // is filled and x = 150 is not.
    p.slider.setValue(25.0);
    image = test::snapshot(p.slider);
    EXPECT_TRUE(test::near(image.getPixelAt(90, 8), fillColour));
    EXPECT_EQ(image.getPixelAt(150, 8).getAlpha(), 0);

    // Only the origin changes here. The fill then starts at the left end of the area, x = 6, and
    // reaches 63, which covers x = 10.
    p.slider.setOrigin(0.0f);
    image = test::snapshot(p.slider);
    EXPECT_TRUE(test::near(image.getPixelAt(10, 8), fillColour));
}

TEST(LinearSlider, ValueFieldShowsOnlyWhenAskedAndStaysSoOnARebuild)
{
    Probed p(probeSet(true));
    ASSERT_NE(p.label(), nullptr);
    EXPECT_TRUE(p.label()->isVisible());
    EXPECT_EQ(p.label()->getBounds(), juce::Rectangle<int>(206, 0, 34, 20));
    p.slider.setValue(42.4);
    EXPECT_EQ(p.label()->getText(), "42");

    // Hiding keeps the label object but makes it invisible and disabled, and its 34 pixels go back
    // to the slider area: 194 + 34 = 228.
    p.slider.setShowValueField(false);
    EXPECT_FALSE(p.label()->isVisible());
    EXPECT_FALSE(p.label()->isEnabled());
    EXPECT_EQ(p.layout().sliderBounds, juce::Rectangle<int>(6, 0, 228, 20));

    // A SafePointer becomes null when its component is deleted. Comparing raw pointers would prove
    // less, since a new label may be given the old address.
    const juce::Component::SafePointer<DraggableLabel> first = p.label();
    // Changing a slider colour makes juce::Slider rebuild its text box. The hidden state has to be
    // applied to the new label as well, or the field would reappear.
    p.slider.setColour(juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    ASSERT_NE(p.label(), nullptr);
    EXPECT_EQ(first, nullptr) << "juce::Slider made a new label";
    EXPECT_FALSE(p.label()->isVisible());

    p.slider.setShowValueField(true);
    EXPECT_TRUE(p.label()->isVisible());
    EXPECT_TRUE(p.label()->isEnabled());
}

TEST(LinearSlider, OnlyPressesOnTheSliderAreaDrag)
{
    Probed p(probeSet(true));
    p.slider.setValue(10.0);
    // On the value field: neither the press nor the drag that follows moves the value.
    p.slider.mouseDown(test::mouseEvent(p.slider, test::leftButton, {220.0f, 10.0f}));
    // On the track, x = 100 would mean a value of about 48, so an unchanged 10 shows that the drag
    // was ignored although the pointer had moved onto the slider area.
    p.slider.mouseDrag(test::mouseEvent(p.slider, test::leftButton, {100.0f, 10.0f}, true));
    p.slider.mouseUp(test::mouseEvent(p.slider, test::leftButton, {100.0f, 10.0f}));
    EXPECT_EQ(p.slider.getValue(), 10.0);

    // On the track: the value follows the pointer (6 + 0.5 * 194 = 103 is the middle).
    p.slider.mouseDown(test::mouseEvent(p.slider, test::leftButton, {103.0f, 10.0f}));
    EXPECT_NEAR(p.slider.getValue(), 50.0, 0.5);
    p.slider.mouseUp(test::mouseEvent(p.slider, test::leftButton, {103.0f, 10.0f}));

    // After a completed drag, an ignored press does not drag either.
    p.slider.mouseDown(test::mouseEvent(p.slider, test::leftButton, {230.0f, 10.0f}));
    // Here x = 20 would give about 7. The value stays at 50 only if the ignored press also clears
    // what the previous drag left behind.
    p.slider.mouseDrag(test::mouseEvent(p.slider, test::leftButton, {20.0f, 10.0f}, true));
    EXPECT_NEAR(p.slider.getValue(), 50.0, 0.5);
    p.slider.mouseUp(test::mouseEvent(p.slider, test::leftButton, {20.0f, 10.0f}));

    p.slider.setEnabled(false);
    p.slider.mouseDown(test::mouseEvent(p.slider, test::leftButton, {20.0f, 10.0f}));
    EXPECT_NEAR(p.slider.getValue(), 50.0, 0.5);
}

TEST(LinearSlider, DoubleClickOpensTheEditorOnTheValueFieldAndElsewhereReturnsToZero)
{
    struct Case {
        bool field;
        juce::Point<float> position;
        bool enabled;
        bool editorOpens;
        double valueAfter;
    };
    // The position counts as the value field only while the field is shown: x = 220 opens the
    // editor with it and resets the value without it. A disabled slider does neither and keeps 42.
    for (const auto& c : {Case{true, {220.0f, 10.0f}, true, true, 42.0}, Case{true, {220.0f, 10.0f}, false, false, 42.0},
                          Case{true, {100.0f, 10.0f}, true, false, 0.0}, Case{true, {100.0f, 10.0f}, false, false, 42.0},
                          Case{false, {220.0f, 10.0f}, true, false, 0.0}}) {
        SCOPED_TRACE(::testing::Message() << c.field << " " << c.position.toString() << (c.enabled ? " enabled" : " disabled"));
        Probed p(probeSet(c.field));
        p.slider.setValue(42.0);
        p.slider.setEnabled(c.enabled);
        p.slider.mouseDoubleClick(test::mouseEvent(p.slider, test::leftButton, c.position));
        ASSERT_NE(p.label(), nullptr);
        EXPECT_EQ(p.label()->isBeingEdited(), c.editorOpens);
        EXPECT_EQ(p.slider.getValue(), c.valueAfter);
    }
}

TEST(LinearSlider, TextIsTheFixedValueAndSettersRedraw)
{
    auto set = probeSet(true);
    set.decimalCount = 2;
    Probed p(set);
    EXPECT_EQ(p.slider.getTextFromValue(12.345), "12.35");
    p.slider.setThumbColor(juce::Colours::blue);
    p.slider.setBackgroundColor(juce::Colours::white);
    // The larger radius narrows the area at both ends: 240 - 34 - 2 * 10 = 186.
    p.slider.setThumbRadius(10);
    EXPECT_EQ(p.layout().sliderBounds, juce::Rectangle<int>(10, 0, 186, 20));
    // At value 0 the thumb is centred on x = 10. The fill runs from there to the origin at 10 +
    // 0.5 * 186 = 103, so x = 150 shows bare track.
    p.slider.setValue(0.0);
    const auto image = test::snapshot(p.slider);
    EXPECT_TRUE(test::near(image.getPixelAt(10, 10), juce::Colours::blue));
    EXPECT_TRUE(test::near(image.getPixelAt(150, 10), juce::Colours::white.withAlpha(0.5f)));
}

} // namespace
} // namespace voskar::voskUI
