#include "editor/window/TooltipWindow.h"

namespace voskar::halvix {

namespace {
constexpr int delayBeforeTipMs = 700;
}

TooltipWindow::TooltipWindow(juce::Component* parent, core::IBoolValue& tooltipsEnabled)
    : juce::TooltipWindow(parent, delayBeforeTipMs), tooltipsEnabled(tooltipsEnabled)
{
    setLookAndFeel(&lookAndFeel);
}

TooltipWindow::~TooltipWindow()
{
    // The look-and-feel member goes before the JUCE base, which may still draw or hide the tip.
    setLookAndFeel(nullptr);
}

juce::String TooltipWindow::getTipFor(juce::Component& component)
{
    if (!tooltipsEnabled.get())
        return {};
    return juce::TooltipWindow::getTipFor(component);
}

} // namespace voskar::halvix
