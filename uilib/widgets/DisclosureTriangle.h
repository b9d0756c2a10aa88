#pragma once

#include <array>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// Draws a small triangle that points up while on and down while off, lighter under the pointer
// and darker while pressed. A disabled button looks like an enabled one.
class DisclosureTriangleLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    DisclosureTriangleLookAndFeel();

    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool hovered, bool pressed) override;

private:
    // On normal, hover, pressed, then off normal, hover, pressed; an entry that does not parse
    // is empty and draws nothing.
    std::array<std::unique_ptr<juce::Drawable>, 6> drawables;
};

class DisclosureTriangleToggleButton final : public Widget<juce::ToggleButton> {
public:
    DisclosureTriangleToggleButton();
    ~DisclosureTriangleToggleButton() override;

private:
    DisclosureTriangleLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DisclosureTriangleToggleButton)
};

} // namespace voskar::voskUI
