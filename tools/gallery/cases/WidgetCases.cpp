/*
 * Joins the family lists into one, builds the names of toggle states and draws single cases into
 * images.
 */
#include "tools/gallery/cases/WidgetCases.h"

namespace voskar::gallery {

std::string toggleStateName(bool on, const PointerPreview& pointer)
{
    return std::string(on ? "on-" : "off-") + pointer.name;
}

WidgetCases allWidgetCases()
{
    WidgetCases all;
    // The elements of a braced list are const, so the cases are copied into the result.
    for (auto&& family :
         {ternaryButtonCases(), textToggleCases(), buttonCases(), ternaryLightCases(), meterCases(), dummyHeadCases(),
          multilineTextCases(), menuCases(), valueFieldCases(), textFieldCases(), pictureCases(), trianglePadCases(),
          knobCases(), layoutBlockCases()})
        all.insert(all.end(), family.begin(), family.end());
    return all;
}

juce::Image renderCase(const WidgetCase& widgetCase)
{
    const auto widget = widgetCase.make();
    // At scale 1 the image measures exactly the case's width by height, which the gallery's check
    // relies on.
    return widget->createComponentSnapshot({widgetCase.width, widgetCase.height}, true, 1.0f);
}

} // namespace voskar::gallery
