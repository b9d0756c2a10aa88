/*
 * Keeps three levels and draws them through one of two drawers, vertical or horizontal. Incoming
 * levels are limited when they are set, so painting only converts the stored numbers to
 * proportions of the bar. The bar's rectangle is worked out in resized() and reused by each paint,
 * and the setters end in a repaint, directly or through resized().
 */
#include "uilib/widgets/Meter.h"

#include <algorithm>
#include <cmath>

namespace voskar::voskUI {
namespace {

constexpr float secondaryBarAlpha = 0.3f;
constexpr float barMarginPixels = 5.0f;

} // namespace

Meter::Meter(const MeterParameterSet& set)
    : indicatorColorInUse(set.indicatorColor), indicatorColor(set.indicatorColor),
      indicatorThickness(set.indicatorThickness), colors{set.color1, set.color2}, cornerRadius(set.cornerRadius),
      drawer(set.orientation == 0 ? static_cast<const IMeterDrawer*>(&verticalDrawer) : &horizontalDrawer)
{
    // Gives barArea a value before the first layout; with no size yet, both sides come out as 0.
    resized();
}

float Meter::clampToRange(float v) const noexcept
{
    // NaN would pass a clamp and then stick: whoever smooths the levels reads the value back.
    return std::isnan(v) ? minimum : std::clamp(v, minimum, maximum);
}

// A peak below the minimum is kept as it is: -0.2 stays -0.2, and paint() then skips the
// indicator. NaN needs its own test because the comparison with maximum is false for it and would
// let it through.
float Meter::peakOf(float v) const noexcept
{
    if (std::isnan(v))
        return minimum;
    return v > maximum ? maximum : v;
}

float Meter::proportionOf(float v) const noexcept
{
    return (v - minimum) / (maximum - minimum);
}

void Meter::setValue(float v)
{
    value = clampToRange(v);
    repaint();
}

void Meter::setSecondaryValue(float v)
{
    secondaryValue = clampToRange(v);
    repaint();
}

void Meter::setPeakValue(float v)
{
    peakValue = peakOf(v);
    repaint();
}

void Meter::setValueAndPeak(float v, float peak)
{
    value = clampToRange(v);
    peakValue = peakOf(peak);
    repaint();
}

void Meter::setPeakHighlighted(bool highlighted)
{
    // The highlight replaces only the colour in use, so indicatorColor stays available for
    // switching back.
    indicatorColorInUse = highlighted ? highlightColor : indicatorColor;
    repaint();
}

void Meter::setIndicatorColor(juce::Colour colour)
{
    indicatorColorInUse = colour;
    repaint();
}

void Meter::setIndicatorThickness(float thickness)
{
    indicatorThickness = thickness;
    repaint();
}

void Meter::setColors(juce::Colour colour1, juce::Colour colour2)
{
    colors = {colour1, colour2};
    repaint();
}

void Meter::setOrientation(int orientation)
{
    drawer = orientation != 0 ? static_cast<const IMeterDrawer*>(&horizontalDrawer) : &verticalDrawer;
    resized();
}

void Meter::setCornerRadius(float radius)
{
    cornerRadius = radius;
    repaint();
}

void Meter::resized()
{
    const auto bounds = getLocalBounds().toFloat();
    // A side shorter than both margins gives 0 instead of a negative length: 8 - 10 becomes 0.
    barArea = bounds.withSizeKeepingCentre(std::max(bounds.getWidth() - 2.0f * barMarginPixels, 0.0f),
                                           std::max(bounds.getHeight() - 2.0f * barMarginPixels, 0.0f));
    repaint();
}

void Meter::paint(juce::Graphics& g)
{
    drawer->drawBackground(g, barArea);
    // A disabled meter shows its background alone, though its levels are kept.
    if (!isEnabled())
        return;
    // The secondary bar first, so the main bar covers it where both overlap.
    drawer->drawBar(g, barArea, proportionOf(secondaryValue), secondaryBarAlpha, colors, cornerRadius);
    drawer->drawBar(g, barArea, proportionOf(value), 1.0f, colors, cornerRadius);
    if (peakValue > minimum)
        drawer->drawIndicator(g, barArea, proportionOf(peakValue), indicatorColorInUse, indicatorThickness);
}

} // namespace voskar::voskUI
