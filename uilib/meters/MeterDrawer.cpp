/*
 * Turns a meter's bounds and a proportion into rectangles and gradient end points. The two
 * orientations differ only in geometry and share the helpers that fill the guide line and the bar,
 * while the peak mark is a plain rectangle. Gradient points come from the whole bounds, not from
 * the filled part, so a given position keeps its colour as the level moves. As y grows downwards,
 * the empty end is y + h for a vertical meter and x for a horizontal one.
 */
#include "uilib/meters/MeterDrawer.h"

#include <algorithm>
#include <tuple>

#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {
namespace {

const juce::Colour guideColour{0xff4b4b4b};
constexpr float guideAlphaAtEmptyEnd = 0.1f;
constexpr float guideCornerSize = 1.0f;

void fillGuide(juce::Graphics& g, juce::Rectangle<float> line, juce::Point<float> emptyEnd, juce::Point<float> fullEnd)
{
    // A meter no longer than it is thick gets a guide of zero length and so draws none.
    if (line.isEmpty())
        return;
    g.setGradientFill(juce::ColourGradient(guideColour.withAlpha(guideAlphaAtEmptyEnd), emptyEnd, guideColour, fullEnd, false));
    g.fillRoundedRectangle(line, guideCornerSize);
}

enum class EmptyEnd { bottom, left };

// Fills a bar whose gradient runs over the whole meter, so a short bar shows only the start of
// the colour range; only the two corners at the empty end are rounded.
void fillBar(juce::Graphics& g, juce::Rectangle<float> bar, float radius, EmptyEnd end, juce::Point<float> emptyEnd,
             juce::Point<float> fullEnd, float alpha, std::span<const juce::Colour, 2> colours)
{
    if (bar.isEmpty())
        return;
    // The bottom left corner touches the empty end in both orientations; this flag decides whether
    // bottom right or top left is the second rounded one.
    const bool bottom = end == EmptyEnd::bottom;
    const auto corner = internal::cornerSize(radius, bar.getWidth(), bar.getHeight());
    juce::Path path;
    path.addRoundedRectangle(bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), corner, corner,
                             /* top left */ !bottom, /* top right */ false, /* bottom left */ true, /* bottom right */ bottom);
    g.setGradientFill(juce::ColourGradient(colours[0].withAlpha(alpha), emptyEnd, colours[1].withAlpha(alpha), fullEnd, false));
    g.fillPath(path);
}

} // namespace

void VerticalMeterDrawer::drawBackground(juce::Graphics& g, juce::Rectangle<float> bounds) const
{
    const auto [x, y, w, h] = std::tuple(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    // The line stops half a width short of each end: bounds of 10 by 100 at the origin give x 4.5,
    // y 5 and a height of 90.
    fillGuide(g, {x + w / 2.0f - 0.5f, y + w / 2.0f, 1.0f, std::max(h - w, 0.0f)}, {x, y + h}, {x, y});
}

void VerticalMeterDrawer::drawBar(juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, float alpha,
                                  std::span<const juce::Colour, 2> colours, float cornerRadius) const
{
    const auto [x, y, w, h] = std::tuple(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    // With h 100 and proportion 0.25, empty is 75 and the bar is 25 high. The min turns a negative
    // proportion into a bar of zero height, which fillBar skips.
    const auto empty = std::min((1.0f - proportion) * h, h);
    fillBar(g, {x, y + empty, w, h - empty}, w / 2.0f * cornerRadius, EmptyEnd::bottom, {x, y + h}, {x, y}, alpha, colours);
}

void VerticalMeterDrawer::drawIndicator(juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, juce::Colour colour,
                                        float thickness) const
{
    const auto [x, y, w, h] = std::tuple(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    g.setColour(colour);
    // With y 0, h 100, proportion 0.5 and thickness 2, the band runs from 49 to 51; at proportion
    // 0 half of it lies below the bounds.
    g.fillRect(juce::Rectangle<float>(x, y + h - h * proportion - thickness / 2.0f, w, thickness));
}

void HorizontalMeterDrawer::drawBackground(juce::Graphics& g, juce::Rectangle<float> bounds) const
{
    const auto [x, y, w, h] = std::tuple(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    fillGuide(g, {x + h / 2.0f, y + h / 2.0f - 0.5f, std::max(w - h, 0.0f), 1.0f}, {x, y}, {x + w, y});
}

void HorizontalMeterDrawer::drawBar(juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, float alpha,
                                    std::span<const juce::Colour, 2> colours, float cornerRadius) const
{
    const auto [x, y, w, h] = std::tuple(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    const auto empty = (1.0f - proportion) * w;
    // The bar stays anchored at x and only its width changes: w 200 at proportion 0.25 leaves 150
    // empty and fills 50.
    fillBar(g, {x, y, w - std::min(w, empty), h}, h / 2.0f * cornerRadius, EmptyEnd::left, {x, y}, {x + w, y}, alpha, colours);
}

void HorizontalMeterDrawer::drawIndicator(juce::Graphics& g, juce::Rectangle<float> bounds, float proportion,
                                          juce::Colour colour, float thickness) const
{
    const auto [x, y, w, h] = std::tuple(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    g.setColour(colour);
    // The centre works out as x + proportion * w: for x 0, w 200, proportion 0.75 and thickness 4,
    // the band starts at 148.
    g.fillRect(juce::Rectangle<float>(x + w - (1.0f - proportion) * w - thickness / 2.0f, y, thickness, h));
}

} // namespace voskar::voskUI
