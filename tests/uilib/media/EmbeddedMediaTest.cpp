#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <BinaryData.h>

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI {
namespace {

struct DrawingCase {
    std::string identifier;
    int width;
    int height;
};

// Every drawing the widgets use, at the size the widget Parts give it.
std::vector<DrawingCase> drawingCases()
{
    std::vector<DrawingCase> cases;
    const struct {
        const char* base;
        int width;
        int height;
    } threeStates[] = {
        {"linkIcon", 8, 8},           {"crossButton", 14, 14},      {"cogIcon", 12, 12},
        {"musicNoteButton", 12, 12},  {"leftArrowButton", 14, 12},  {"rightArrowButton", 14, 12},
        {"disclosureTriangleDown", 7, 6}, {"disclosureTriangleUp", 7, 6},
    };
    for (const auto& family : threeStates)
        for (const auto* state : {"", "_hover", "_click"})
            cases.push_back({std::string(family.base) + state + "_svg", family.width, family.height});
    const DrawingCase singles[] = {
        {"visualizerToggle_off_svg", 75, 20}, {"visualizerToggle_on_svg", 75, 20},
        {"powerButton_off_svg", 6, 6},        {"powerButton_on_svg", 6, 6},
        {"check_svg", 14, 14},                {"comboBoxTick_svg", 5, 6},
        {"triangle_svg", 222, 196},           {"triangle_micro_svg", 228, 204},
        {"resizableCorner_svg", 8, 8},        {"virelanKnob_svg", 92, 92},
        {"zk40FrontOutline_svg", 200, 300},   {"bellFilterIcon_svg", 12, 6},
        {"highShelfFilterIcon_svg", 12, 6},   {"lowShelfFilterIcon_svg", 12, 6},
        {"voskarisPictureLogo_svg", 9, 12},   {"voskarisTextLogo_svg", 60, 24},
        {"nubrelLogo_svg", 76, 24},           {"nubrelMicroLogo_svg", 122, 16},
        {"tessoLogo_svg", 69, 24},            {"virelanLogo_svg", 126, 28},
        {"sylvaLogo_svg", 45, 8},             {"ovraLogo_svg", 33, 28},
    };
    cases.insert(cases.end(), std::begin(singles), std::end(singles));
    return cases;
}

TEST(EmbeddedMedia, EveryDrawingParsesToItsNominalBoxAndDrawsInIt)
{
    const auto cases = drawingCases();
    ASSERT_EQ(cases.size(), 46u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        const auto svg = getEmbeddedResource(c.identifier);
        ASSERT_FALSE(svg.empty());
        const auto file = c.identifier.substr(0, c.identifier.rfind('_')) + ".svg";
        EXPECT_EQ(BinaryData::getNamedResourceOriginalFilename(c.identifier.c_str()), file);

        const auto document = juce::parseXML(juce::String::fromUTF8(svg.data(), static_cast<int>(svg.size())));
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->getStringAttribute("viewBox"), "0 0 " + juce::String(c.width) + " " + juce::String(c.height));
        EXPECT_EQ(document->getIntAttribute("width"), c.width);
        EXPECT_EQ(document->getIntAttribute("height"), c.height);
        // JUCE's parser ignores style sheets and currentColor; text would need a font.
        EXPECT_FALSE(document->toString().containsIgnoreCase("currentColor"));
        EXPECT_EQ(document->getChildByName("style"), nullptr);
        EXPECT_EQ(document->getChildByName("text"), nullptr);

        const auto drawing = createEmbeddedDrawable(c.identifier);
        ASSERT_NE(drawing, nullptr);
        const auto bounds = drawing->getDrawableBounds();
        const juce::Rectangle<float> box(0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height));
        // Widgets fit a drawing into their bounds by the bounds of its shapes: only a drawing
        // whose shapes span exactly its view box keeps its margins and proportions there.
        EXPECT_NEAR(bounds.getX(), 0.0f, 0.01f) << bounds.toString();
        EXPECT_NEAR(bounds.getY(), 0.0f, 0.01f) << bounds.toString();
        EXPECT_NEAR(bounds.getRight(), box.getRight(), 0.01f) << bounds.toString();
        EXPECT_NEAR(bounds.getBottom(), box.getBottom(), 0.01f) << bounds.toString();

        // Drawn at its nominal size it leaves visible marks in the box.
        juce::Image image(juce::Image::ARGB, c.width, c.height, true);
        {
            juce::Graphics g(image);
            drawing->drawWithin(g, box, juce::RectanglePlacement::stretchToFit, 1.0f);
        }
        int painted = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                painted += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_GT(painted, 0);
    }
}

TEST(EmbeddedMedia, EveryPictureDecodesAtItsSize)
{
    const struct {
        const char* identifier;
        const char* fileName;
        int width;
        int height;
        bool hasAlpha;
    } cases[] = {
        // The page pictures are twice the 888 x 528 page, for the editor's largest scale.
        {"VirelanRoomView_jpg", "VirelanRoomView.jpg", 1776, 1056, false},
        {"VirelanSchematicView_jpg", "VirelanSchematicView.jpg", 1776, 1056, false},
        {"ZK40_front_png", "ZK40_front.png", 400, 600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_STREQ(BinaryData::getNamedResourceOriginalFilename(c.identifier), c.fileName);
        const auto image = getEmbeddedImage(c.identifier);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.hasAlphaChannel(), c.hasAlpha);
        if (c.hasAlpha) {
            // Transparent round the head, opaque in its middle.
            EXPECT_EQ(image.getPixelAt(4, 4).getAlpha(), 0);
            EXPECT_EQ(image.getPixelAt(c.width / 2, c.height / 3).getAlpha(), 255);
        }
        // Shared through the image cache: decoding again gives the same pixels.
        EXPECT_EQ(getEmbeddedImage(c.identifier).getPixelData(), image.getPixelData());
    }
}

TEST(EmbeddedMedia, SchematicMarksEachLoudspeakerWhereTheSpeakerViewPlacesItsButton)
{
    // The top-left corners of the twelve 48 x 48 buttons on the 888 x 528 page; the picture is
    // drawn at twice the page. Each button sits on a round pad whose rim, 30 page pixels from
    // the button's centre, is brighter than the pad inside it.
    const juce::Point<int> buttons[] = {{271, 340}, {569, 42}, {569, 340}, {421, 42}, {346, 42}, {361, 134},
                                        {479, 134}, {361, 248}, {479, 248}, {271, 191}, {569, 191}, {271, 42}};
    const auto schematic = getEmbeddedImage("VirelanSchematicView_jpg");
    ASSERT_TRUE(schematic.isValid());
    const auto brightness = [&](juce::Point<int> pagePoint) {
        return schematic.getPixelAt(2 * pagePoint.x, 2 * pagePoint.y).getPerceivedBrightness();
    };
    const auto brightestNear = [&](juce::Point<int> pagePoint) {
        float brightest = 0.0f;
        for (int d = -3; d <= 3; ++d)
            brightest = std::max(brightest, schematic.getPixelAt(2 * pagePoint.x + d, 2 * pagePoint.y).getPerceivedBrightness());
        return brightest;
    };
    for (const auto& corner : buttons) {
        SCOPED_TRACE(corner.toString());
        const auto centre = corner + juce::Point<int>(24, 24);
        for (const int side : {-30, 30})
            EXPECT_GT(brightestNear(centre + juce::Point<int>(side, 0)), brightness(centre + juce::Point<int>(side / 2, 0)) + 0.04f);
    }
}

TEST(EmbeddedMedia, UnknownIdentifiersGiveNothing)
{
    for (const auto* identifier : {"", "cogIcon", "cogIcon.svg", "CogIcon_svg", "ZK40_front_jpg"}) {
        SCOPED_TRACE(identifier);
        EXPECT_TRUE(getEmbeddedResource(identifier).empty());
        EXPECT_EQ(createEmbeddedDrawable(identifier), nullptr);
        EXPECT_FALSE(getEmbeddedImage(identifier).isValid());
    }
    // A resource that is no drawing does not parse as one.
    EXPECT_EQ(createEmbeddedDrawable("HeeboLight_ttf"), nullptr);
}

TEST(EmbeddedMedia, HoldsExactlyTheLibrarysResources)
{
    // 13 fonts, 46 drawings, 3 pictures and the 4 page documents.
    EXPECT_EQ(BinaryData::namedResourceListSize, 66);
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i) {
        SCOPED_TRACE(BinaryData::namedResourceList[i]);
        int size = 0;
        EXPECT_NE(BinaryData::getNamedResource(BinaryData::namedResourceList[i], size), nullptr);
        EXPECT_GT(size, 0);
    }
}

} // namespace
} // namespace voskar::voskUI
