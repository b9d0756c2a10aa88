#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include "uilib/meters/MeterDrawer.h"

namespace voskar::voskUI {
namespace {

// A meter 200 pixels long and 20 thick, 10 pixels inside an image on every side. Both drawers
// are probed in the meter's own terms: "along" counts pixels from the empty end (the bottom of a
// vertical meter, the left of a horizontal one), "across" from the meter's top or left side.
constexpr int length = 200;
constexpr int thickness = 20;
constexpr int inset = 10;

struct Orientation {
    std::string name;
    std::function<std::unique_ptr<IMeterDrawer>()> make;
    bool vertical;
};

void PrintTo(const Orientation& orientation, std::ostream* out) { *out << orientation.name; }

class MeterDrawerTest : public ::testing::TestWithParam<Orientation> {
protected:
    std::unique_ptr<IMeterDrawer> drawer = GetParam().make();

    juce::Rectangle<float> area() const { return areaOf(length, thickness); }

    juce::Rectangle<float> areaOf(int alongSize, int acrossSize) const
    {
        return GetParam().vertical ? juce::Rectangle<float>(inset, inset, acrossSize, alongSize)
                                   : juce::Rectangle<float>(inset, inset, alongSize, acrossSize);
    }

    juce::Image draw(const std::function<void(juce::Graphics&)>& paint) const
    {
        juce::Image image(juce::Image::ARGB, length + 2 * inset, length + 2 * inset, true);
        juce::Graphics g(image);
        paint(g);
        return image;
    }

    // The pixel whose centre lies half a pixel past `along` and `across`.
    juce::Colour pixel(const juce::Image& image, int along, int across) const
    {
        return GetParam().vertical ? image.getPixelAt(inset + across, inset + length - 1 - along)
                                   : image.getPixelAt(inset + along, inset + across);
    }

    static bool blank(const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt(x, y).getAlpha() != 0)
                    return false;
        return true;
    }
};

const std::array<juce::Colour, 2> redToBlue{juce::Colour(0xffff0000), juce::Colour(0xff0000ff)};

TEST_P(MeterDrawerTest, BarFillsFromTheEmptyEndToItsProportion)
{
    const struct {
        float proportion;
        int lastFilled; // -1: nothing
    } cases[] = {{1.0f, length - 1}, {0.5f, length / 2 - 1}, {0.25f, length / 4 - 1}, {0.0f, -1}, {-0.5f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proportion);
        const auto image = draw([&](juce::Graphics& g) { drawer->drawBar(g, area(), c.proportion, 1.0f, redToBlue, 0.0f); });
        if (c.lastFilled < 0) {
            EXPECT_TRUE(blank(image));
            continue;
        }
        for (const int across : {0, thickness / 2, thickness - 1}) {
            EXPECT_EQ(pixel(image, 0, across).getAlpha(), 255);
            EXPECT_EQ(pixel(image, c.lastFilled, across).getAlpha(), 255);
            EXPECT_EQ(pixel(image, c.lastFilled + 1, across).getAlpha(), 0);
        }
    }
}

TEST_P(MeterDrawerTest, BarGradientSpansTheWholeMeterAtTheGivenAlpha)
{
    // Red at the empty end, blue at the full end: half way along, a half-length bar shows the
    // mid colour, not blue.
    const auto full = draw([&](juce::Graphics& g) { drawer->drawBar(g, area(), 1.0f, 1.0f, redToBlue, 0.0f); });
    const auto half = draw([&](juce::Graphics& g) { drawer->drawBar(g, area(), 0.5f, 1.0f, redToBlue, 0.0f); });
    EXPECT_GT(pixel(full, 0, 10).getRed(), 250);
    EXPECT_GT(pixel(full, length - 1, 10).getBlue(), 250);
    for (const auto* image : {&full, &half}) {
        const auto middle = pixel(*image, length / 2 - 1, 10);
        EXPECT_NEAR(middle.getRed(), 128, 6);
        EXPECT_NEAR(middle.getBlue(), 128, 6);
    }

    // The colours' own alpha is replaced, not multiplied.
    const std::array<juce::Colour, 2> faint{juce::Colour(0x40ff0000), juce::Colour(0x400000ff)};
    const auto secondary = draw([&](juce::Graphics& g) { drawer->drawBar(g, area(), 1.0f, 0.3f, faint, 0.0f); });
    EXPECT_NEAR(pixel(secondary, length / 2, 10).getAlpha(), 77, 2);
}

TEST_P(MeterDrawerTest, CornerRadiusRoundsOnlyTheEmptyEnd)
{
    // With factor 1 the radius is half the thickness (10): the corners at the empty end are cut
    // away, the full end stays square.
    const auto rounded = draw([&](juce::Graphics& g) { drawer->drawBar(g, area(), 1.0f, 1.0f, redToBlue, 1.0f); });
    for (const int across : {0, thickness - 1}) {
        EXPECT_EQ(pixel(rounded, 0, across).getAlpha(), 0);
        EXPECT_EQ(pixel(rounded, 1, across).getAlpha(), 0);
        EXPECT_EQ(pixel(rounded, length - 1, across).getAlpha(), 255);
    }
    EXPECT_GT(pixel(rounded, 0, thickness / 2).getAlpha(), 200);
    EXPECT_GT(pixel(rounded, thickness / 2, 0).getAlpha(), 200);

    const auto square = draw([&](juce::Graphics& g) { drawer->drawBar(g, area(), 1.0f, 1.0f, redToBlue, 0.0f); });
    EXPECT_EQ(pixel(square, 0, 0).getAlpha(), 255);
}

TEST_P(MeterDrawerTest, GuideLineRunsAlongTheMiddleInsetByHalfTheThicknessAndFades)
{
    const auto image = draw([&](juce::Graphics& g) { drawer->drawBackground(g, area()); });
    // The 1-pixel line straddles the middle (across 9.5 to 10.5) and runs from along 10 to 190.
    const int onLine = thickness / 2;
    for (const int along : {12, 100, 187}) {
        SCOPED_TRACE(along);
        EXPECT_GT(pixel(image, along, onLine).getAlpha(), 0);
        EXPECT_GT(pixel(image, along, onLine - 1).getAlpha(), 0);
        EXPECT_EQ(pixel(image, along, onLine - 2).getAlpha(), 0);
        EXPECT_EQ(pixel(image, along, onLine + 1).getAlpha(), 0);
    }
    for (const int along : {0, 8, 192, length - 1})
        EXPECT_EQ(pixel(image, along, onLine).getAlpha(), 0) << along;
    // Faint (alpha 0.1 of the grey) at the empty end, full towards the other.
    EXPECT_LT(pixel(image, 12, onLine).getAlpha(), pixel(image, 187, onLine).getAlpha() / 4);
    const auto grey = pixel(image, 187, onLine);
    EXPECT_EQ(grey.getRed(), grey.getBlue());
}

TEST_P(MeterDrawerTest, GuideLineIsLeftOutWhenTheMeterIsNotLongerThanItIsThick)
{
    const auto image = draw([&](juce::Graphics& g) { drawer->drawBackground(g, areaOf(thickness, length)); });
    EXPECT_TRUE(blank(image));
}

TEST_P(MeterDrawerTest, IndicatorIsABandAcrossTheMeterCentredOnTheProportion)
{
    const juce::Colour mark{0xffd6d6d6};
    const struct {
        float proportion;
        int centre; // along, in pixels
    } cases[] = {{0.5f, length / 2}, {0.25f, length / 4}, {1.0f, length}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proportion);
        const auto image = draw([&](juce::Graphics& g) { drawer->drawIndicator(g, area(), c.proportion, mark, 4.0f); });
        for (const int across : {0, thickness - 1}) {
            EXPECT_EQ(pixel(image, c.centre - 2, across), mark);
            EXPECT_EQ(pixel(image, c.centre + 1, across), mark);
            EXPECT_EQ(pixel(image, c.centre - 3, across).getAlpha(), 0);
            EXPECT_EQ(pixel(image, c.centre + 2, across).getAlpha(), 0);
        }
        EXPECT_EQ(pixel(image, c.centre, -1).getAlpha(), 0);
        EXPECT_EQ(pixel(image, c.centre, thickness).getAlpha(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, MeterDrawerTest,
                         ::testing::Values(Orientation{"Vertical", [] { return std::make_unique<VerticalMeterDrawer>(); }, true},
                                           Orientation{"Horizontal", [] { return std::make_unique<HorizontalMeterDrawer>(); }, false}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace voskar::voskUI
