/*
 * Draws two contact sheets of the embedded media: drawings, meters and fonts on one, pictures on
 * the other. The helpers load a resource, work out its box and hand the sheet a caption and a
 * closure, but paint nothing themselves. The closures run in render() at the end, so what they
 * capture has to last until then, by copy, shared ownership or static storage. Calls to title()
 * and add() come in the order wanted on the sheet.
 */
#include "tools/gallery/MediaSheets.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include <BinaryData.h>

#include "tools/gallery/Sheet.h"
#include "uilib/media/EmbeddedMedia.h"
#include "uilib/media/Fonts.h"
#include "uilib/meters/MeterDrawer.h"

namespace voskar::gallery {
namespace {

namespace BinaryData = voskUI::BinaryData;

constexpr int sheetWidth = 1600;

juce::String identifierOf(int index) { return BinaryData::namedResourceList[index]; }

// Keeps the order of the resource table, which so becomes the order on the sheet. The suffix goes
// in with its length because a string_view need not end in a null.
std::vector<juce::String> resourcesEndingIn(std::string_view suffix)
{
    std::vector<juce::String> found;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        if (identifierOf(i).endsWith(juce::String(suffix.data(), suffix.size())))
            found.push_back(identifierOf(i));
    return found;
}

// The SVG is read twice: as XML for the size its root element states, and as a drawable for
// painting. A missing width or height attribute reads as 0.
void addDrawing(Sheet& sheet, const juce::String& identifier)
{
    const auto svg = voskUI::getEmbeddedResource(identifier.toStdString());
    const auto document = juce::parseXML(juce::String::fromUTF8(svg.data(), static_cast<int>(svg.size())));
    // std::function needs a copyable closure, so the drawable is shared rather than uniquely
    // owned.
    std::shared_ptr<juce::Drawable> drawing = voskUI::createEmbeddedDrawable(identifier.toStdString());
    const auto width = document->getIntAttribute("width");
    const auto height = document->getIntAttribute("height");
    // The tick and the lit power symbol are drawn dark, for a lit button behind them.
    const bool inkIsDark = identifier == "check_svg" || identifier == "powerButton_on_svg";
    // Both sizes share one box: a 24 x 24 drawing gets 24 * 3 + 12 = 84 by 48, with the nominal
    // copy at 0 to 24 and the doubled one at 36 to 84.
    sheet.add({identifier + " " + juce::String(width) + " x " + juce::String(height), width * 3 + gap / 2, height * 2,
               [drawing, width, height, inkIsDark](juce::Graphics& g, juce::Rectangle<int> box) {
                   const auto nominal = box.withSize(width, height).toFloat();
                   const auto doubled = box.withTrimmedLeft(width + gap / 2).withSize(2 * width, 2 * height).toFloat();
                   if (inkIsDark) {
                       g.setColour(juce::Colour(0xff00dad1));
                       g.fillRect(nominal);
                       g.fillRect(doubled);
                   }
                   for (const auto& area : {nominal, doubled})
                       drawing->drawWithin(g, area, juce::RectanglePlacement::stretchToFit, 1.0f);
               }});
}

void addPicture(Sheet& sheet, const juce::String& identifier, int width, int height)
{
    // Copying a juce::Image into the closure shares its pixels, so the capture is cheap even for a
    // large picture.
    const auto picture = voskUI::getEmbeddedImage(identifier.toStdString());
    sheet.add({identifier + " " + juce::String(picture.getWidth()) + " x " + juce::String(picture.getHeight())
                   + " drawn at " + juce::String(width) + " x " + juce::String(height),
               width, height, [picture](juce::Graphics& g, juce::Rectangle<int> box) {
                   g.drawImage(picture, box.toFloat(), juce::RectanglePlacement::stretchToFit);
               }});
}

// A meter as the level meter draws it: guide line, the secondary bar at alpha 0.3, the main bar
// and the peak mark.
void addMeter(Sheet& sheet, const voskUI::IMeterDrawer& drawer, bool vertical, float level)
{
    // The closure keeps a reference to the drawer, so the drawer must outlive render().
    const auto width = vertical ? 20 : 200;
    const auto height = vertical ? 200 : 20;
    sheet.add({(vertical ? "Vertical " : "Horizontal ") + juce::String(level, 2), width, height,
               [&drawer, level](juce::Graphics& g, juce::Rectangle<int> box) {
                   static const std::array<juce::Colour, 2> colours{juce::Colour(0xff057eb7), juce::Colour(0xff00fffe)};
                   const auto area = box.toFloat();
                   drawer.drawBackground(g, area);
                   // The clamp keeps the offsets in range: level 0.7 gives 0.82 here and a peak of
                   // 0.9, level 1.0 gives 1.0 for both, and level 0 still shows a secondary bar at
                   // 0.12 and a peak at 0.2.
                   drawer.drawBar(g, area, std::min(level + 0.12f, 1.0f), 0.3f, colours, 1.0f);
                   drawer.drawBar(g, area, level, 1.0f, colours, 1.0f);
                   drawer.drawIndicator(g, area, std::min(level + 0.2f, 1.0f), juce::Colour(0xffd6d6d6), 2.0f);
               }});
}

} // namespace

juce::Image drawMediaSheet()
{
    Sheet sheet(sheetWidth);
    sheet.title("Icons and widget drawings, at their nominal size and at twice it");
    // The two loops split the same list on one case-insensitive test, so a drawing lands in
    // exactly one section.
    for (const auto& identifier : resourcesEndingIn("_svg"))
        if (!identifier.containsIgnoreCase("logo"))
            addDrawing(sheet, identifier);
    sheet.title("Logos");
    for (const auto& identifier : resourcesEndingIn("_svg"))
        if (identifier.containsIgnoreCase("logo"))
            addDrawing(sheet, identifier);

    sheet.title("Meter drawers: empty, 0.3, 0.7 and full");
    static const voskUI::VerticalMeterDrawer vertical;
    static const voskUI::HorizontalMeterDrawer horizontal;
    for (const float level : {0.0f, 0.3f, 0.7f, 1.0f})
        addMeter(sheet, vertical, true, level);
    for (const float level : {0.0f, 0.3f, 0.7f, 1.0f})
        addMeter(sheet, horizontal, false, level);

    sheet.title("Font table");
    for (const auto* name : {"Lato Medium", "Lato Regular", "Heebo Light", "Heebo Regular", "Heebo Medium", "Unit Pro Light",
                             "Unit Pro Regular", "Unit Pro Medium", "Unit Pro Bold", "Fira Sans Bold", "Fira Sans Light",
                             "Fira Sans Medium", "Fira Sans Regular"}) {
        // The literal breaks after the minus sign because a hex escape takes in the hex digits
        // that follow, and the 12 would become part of it.
        const juce::String text = juce::String(name) + juce::String::fromUTF8("   AMBIENCE  Output \xe2\x88\x92" "12.5 dB  Yaw 45\xc2\xb0  Headphone model");
        // At the full content width, 1600 - 64 = 1536, a line fills its row and the next one
        // wraps.
        sheet.add({name, sheetWidth - 2 * margin, 30, [text, font = voskUI::getFontByName(name)](juce::Graphics& g, juce::Rectangle<int> box) {
                       g.setColour(titleColour);
                       g.setFont(font.withHeight(22.0f));
                       g.drawText(text, box.reduced(8, 0), juce::Justification::centredLeft);
                   }});
    }
    return sheet.render();
}

juce::Image drawPictureSheet()
{
    // Just wide enough for a doubled picture: 32 + 1776 = 1808, the right limit. Two nominal ones
    // do not fit side by side, since the second would run from 944 to 1832, so it wraps and the
    // head pictures follow beside it.
    Sheet sheet(2 * 888 + 2 * margin);
    sheet.title("Pictures at their nominal size");
    addPicture(sheet, "VirelanSchematicView_jpg", 888, 528);
    addPicture(sheet, "VirelanRoomView_jpg", 888, 528);
    addPicture(sheet, "ZK40_front_png", 200, 300);
    // The head outline lies on the picture at the reference size, as the dummy-head view shows it.
    std::shared_ptr<juce::Drawable> outline = voskUI::createEmbeddedDrawable("zk40FrontOutline_svg");
    const auto head = voskUI::getEmbeddedImage("ZK40_front_png");
    // The picture goes down first so that the outline stays on top, and both are stretched to the
    // same box, which keeps them aligned.
    sheet.add({"ZK40_front_png under zk40FrontOutline_svg", 200, 300, [outline, head](juce::Graphics& g, juce::Rectangle<int> box) {
                   g.drawImage(head, box.toFloat(), juce::RectanglePlacement::stretchToFit);
                   outline->drawWithin(g, box.toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
               }});
    sheet.title("Pictures at twice their nominal size");
    addPicture(sheet, "VirelanSchematicView_jpg", 2 * 888, 2 * 528);
    addPicture(sheet, "VirelanRoomView_jpg", 2 * 888, 2 * 528);
    addPicture(sheet, "ZK40_front_png", 400, 600);
    return sheet.render();
}

} // namespace voskar::gallery
