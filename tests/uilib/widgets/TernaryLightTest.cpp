/*
 * Draws a three-state light of 10 x 10 pixels and reads single pixels back to check how wide its
 * rim is and which colour its face takes. squareLight supplies square corners and three pure
 * colours, so a sampled pixel is plainly rim or face. The second test keeps one light through all
 * its steps, so each step builds on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/TernaryLight.h"

namespace voskar::voskUI {
namespace {

TernaryLightParameterSet squareLight(float rim)
{
    TernaryLightParameterSet set;
    set.borderThickness = rim;
    set.innerCornerSize = set.outerCornerSize = 0.0f;
    set.state1Color = juce::Colour(0xffff0000);
    set.state2Color = juce::Colour(0xff00ff00);
    set.state3Color = juce::Colour(0xff0000ff);
    return set;
}

TEST(TernaryLight, RimIsTheThicknessInWholePixels)
{
    struct Case {
        float rim;
        int firstFacePixel; // on the middle row; 10 when no face shows
    };
    // 1.9 is cut down to 1 and 0.5 to 0, not rounded. A rim of 5 on both sides uses up all 10
    // columns, so 5 and 6 show no face.
    const Case cases[] = {{1.9f, 1}, {1.0f, 1}, {3.0f, 3}, {0.5f, 0}, {5.0f, 10}, {6.0f, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rim);
        TernaryLight light(squareLight(c.rim));
        light.setSize(10, 10);
        const auto image = test::snapshot(light);
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(test::pixel(image, x, 5), x < c.firstFacePixel ? juce::Colours::black : juce::Colour(0xffff0000))
                << "x " << x;
    }
}

TEST(TernaryLight, FaceShowsTheStateColourAndStatesOutsideTheThreeChangeNothing)
{
    TernaryLight light(squareLight(1.0f));
    light.setSize(10, 10);
    struct Case {
        int set;
        int expectedState;
        juce::uint32 face;
    };
    for (const auto& c : {Case{2, 2, 0xff0000ff}, Case{3, 2, 0xff0000ff}, Case{-1, 2, 0xff0000ff}, Case{1, 1, 0xff00ff00}}) {
        SCOPED_TRACE(c.set);
        light.setState(c.set);
        EXPECT_EQ(light.getState(), c.expectedState);
        EXPECT_EQ(test::pixel(test::snapshot(light), 5, 5).getARGB(), c.face);
    }
    // The light is still in state 1, so the second new colour must show without another setState.
    light.setStateColors({juce::Colour(0xff111111), juce::Colour(0xff222222), juce::Colour(0xff333333)});
    EXPECT_EQ(test::pixel(test::snapshot(light), 5, 5).getARGB(), 0xff222222u);
    light.setBorderThickness(3.0f);
    EXPECT_EQ(test::pixel(test::snapshot(light), 2, 5), juce::Colours::black);
    EXPECT_EQ(test::pixel(test::snapshot(light), 3, 5).getARGB(), 0xff222222u);
}

} // namespace
} // namespace voskar::voskUI
