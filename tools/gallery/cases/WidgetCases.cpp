#include "tools/gallery/cases/WidgetCases.h"

#include <algorithm>

#include "uilib/media/Fonts.h"

namespace voskar::gallery {
namespace {

const juce::Colour sheetColour{0xff1c202d};
const juce::Colour captionColour{0xff8a8d93};
const juce::Colour titleColour{0xffd6d6d6};
const juce::Colour ruleColour{0xff2b2e34};

constexpr int sheetWidth = 1200;
constexpr int margin = 32;
constexpr int gap = 20;
constexpr int titleHeight = 40;
constexpr int captionHeight = 18;
constexpr int minimumCellWidth = 110;

} // namespace

WidgetCases allWidgetCases()
{
    WidgetCases all;
    for (auto&& family :
         {ternaryButtonCases(), ternaryLightCases(), meterCases(), dummyHeadCases(), multilineTextCases(), menuCases()})
        all.insert(all.end(), family.begin(), family.end());
    return all;
}

juce::Image renderCase(const WidgetCase& widgetCase)
{
    const auto widget = widgetCase.make();
    return widget->createComponentSnapshot({widgetCase.width, widgetCase.height}, true, 1.0f);
}

juce::Image drawWidgetSheet(const WidgetCases& cases)
{
    // Lays the cases out in rows, wrapping at the sheet's width; a new family starts a new row.
    struct Placed {
        const WidgetCase* widgetCase;
        juce::Point<int> origin;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> titles;
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    for (const auto& widgetCase : cases) {
        const auto cellWidth = std::max(widgetCase.width, minimumCellWidth);
        if (titles.empty() || titles.back().first != widgetCase.family) {
            y += titles.empty() ? 0 : rowHeight + 2 * gap;
            titles.emplace_back(widgetCase.family, y);
            y += titleHeight;
            x = margin;
            rowHeight = 0;
        } else if (x + cellWidth > sheetWidth - margin) {
            y += rowHeight + gap;
            x = margin;
            rowHeight = 0;
        }
        placed.push_back({&widgetCase, {x, y}});
        x += cellWidth + gap;
        rowHeight = std::max(rowHeight, widgetCase.height + captionHeight + 6);
    }

    juce::Image sheet(juce::Image::RGB, sheetWidth, y + rowHeight + margin, true);
    juce::Graphics g(sheet);
    g.fillAll(sheetColour);
    for (const auto& [family, top] : titles) {
        g.setColour(titleColour);
        g.setFont(voskUI::getFontByName("Fira Sans Medium").withHeight(22.0f));
        g.drawText(family, margin, top, sheetWidth - 2 * margin, 26, juce::Justification::centredLeft);
        g.setColour(ruleColour);
        g.drawHorizontalLine(top + 30, static_cast<float>(margin), static_cast<float>(sheetWidth - margin));
    }
    g.setFont(voskUI::getFontByName("Unit Pro Regular").withHeight(12.0f));
    for (const auto& [widgetCase, origin] : placed) {
        g.drawImageAt(renderCase(*widgetCase), origin.x, origin.y);
        g.setColour(captionColour);
        // The family's title stands above; the caption names the state.
        g.drawText(widgetCase->name.substr(widgetCase->family.size() + 1), origin.x, origin.y + widgetCase->height + 4,
                   std::max(widgetCase->width, minimumCellWidth), captionHeight, juce::Justification::centredLeft);
    }
    return sheet;
}

} // namespace voskar::gallery
