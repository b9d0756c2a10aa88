/*
 * Hands values from the core to the meter and light widgets, keeping no copy, so the getters
 * return what the widget itself holds.
 */
#include "editor/adapters/Indicators.h"

#include "uilib/layout/ComponentDescription.h"

namespace voskar::halvix {

Meter::Meter(voskUI::Meter& meter) : meter(meter)
{
    // No method of this adapter touches the secondary value again, so zero stays until other code
    // sets it on the widget.
    meter.setSecondaryValue(0.0f);
}

float Meter::getValue() const
{
    return meter.getValue();
}

void Meter::setValue(float value)
{
    meter.setValue(value);
}

float Meter::getPeakValue() const
{
    return meter.getPeakValue();
}

void Meter::setPeakValue(float peak)
{
    meter.setPeakValue(peak);
}

void Meter::setValueAndPeak(float value, float peak)
{
    meter.setValueAndPeak(value, peak);
}

void Meter::setPeakHighlighted(bool highlighted)
{
    meter.setPeakHighlighted(highlighted);
}

void TernaryLight::setState(int state)
{
    light.setState(state);
}

void TernaryLight::setHelpText(const std::string& text)
{
    light.setHelpText(voskUI::fromUtf8(text));
}

} // namespace voskar::halvix
