#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/widgets/DraggableLabel.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// The look-and-feel base of the library's sliders: the value text's height and decimals, the value
// bar's thickness and colours, and the slider's text box, a DraggableLabel.
//
// juce::Slider replaces its text box whenever its look changes (setLookAndFeel, setColour, a style
// or text-box change) and deletes it for NoTextBox. The label's settings therefore live here and
// are handed to every new label, and the current label is held by a SafePointer.
class SliderLookAndFeel : public juce::LookAndFeel_V4 {
public:
    SliderLookAndFeel(float fontBodyHeight, float fillbarThickness, std::size_t decimalCount);

    // Text colour of the current and of every later text box.
    virtual void setTextColor(const juce::Colour& colour);

    juce::Label* createSliderTextBox(juce::Slider& slider) override;

    // The current text box; null before the slider asks for one and after it deletes it.
    DraggableLabel* getTextBox() const noexcept { return textBox.getComponent(); }

    // Each setter also reaches the current text box.
    void setFontBodyHeight(float height);
    void setDecimalCount(std::size_t count);
    void setNumberOfDigits(std::size_t count);
    void setShowKiloUnits(bool show);
    void setHighlightColor(juce::Colour colour);
    void setCaretColor(juce::Colour colour);

    // Read by each slider in its own way (percent of the width for the knob, pixels for the linear
    // slider); shown at the slider's next repaint.
    void setFillbarThickness(float thickness) noexcept { fillbarThickness = thickness; }
    // The ends of the value bar's gradient.
    void setColors(juce::Colour first, juce::Colour second) noexcept
    {
        color1 = first;
        color2 = second;
    }

    float getFontBodyHeight() const noexcept { return fontBodyHeight; }
    float getFillbarThickness() const noexcept { return fillbarThickness; }
    std::size_t getDecimalCount() const noexcept { return decimalCount; }
    std::size_t getNumberOfDigits() const noexcept { return numberOfDigits; }
    bool getShowKiloUnits() const noexcept { return showKiloUnits; }
    std::pair<juce::Colour, juce::Colour> getColors() const noexcept { return {color1, color2}; }

protected:
    float fontBodyHeight;
    float fillbarThickness;
    std::size_t decimalCount;
    juce::Component::SafePointer<DraggableLabel> textBox;
    juce::Colour color1;
    juce::Colour color2;

private:
    std::size_t numberOfDigits = 3;
    bool showKiloUnits = false;
    std::optional<juce::Colour> textColor;
    std::optional<juce::Colour> highlightColor;
    std::optional<juce::Colour> caretColor;
};

// The base of the library's sliders over juce::Slider. It owns the widget's look-and-feel (made by
// the derived widget and kept for its lifetime), parses typed values and keeps a disabled slider
// from taking any:
// - a disabled slider opens no value editor;
// - disabling a slider whose editor is open closes the editor without committing it.
template <class LookAndFeel>
class Slider : public Widget<juce::Slider> {
public:
    explicit Slider(std::unique_ptr<LookAndFeel> look) : lookAndFeel(std::move(look)) {}

    // The derived widget installed the look-and-feel; it must not outlive it on the component.
    ~Slider() override { setLookAndFeel(nullptr); }

    // Each widget shows the colour in its own way.
    virtual void setTextColor(const juce::Colour& colour) = 0;

    // The text's leading number; text after it (a unit) is ignored. Text that does not start with
    // a number ("", "-", ".", "--5") keeps the current value rather than jumping to 0.
    double getValueFromText(const juce::String& text) override
    {
        auto number = text.trimStart();
        if (number.startsWithChar('-') || number.startsWithChar('+'))
            number = number.substring(1);
        if (number.startsWithChar('.'))
            number = number.substring(1);
        if (!juce::CharacterFunctions::isDigit(number[0]))
            return getValue();
        return text.getDoubleValue();
    }

    // Opens the value editor, only while the slider is enabled. The knob and the value field open
    // it on a double-click; JUCE's label opens it whatever the slider's state.
    void showTextBox()
    {
        if (isEnabled())
            juce::Slider::showTextBox();
    }

    void setDecimalCount(std::size_t count)
    {
        lookAndFeel->setDecimalCount(count);
        updateText();
    }

    LookAndFeel& getSliderLookAndFeel() const noexcept { return *lookAndFeel; }

protected:
    // The double-click of the sliders with a value text: on the text it opens the value editor,
    // elsewhere the value returns to the double-click value. Neither while disabled.
    void openEditorOrReturnOnDoubleClick(const juce::MouseEvent& event)
    {
        if (lookAndFeel->getSliderLayout(*this).textBoxBounds.toFloat().contains(event.position))
            showTextBox();
        else
            Widget<juce::Slider>::mouseDoubleClick(event);
    }

    void enablementChanged() override
    {
        if (!isEnabled())
            hideTextBox(true);
        Widget<juce::Slider>::enablementChanged();
    }

    std::unique_ptr<LookAndFeel> lookAndFeel;
};

} // namespace voskar::voskUI
