#pragma once

#include <cstddef>

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::voskUI {

// The value text box of the library's sliders. It lives inside its slider and takes no mouse
// clicks, so pressing and dragging on the number drags the slider. It opens for typing only when
// the slider calls showTextBox; the editor then holds the bare number (no unit, no "k") and takes
// only "-.0123456789".
class DraggableLabel final : public juce::Label {
public:
    // The slider outlives the label (it owns it). The font is the library's "Heebo Regular".
    DraggableLabel(float fontHeight, std::size_t decimalCount, juce::Slider* slider);
    ~DraggableLabel() override;

    // Decimals of the edit text while kilo units are off.
    void setDecimalCount(std::size_t count) noexcept { decimalCount = count; }
    // Digits in all of the edit text while kilo units are on.
    void setNumberOfDigits(std::size_t count) noexcept { numberOfDigits = count; }
    void setShowKiloUnits(bool show) noexcept { showKiloUnits = show; }

    std::size_t getDecimalCount() const noexcept { return decimalCount; }
    std::size_t getNumberOfDigits() const noexcept { return numberOfDigits; }
    bool getShowKiloUnits() const noexcept { return showKiloUnits; }

    // Selection and caret colours of the editor; the label hands them over when it opens.
    void setHighlightColor(juce::Colour colour);
    void setCaretColor(juce::Colour colour);

    // The text the editor opens with: the slider's value as a bare number.
    juce::String getEditText() const;

private:
    void prepareEditor();

    std::size_t decimalCount;
    std::size_t numberOfDigits = 3;
    bool showKiloUnits = false;
    juce::Slider* slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DraggableLabel)
};

} // namespace voskar::voskUI
