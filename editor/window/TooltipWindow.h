#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/Values.h"
#include "uilib/widgets/TooltipLookAndFeel.h"

namespace voskar::halvix {

// JUCE's tooltip window in the library's tooltip look, silent while the preference
// "tooltipsEnabled" is false. The preference is read at every lookup, so switching it takes
// effect at once.
class TooltipWindow final : public juce::TooltipWindow {
public:
    // JUCE adds the window to the parent as a hidden child; tips appear after 700 ms.
    TooltipWindow(juce::Component* parent, core::IBoolValue& tooltipsEnabled);
    ~TooltipWindow() override;
    TooltipWindow(const TooltipWindow&) = delete;
    TooltipWindow& operator=(const TooltipWindow&) = delete;

    juce::String getTipFor(juce::Component& component) override;

private:
    core::IBoolValue& tooltipsEnabled;
    voskUI::TooltipLookAndFeel lookAndFeel;
};

} // namespace voskar::halvix
