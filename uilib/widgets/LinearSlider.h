#pragma once

#include <cstdint>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Slider.h"

namespace voskar::voskUI {

// The linear slider's look: a one-pixel track, a gradient fill from the origin to the value and a
// round thumb, with an optional 34-pixel value field at the right. The thumb radius is kept
// within half the component's width, so the slider area never has a negative width.
class LinearSliderLookAndFeel final : public SliderLookAndFeel {
public:
    static constexpr int valueFieldWidth = 34;

    LinearSliderLookAndFeel(float fontBodyHeight, float fillbarThickness, std::size_t decimalCount, juce::Colour thumbColor,
                            juce::Colour backgroundColor, bool showValueField, std::uint64_t thumbRadius, float origin);

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;

    void setThumbColor(juce::Colour colour) noexcept { thumbColor = colour; }
    void setBackgroundColor(juce::Colour colour) noexcept { backgroundColor = colour; }
    void setShowValueField(bool show) noexcept { showValueField = show; }
    void setThumbRadius(std::uint64_t radius) noexcept { thumbRadius = radius; }
    // Fraction of the track, clamped to 0..1.
    void setOrigin(float fraction) noexcept;

    bool getShowValueField() const noexcept { return showValueField; }
    // The thumb radius used for a slider of this width.
    int getThumbRadius(int width) const noexcept;

private:
    juce::Colour thumbColor;
    juce::Colour backgroundColor;
    bool showValueField;
    std::uint64_t thumbRadius;
    float origin = 0.0f;
};

// A horizontal slider. Presses on the track and the thumb drag it, presses elsewhere (on the value
// field) do nothing; a double-click on the value field opens its editor, elsewhere it returns the
// value to 0.
class LinearSlider final : public Slider<LinearSliderLookAndFeel> {
public:
    explicit LinearSlider(const LinearSliderParameterSet& set);

    void mouseDoubleClick(const juce::MouseEvent& event) override;
    // Fixed-point with the look's decimals, no unit.
    juce::String getTextFromValue(double value) override;

    void setTextColor(const juce::Colour& colour) override;
    // juce::Slider makes a new value label on every look change; it follows showValueField too.
    void lookAndFeelChanged() override;

    // Each shown at once; the value field and the radius lay the slider out again.
    void setThumbColor(juce::Colour colour);
    void setBackgroundColor(juce::Colour colour);
    void setShowValueField(bool show);
    void setThumbRadius(std::uint64_t radius);
    void setOrigin(float percent);

protected:
    void enabledMouseDown(const juce::MouseEvent& event) override;

private:
    void showValueFieldLabel();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LinearSlider)
};

} // namespace voskar::voskUI
