#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// A selection list drawn as a square tick box followed by the selected text on a dark band; its
// popup marks the selected item with the same tick and prefers to open upwards. Items, selection
// and listeners are juce::ComboBox's.
class ComboBox final : public Widget<juce::ComboBox> {
public:
    ComboBox(const juce::String& name, juce::Font font);
    ~ComboBox() override;

    // The box's look, for drawing its popup without a window.
    juce::LookAndFeel_V4& getBoxLookAndFeel() noexcept;

private:
    std::unique_ptr<juce::LookAndFeel_V4> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ComboBox)
};

} // namespace voskar::voskUI
