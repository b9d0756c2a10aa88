/*
 * Checks the gallery's list of widget cases by building and rendering them off screen. The first
 * test takes each case alone: its name, its size and whether it paints at all. The second compares
 * cases of one family pixel by pixel.
 */
#include <set>

#include <gtest/gtest.h>

#include "tools/gallery/cases/WidgetCases.h"

namespace voskar::gallery {
namespace {

TEST(WidgetCases, EveryCaseBuildsItsWidgetAtItsSizeAndDrawsSomething)
{
    std::set<std::string> names;
    for (const auto& widgetCase : allWidgetCases()) {
        SCOPED_TRACE(widgetCase.name);
        EXPECT_TRUE(names.insert(widgetCase.name).second) << "names are file stems and must be unique";
        EXPECT_EQ(juce::File::createLegalFileName(widgetCase.name), juce::String(widgetCase.name));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(widgetCase.name.rfind(widgetCase.family + "-", 0), 0u) << "a case is named after its family";

        // A null widget ends the whole test here, leaving the later cases unchecked.
        const auto widget = widgetCase.make();
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->getBounds(), juce::Rectangle<int>(widgetCase.width, widgetCase.height));

        const auto image = renderCase(widgetCase);
        ASSERT_EQ(image.getBounds(), juce::Rectangle<int>(widgetCase.width, widgetCase.height));
        bool drawn = false;
        for (int y = 0; y < image.getHeight() && !drawn; ++y)
            for (int x = 0; x < image.getWidth() && !drawn; ++x)
                drawn = image.getPixelAt(x, y).getAlpha() != 0;
        EXPECT_TRUE(drawn);
    }
}

TEST(WidgetCases, StatesOfAFamilyLookDifferent)
{
    // Two cases of one family that render the same would show a state that has no look of its own.
    const auto cases = allWidgetCases();
    for (size_t i = 0; i < cases.size(); ++i)
        for (size_t j = i + 1; j < cases.size(); ++j) {
            // Pixels can be compared only between images of equal size, so pairs that differ in
            // width or height are skipped. Starting j after i visits each pair once.
            if (cases[i].family != cases[j].family || cases[i].width != cases[j].width || cases[i].height != cases[j].height)
                continue;
            SCOPED_TRACE(cases[i].name + " / " + cases[j].name);
            const auto a = renderCase(cases[i]);
            const auto b = renderCase(cases[j]);
            bool differ = false;
            for (int y = 0; y < a.getHeight() && !differ; ++y)
                for (int x = 0; x < a.getWidth() && !differ; ++x)
                    differ = a.getPixelAt(x, y) != b.getPixelAt(x, y);
            EXPECT_TRUE(differ);
        }
}

} // namespace
} // namespace voskar::gallery
