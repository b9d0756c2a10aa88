#pragma once

#include <array>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/meters/MeterDrawer.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// A level bar for a value in 0..1, a faint bar behind it for a secondary value, and a thin
// indicator at a peak value that can switch to a highlight colour. Values are shown as given:
// smoothing and peak hold belong to whoever feeds the meter.
class Meter final : public Widget<juce::Component>, public juce::SettableTooltipClient {
public:
    explicit Meter(const MeterParameterSet& set);

    float getValue() const noexcept { return value; }
    float getSecondaryValue() const noexcept { return secondaryValue; }
    float getPeakValue() const noexcept { return peakValue; }
    // Values are clamped to 0..1; a peak only from above, so a peak at or below 0 draws no
    // indicator. NaN counts as 0.
    void setValue(float v);
    void setSecondaryValue(float v);
    void setPeakValue(float v);
    // Both at once with one repaint.
    void setValueAndPeak(float v, float peak);
    // The highlight colour, or the indicator colour the meter was built with.
    void setPeakHighlighted(bool highlighted);

    // Changes the indicator colour in use only: removing the highlight restores the colour the
    // meter was built with.
    void setIndicatorColor(juce::Colour colour);
    void setIndicatorThickness(float thickness);
    void setColors(juce::Colour colour1, juce::Colour colour2);
    // 0 vertical, any other value horizontal.
    void setOrientation(int orientation);
    // A factor (0..1) of half the bar's thickness.
    void setCornerRadius(float radius);

    // The area the bar is drawn in: the bounds less 5 pixels on each side, around the same centre.
    juce::Rectangle<float> getBarArea() const noexcept { return barArea; }
    bool isHorizontal() const noexcept { return drawer == &horizontalDrawer; }
    juce::Colour getIndicatorColorInUse() const noexcept { return indicatorColorInUse; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    float clampToRange(float v) const noexcept;
    float peakOf(float v) const noexcept;
    float proportionOf(float v) const noexcept;

    const float minimum = 0.0f;
    const float maximum = 1.0f;
    float value = 0.0f;
    float secondaryValue = 0.0f;
    float peakValue = 0.0f;
    juce::Colour indicatorColorInUse;
    const juce::Colour indicatorColor;
    const juce::Colour highlightColor{palette::signalRed};
    float indicatorThickness;
    std::array<juce::Colour, 2> colors;
    float cornerRadius;
    juce::Rectangle<float> barArea;
    VerticalMeterDrawer verticalDrawer;
    HorizontalMeterDrawer horizontalDrawer;
    const IMeterDrawer* drawer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Meter)
};

} // namespace voskar::voskUI
