#include <vector>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/editor/window/EditorRig.h"
#include "uilib/widgets/Meter.h"

namespace voskar::halvix {
namespace {

using test::EditorTest;

// Draws the main page as the editor opens it over a prepared processor and leaves "main-page.png"
// in the build folder for people to look at; the probes check only that it is the page.
TEST_F(EditorTest, DrawsTheMainPageIntoASnapshot)
{
    prepare();
    const auto editor = openEditor();
    ASSERT_TRUE(test::pumpUntil([&] { return editor->getMainComponent().getMainView().isEnabled(); }));
    const auto image = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    ASSERT_EQ(image.getWidth(), 888);
    ASSERT_EQ(image.getHeight(), 528);

    const auto file = juce::File(OVRA_EDITOR_SNAPSHOT_DIR).getChildFile("main-page.png");
    file.deleteFile();
    {
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(stream.openedOk());
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, stream));
    }
    EXPECT_GT(file.getSize(), 0);

    // Something bright inside the cog button, and the dark page background in a corner.
    const auto cog = test::widget(editor->getMainComponent(), "cogButton").getBounds();
    int drawn = 0;
    for (int y = cog.getY(); y < cog.getBottom(); ++y)
        for (int x = cog.getX(); x < cog.getRight(); ++x)
            drawn += image.getPixelAt(x, y).getBrightness() > 0.2f ? 1 : 0;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(image.getPixelAt(1, 526).getBrightness(), 0.1f);
}

void collectMeters(juce::Component& parent, std::vector<voskUI::Meter*>& meters)
{
    for (auto* child : parent.getChildren()) {
        if (auto* meter = dynamic_cast<voskUI::Meter*>(child))
            meters.push_back(meter);
        collectMeters(*child, meters);
    }
}

// Each meter the page lays out must leave room for its bar inside its margins. The Stereo setup's
// unused strips are disabled and draw no bar; they share the playing strips' size.
TEST_F(EditorTest, EveryMeterOfTheMainPageDrawsItsBar)
{
    const auto editor = openEditor();
    std::vector<voskUI::Meter*> meters;
    collectMeters(editor->getMainComponent(), meters);
    ASSERT_EQ(meters.size(), 14u);
    const auto changedPixels = [](voskUI::Meter& meter) {
        meter.setValueAndPeak(0.0f, 0.0f);
        const auto empty = meter.createComponentSnapshot(meter.getLocalBounds(), false, 1.0f);
        meter.setValueAndPeak(1.0f, 0.0f);
        const auto full = meter.createComponentSnapshot(meter.getLocalBounds(), false, 1.0f);
        int changed = 0;
        for (int y = 0; y < full.getHeight(); ++y)
            for (int x = 0; x < full.getWidth(); ++x)
                changed += full.getPixelAt(x, y) != empty.getPixelAt(x, y) ? 1 : 0;
        return changed;
    };
    int checked = 0;
    for (auto* meter : meters) {
        if (!meter->isEnabled())
            continue;
        SCOPED_TRACE(meter->getComponentID());
        EXPECT_GT(changedPixels(*meter), meter->getWidth());
        ++checked;
    }
    EXPECT_EQ(checked, 4); // strips 1 and 2, both outputs
}

} // namespace
} // namespace voskar::halvix
