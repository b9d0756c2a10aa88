/*
 * Builds meter cases from a table of looks, where orientation also decides the box, and the
 * factory applies levels, peak highlight and enabled state after sizing the meter.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/Meter.h"

namespace voskar::gallery {
namespace {

struct MeterLook {
    const char* name;
    int orientation;
    float value, secondary, peak;
    bool highlighted, enabled;
};

WidgetCase meterCase(const MeterLook& look)
{
    // Orientation 0 gives an upright box of 24 x 140; the table's other value, 1, gives 180 x 24.
    const auto width = look.orientation == 0 ? 24 : 180;
    const auto height = look.orientation == 0 ? 140 : 24;
    // Capturing by value copies the whole look, because the table it refers to is local to
    // meterCases() and gone when the factory runs.
    return {"Meter", std::string("Meter-") + look.name, width, height, [=]() -> std::unique_ptr<juce::Component> {
                voskUI::MeterParameterSet set;
                set.orientation = look.orientation;
                auto meter = std::make_unique<voskUI::Meter>(set);
                meter->setSize(width, height);
                meter->setSecondaryValue(look.secondary);
                meter->setValueAndPeak(look.value, look.peak);
                meter->setPeakHighlighted(look.highlighted);
                meter->setEnabled(look.enabled);
                return meter;
            }};
}

} // namespace

WidgetCases meterCases()
{
    const MeterLook looks[] = {
        {"vertical-quiet", 0, 0.08f, 0.14f, 0.18f, false, true}, {"vertical-level", 0, 0.5f, 0.72f, 0.64f, false, true},
        {"vertical-clipping", 0, 0.93f, 1.0f, 1.0f, true, true}, {"vertical-disabled", 0, 0.5f, 0.72f, 0.64f, false, false},
        {"horizontal-level", 1, 0.6f, 0.8f, 0.7f, false, true},  {"horizontal-clipping", 1, 0.95f, 1.0f, 1.0f, true, true},
    };
    WidgetCases cases;
    for (const auto& look : looks)
        cases.push_back(meterCase(look));
    return cases;
}

} // namespace voskar::gallery
