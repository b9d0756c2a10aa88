#pragma once

#include <cstdint>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// A section background: a rounded rectangle filled with a two-colour gradient, linear (type 0,
// running from near the top middle down to the right) or radial (type 1, from the centre). Other
// types draw as type 0.
class Panel final : public Widget<juce::Component>, public juce::SettableTooltipClient {
public:
    explicit Panel(const PanelParameterSet& set);

    void paint(juce::Graphics& g) override;

    // Each shown at once.
    void setColors(juce::Colour first, juce::Colour second);
    void setGradientType(std::uint32_t type);
    void setCornerSize(float size);

    // The gradient the panel is filled with at its current size.
    juce::ColourGradient getGradient() const;

private:
    juce::Colour color1;
    juce::Colour color2;
    std::uint32_t gradientType;
    float cornerSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Panel)
};

} // namespace voskar::voskUI
