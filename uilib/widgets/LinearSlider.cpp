/*
 * Lays out and paints a horizontal slider over 0 to 100 with a thin track, a gradient fill, a
 * round thumb and an optional value field on the right. The look-and-feel holds the visual
 * settings and computes the layout; the slider forwards changes to it and then repaints. Settings
 * that alter the geometry also need a layout pass through resized() before the repaint.
 */
#include "uilib/widgets/LinearSlider.h"

#include <algorithm>

#include "uilib/widgets/NumberFormat.h"

namespace voskar::voskUI {

LinearSliderLookAndFeel::LinearSliderLookAndFeel(float fontBodyHeight, float fillbarThickness, std::size_t decimalCount,
                                                 juce::Colour thumb, juce::Colour background, bool showField,
                                                 std::uint64_t radius, float originFraction)
    : SliderLookAndFeel(fontBodyHeight, fillbarThickness, decimalCount), thumbColor(thumb), backgroundColor(background),
      showValueField(showField), thumbRadius(radius)
{
    setOrigin(originFraction);
}

void LinearSliderLookAndFeel::setOrigin(float fraction) noexcept
{
    origin = std::clamp(fraction, 0.0f, 1.0f);
}

int LinearSliderLookAndFeel::getThumbRadius(int width) const noexcept
{
    // The radius is capped at half the width while still 64-bit, so a huge setting cannot overflow
    // the int. A radius of 20 at width 30 gives 15, and a negative width gives 0.
    return static_cast<int>(std::min<std::uint64_t>(thumbRadius, static_cast<std::uint64_t>(std::max(width, 0) / 2)));
}

juce::Slider::SliderLayout LinearSliderLookAndFeel::getSliderLayout(juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds();
    const auto width = bounds.getWidth();
    const auto radius = getThumbRadius(width);
    const auto field = showValueField ? std::clamp(width, 0, valueFieldWidth) : 0;
    juce::Slider::SliderLayout layout;
    // The track is inset by one radius at each end so that the thumb stays inside at both
    // extremes. Without a field, width 200 and radius 10 give a track from 10 to 190.
    layout.sliderBounds = {bounds.getX() + radius, bounds.getY(), std::max(width - 2 * radius - field, 0), bounds.getHeight()};
    if (showValueField)
        layout.textBoxBounds = {bounds.getRight() - field, bounds.getY(), field, bounds.getHeight()};
    return layout;
}

void LinearSliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                               float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto left = static_cast<float>(x);
    const auto w = static_cast<float>(width);
    const auto centreX = static_cast<float>(x + width / 2);
    const auto centreY = static_cast<float>(y + height / 2);

    g.setColour(backgroundColor);
    g.fillRoundedRectangle(centreX - w / 2.0f, centreY - 0.5f, w, 1.0f, 1.0f);

    const auto originX = left + w * origin;
    // The fill joins the origin and the thumb in either order. With the track from 10 to 190 and
    // origin 0.5, originX is 100, so a thumb at 55 fills 55 to 100.
    const auto start = std::min(originX, sliderPos);
    const auto end = std::max(originX, sliderPos);
    // The gradient spans the whole track, not the filled part, so the colour at a given spot stays
    // the same as the value moves.
    g.setGradientFill(juce::ColourGradient(color1, left, centreY, color2, left + w, centreY, false));
    g.fillRoundedRectangle(start, centreY - fillbarThickness / 2.0f, end - start, fillbarThickness, fillbarThickness / 2.0f);

    // Uses the component's full width, as getSliderLayout does; the width passed in is already
    // inset and could cap the radius lower.
    const auto diameter = 2.0f * static_cast<float>(getThumbRadius(slider.getWidth()));
    g.setColour(thumbColor);
    g.fillEllipse(sliderPos - diameter / 2.0f, centreY - diameter / 2.0f, diameter, diameter);
}

LinearSlider::LinearSlider(const LinearSliderParameterSet& set)
    : Slider(std::make_unique<LinearSliderLookAndFeel>(set.fontBodyHeight, set.fillbarThickness, set.decimalCount, set.thumbColor,
                                                       set.backgroundColor, set.showValueField, set.thumbRadius,
                                                       set.origin / 100.0f))
{
    setLookAndFeel(lookAndFeel.get());
    setRange(0.0, 100.0, 0.0);
    // The modifier makes a single alt-click return the value to 0 too.
    setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);
    lookAndFeel->setColors(set.color1, set.color2);
    lookAndFeel->setHighlightColor(set.highlightColor);
    lookAndFeel->setCaretColor(set.caretColor);
}

void LinearSlider::enabledMouseDown(const juce::MouseEvent& event)
{
    const auto area = lookAndFeel->getSliderLayout(*this).sliderBounds;
    const auto widening = lookAndFeel->getSliderThumbRadius(*this) / 2;
    // Presses beyond the widened track are dropped here and start no drag. A track from 10 to 190
    // with a reported thumb radius of 10 accepts presses from 5 up to 195.
    if (area.withLeft(area.getX() - widening).withRight(area.getRight() + widening).contains(event.getPosition()))
        Slider::enabledMouseDown(event);
}

void LinearSlider::mouseDoubleClick(const juce::MouseEvent& event)
{
    openEditorOrReturnOnDoubleClick(event);
}

juce::String LinearSlider::getTextFromValue(double value)
{
    // Capped before the narrowing to int, so a very large count cannot wrap.
    const auto decimals = std::min<std::size_t>(lookAndFeel->getDecimalCount(), maxFormatDecimals);
    return juce::String(formatFixed(value, static_cast<int>(decimals)));
}

void LinearSlider::setTextColor(const juce::Colour& colour)
{
    lookAndFeel->setTextColor(colour);
}

void LinearSlider::lookAndFeelChanged()
{
    Slider::lookAndFeelChanged();
    // Must follow the base call, which can replace the value label and with it the visibility set
    // earlier.
    showValueFieldLabel();
}

void LinearSlider::showValueFieldLabel()
{
    if (auto* label = lookAndFeel->getTextBox()) {
        const auto show = lookAndFeel->getShowValueField();
        label->setVisible(show);
        label->setEnabled(show);
    }
}

void LinearSlider::setThumbColor(juce::Colour colour)
{
    lookAndFeel->setThumbColor(colour);
    repaint();
}

void LinearSlider::setBackgroundColor(juce::Colour colour)
{
    lookAndFeel->setBackgroundColor(colour);
    repaint();
}

void LinearSlider::setShowValueField(bool show)
{
    lookAndFeel->setShowValueField(show);
    showValueFieldLabel();
    // The size has not changed, so the layout is rerun by hand; it reads the flag stored above.
    resized();
    repaint();
}

void LinearSlider::setThumbRadius(std::uint64_t radius)
{
    lookAndFeel->setThumbRadius(radius);
    resized();
    repaint();
}

void LinearSlider::setOrigin(float percent)
{
    // Percent becomes a fraction that the look-and-feel clamps, so 150 acts as 100. Only the
    // fill's starting point moves, hence no layout pass.
    lookAndFeel->setOrigin(percent / 100.0f);
    repaint();
}

} // namespace voskar::voskUI
