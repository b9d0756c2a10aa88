#pragma once

#include <array>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// A status lamp: a face in the colour of state 0, 1 or 2 inside a black rim.
class TernaryLight final : public Widget<juce::Component>, public juce::SettableTooltipClient {
public:
    explicit TernaryLight(const TernaryLightParameterSet& set);

    // 0, 1 or 2; other values change nothing.
    void setState(int newState);
    int getState() const noexcept { return state; }

    // Shown at the next repaint.
    void setStateColors(const std::array<juce::Colour, 3>& colours);
    // The rim's width in pixels, truncated to whole pixels.
    void setBorderThickness(float thickness);
    void setInnerCornerSize(float size);
    void setOuterCornerSize(float size);

    void paint(juce::Graphics& g) override;

private:
    int state = 0;
    std::array<juce::Colour, 3> stateColors;
    float borderThickness;
    float innerCornerSize;
    float outerCornerSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TernaryLight)
};

} // namespace voskar::voskUI
