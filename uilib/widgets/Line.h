#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// A solid or dashed divider. Straight lines run along the top edge when the component is at least
// as wide as high, else along the left edge, with the stroke centred on that edge; diagonals run
// corner to corner. A line is solid when the dash or the gap is not positive, or when a dash and
// a gap together are under half a pixel.
class Line final : public Widget<juce::Component>, public juce::SettableTooltipClient {
public:
    using Direction = LineParameterSet::Direction;

    explicit Line(const LineParameterSet& set);

    void paint(juce::Graphics& g) override;

    // Each shown at once.
    void setThickness(float pixels);
    void setDashLength(float pixels);
    void setGapLength(float pixels);
    void setColor(juce::Colour colour);
    // Directions other than the three draw nothing.
    void setDirection(Direction newDirection);

private:
    bool isSolid() const noexcept;
    void drawStraight(juce::Graphics& g, float length, bool horizontal, float strokeWidth) const;
    void drawDiagonal(juce::Graphics& g, juce::Line<float> diagonal, float strokeWidth) const;

    float thickness;
    float dashLength;
    float gapLength;
    juce::Colour color;
    Direction direction;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Line)
};

// A one-pixel white rule along the top edge.
class SeparatorComponent final : public Widget<juce::Component>, public juce::SettableTooltipClient {
public:
    SeparatorComponent() = default;

    void paint(juce::Graphics& g) override;

private:
    float thickness = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SeparatorComponent)
};

} // namespace voskar::voskUI
