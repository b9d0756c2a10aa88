#pragma once

#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// Static text on a transparent background whose colour follows the pointer: the text colour, the
// hover colour while the pointer is over it and the click colour while it is pressed. A disabled
// label keeps its text colour.
class Label final : public Widget<juce::Label> {
public:
    explicit Label(const LabelParameterSet& set);

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    // UTF-8; sends no change notification.
    void setText(const std::string& text);
    // Shown at once.
    void setTextColor(juce::Colour colour);
    // Shown from the next pointer change.
    void setHoverStateTextColor(juce::Colour colour) noexcept { hoverStateTextColor = colour; }
    void setClickStateTextColor(juce::Colour colour) noexcept { clickStateTextColor = colour; }
    // The current font at a new height.
    void setFontBodyHeight(float height);
    // The font at the current height.
    void setFont(const juce::Font& font);
    void setTextAlignment(const Justification& alignment);

protected:
    void enabledMouseDown(const juce::MouseEvent& event) override;
    void enablementChanged() override;

private:
    void showTextColour(juce::Colour colour);

    juce::Colour textColor;
    juce::Colour hoverStateTextColor;
    juce::Colour clickStateTextColor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Label)
};

} // namespace voskar::voskUI
