/*
 * Places boxes with a running cursor and paints them later. title() and add() only move the cursor
 * and record positions; render() sizes the image from where the cursor ended and draws titles and
 * exhibits from those records. It leaves the sheet unchanged.
 */
#include "tools/gallery/Sheet.h"

#include <algorithm>

#include "uilib/media/Fonts.h"

namespace voskar::gallery {
namespace {

const juce::Colour sheetColour{0xff101011};
const juce::Colour frameColour{0xff2b2e34};
const juce::Colour captionColour{0xff8a8d93};

constexpr int captionHeight = 16;
constexpr int minimumCellWidth = 170;

} // namespace

void Sheet::title(const juce::String& text)
{
    y = rowBottom() + (items.empty() ? margin : 2 * gap);
    x = margin;
    rowHeight = 0;
    titles.push_back({text, y});
    y += 34;
}

void Sheet::add(Exhibit exhibit)
{
    const auto cellWidth = std::max(exhibit.width, minimumCellWidth);
    // The x > margin test keeps an exhibit wider than the sheet from leaving an empty row above
    // itself.
    if (x > margin && x + cellWidth > width - margin) {
        y += rowHeight + gap;
        x = margin;
        rowHeight = 0;
    }
    items.push_back({std::move(exhibit), {x, y}});
    x += cellWidth + gap;
    rowHeight = std::max(rowHeight, items.back().exhibit.height + captionHeight + 6);
}

juce::Image Sheet::render() const
{
    juce::Image image(juce::Image::RGB, width, rowBottom() + margin, true);
    juce::Graphics g(image);
    g.fillAll(sheetColour);
    for (const auto& [text, top] : titles) {
        g.setColour(titleColour);
        g.setFont(voskUI::getFontByName("Fira Sans Medium").withHeight(22.0f));
        g.drawText(text, margin, top, width - 2 * margin, 26, juce::Justification::centredLeft);
        g.setColour(frameColour);
        g.drawHorizontalLine(top + 29, static_cast<float>(margin), static_cast<float>(width - margin));
    }
    for (const auto& [exhibit, origin] : items) {
        const juce::Rectangle<int> box(origin.x, origin.y, exhibit.width, exhibit.height);
        g.setColour(frameColour);
        // The frame lies one pixel outside the box, so an exhibit that fills its box leaves it
        // visible.
        g.drawRect(box.expanded(1));
        exhibit.draw(g, box);
        // The exhibit may have changed the colour and font, so both are set again for the caption.
        g.setColour(captionColour);
        g.setFont(voskUI::getFontByName("Unit Pro Regular").withHeight(12.0f));
        g.drawText(exhibit.caption, origin.x, box.getBottom() + 4, std::max(exhibit.width, minimumCellWidth), captionHeight,
                   juce::Justification::centredLeft);
    }
    return image;
}

} // namespace voskar::gallery
