#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Slider.h"

namespace voskar::voskUI {

// The knob's look: a background disc, a segmented track and value arc in a two-colour gradient,
// a ring of inward dividers, and a needle or a rotating knob cap. The value text box is the
// centred 70 % x 30 % of the component. Fractions are stored clamped to 0..1, counts at least 1.
class KnobLookAndFeel final : public SliderLookAndFeel {
public:
    // Space left on each side of every inner boundary between two arc segments, in radians.
    static constexpr float segmentGap = 0.015f;
    static constexpr juce::uint32 needleColour = 0xffd6d6d6;
    static constexpr float disabledAlpha = 0.3f;

    KnobLookAndFeel(float fontBodyHeight, float fillbarThickness, juce::Colour backgroundColor, std::size_t decimalCount,
                    bool showDrawableKnob);

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float startAngle,
                          float endAngle, juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;

    void setFillbarBackgroundColor(juce::Colour colour) noexcept { fillbarBackgroundColor = colour; }
    void setBackgroundColor(juce::Colour colour) noexcept { backgroundColor = colour; }
    void setBorderColor(juce::Colour colour) noexcept { borderColor = colour; }
    void setInwardSegmentDividerColor(juce::Colour colour) noexcept { inwardSegmentDividerColor = colour; }
    // 0 counts as 1.
    void setSegmentCount(std::uint64_t count) noexcept;
    void setInwardSegmentCount(std::uint64_t count) noexcept;
    // Fractions of half the smaller side.
    void setNeedleThickness(float fraction) noexcept;
    void setNeedleLength(float fraction) noexcept;
    // Pixels; no border at 0.
    void setBorderThickness(float pixels) noexcept { borderThickness = pixels; }
    // Fractions of the fill bar's inner radius.
    void setInwardSegmentDividerThickness(float fraction) noexcept;
    void setInwardSegmentDividerLength(float fraction) noexcept;
    // Fraction of the range where the value arc starts.
    void setOrigin(float fraction) noexcept;
    void setShowDrawableKnob(bool show) noexcept { showDrawableKnob = show; }

    std::uint64_t getSegmentCount() const noexcept { return segmentCount; }
    std::uint64_t getInwardSegmentCount() const noexcept { return inwardSegmentCount; }
    float getOrigin() const noexcept { return origin; }

    // The arc of radius `radius` around `centre` over [startAngle, endAngle], cut into `count`
    // segments with gaps between them, keeping only what lies between `from` and `to` (in either
    // order). Segments that are empty or outside the span add nothing; the work is bounded
    // whatever the count.
    static juce::Path segmentedArc(juce::Point<float> centre, float radius, float startAngle, float endAngle,
                                   std::uint64_t count, float from, float to);

private:
    void drawInwardDividers(juce::Graphics& g, juce::Point<float> centre, float innerRadius, float startAngle,
                            float endAngle) const;

    juce::Colour fillbarBackgroundColor;
    juce::Colour backgroundColor;
    juce::Colour borderColor;
    juce::Colour inwardSegmentDividerColor;
    std::uint64_t segmentCount = 1;
    std::uint64_t inwardSegmentCount = 1;
    float needleThickness = 0.0f;
    float needleLength = 0.0f;
    float borderThickness = 0.0f;
    float inwardSegmentDividerThickness = 0.0f;
    float inwardSegmentDividerLength = 0.0f;
    float origin = 0.0f;
    // Null when the embedded drawing did not parse; the knob then shows no cap.
    std::unique_ptr<juce::Drawable> knobDrawable;
    bool showDrawableKnob;
};

// The library's rotary control: drag up, down, left or right to turn it; a double-click on the
// value text opens the value editor, elsewhere it returns the value to 0.
class Knob final : public Slider<KnobLookAndFeel> {
public:
    explicit Knob(const KnobParameterSet& set);

    // formatKilo with the digit count when kilo units are on, else fixed-point with the decimal
    // count; then the unit. A value that rounds to zero shows no minus sign.
    juce::String getTextFromValue(double value) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    void setTextColor(const juce::Colour& colour) override;

    // Each shown at once. Percent values become fractions clamped to 0..1.
    void setBackgroundColor(juce::Colour colour);
    void setBorderColor(juce::Colour colour);
    void setBorderThickness(float pixels);
    void setFillbarBackgroundColor(juce::Colour colour);
    void setInwardSegmentCount(std::uint64_t count);
    void setInwardSegmentDividerColor(juce::Colour colour);
    void setInwardSegmentDividerLength(float percent);
    void setInwardSegmentDividerThickness(float percent);
    void setNumberOfDigits(std::uint64_t count);
    void setOrigin(float percent);
    // Degrees from twelve o'clock, each clamped to -180..180, in either order.
    void setStartAndEndAngle(float startDegrees, float endDegrees);
    void setSegmentCount(std::uint64_t count);
    void setShowDrawableKnob(bool show);
    void setShowKiloUnits(bool show);
    void setNeedleLength(float percent);
    void setNeedleThickness(float percent);
    // UTF-8.
    void setUnit(const std::string& newUnit);

private:
    std::string unit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Knob)
};

// A plain rotary slider over 0..1 in fixed colours: a disc, a track arc, a value arc from the
// position of 0 and a round thumb; no value text.
class RotarySliderLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    static constexpr juce::uint32 disabledFillColour = 0xff0a8a86;

    RotarySliderLookAndFeel();

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float startAngle,
                          float endAngle, juce::Slider& slider) override;
};

class RotarySlider final : public Widget<juce::Slider> {
public:
    explicit RotarySlider(const juce::String& name);
    ~RotarySlider() override;

private:
    RotarySliderLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RotarySlider)
};

} // namespace voskar::voskUI
