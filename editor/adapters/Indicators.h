#pragma once

#include "plugin/ControlInterfaces.h"
#include "uilib/widgets/Meter.h"
#include "uilib/widgets/TernaryLight.h"

// Adapters of widgets that only show a value; they report nothing.
namespace voskar::halvix {

// Clears the meter's secondary bar when it is built; the core feeds value and peak only.
class Meter final : public core::IMeter {
public:
    explicit Meter(voskUI::Meter& meter);

    float getValue() const override;
    void setValue(float value) override;
    float getPeakValue() const override;
    void setPeakValue(float peak) override;
    void setValueAndPeak(float value, float peak) override;
    void setPeakHighlighted(bool highlighted) override;

private:
    voskUI::Meter& meter;
};

class TernaryLight final : public core::ITernaryLight {
public:
    explicit TernaryLight(voskUI::TernaryLight& light) : light(light) {}

    void setState(int state) override;
    // The light's JUCE help text, which screen readers read.
    void setHelpText(const std::string& text) override;

private:
    voskUI::TernaryLight& light;
};

} // namespace voskar::halvix
