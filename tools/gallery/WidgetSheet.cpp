/*
 * Turns widget cases into a captioned sheet: a change of family opens a title, so a family's cases
 * must stand together, and a case's name must begin with its family and one separator character,
 * which the caption drops.
 */
#include "tools/gallery/WidgetSheet.h"

#include "tools/gallery/Sheet.h"

namespace voskar::gallery {

juce::Image drawWidgetSheet(const WidgetCases& cases)
{
    Sheet sheet(1200);
    std::string family;
    for (const auto& widgetCase : cases) {
        if (widgetCase.family != family) {
            family = widgetCase.family;
            sheet.title(family);
        }
        // The family's title stands above; the caption names the state.
        sheet.add({widgetCase.name.substr(family.size() + 1), widgetCase.width, widgetCase.height,
                   [image = renderCase(widgetCase)](juce::Graphics& g, juce::Rectangle<int> box) {
                       g.drawImageAt(image, box.getX(), box.getY());
                   }});
    }
    return sheet.render();
}

} // namespace voskar::gallery
