#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/editor/window/EditorRig.h"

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

} // namespace
} // namespace voskar::halvix
