#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::voskUI {

// The look of the editor's tooltips: white "Unit Pro Light" 13 px text, centred in balanced lines,
// on a black rounded box with a grey outline. The box opens on the side of the mouse that faces
// the middle of the parent area, so it never covers what the mouse points at.
class TooltipLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    juce::Rectangle<int> getTooltipBounds(const juce::String& tipText, juce::Point<int> screenPos,
                                          juce::Rectangle<int> parentArea) override;
    void drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) override;
};

} // namespace voskar::voskUI
