/*
 * Fills a rounded rectangle with a gradient whose points are computed from the panel's current
 * size. The type selects a row of a small table of point functions, and getGradient() evaluates
 * that row whenever it is called, so nothing has to be updated when the panel is resized.
 */
#include "uilib/widgets/Panel.h"

#include <array>

namespace voskar::voskUI {
namespace {

// The gradient's two points for a panel of width w and height h, and whether it is radial (centred
// on the first point, reaching the second).
struct GradientGeometry {
    juce::Point<float> (*first)(float w, float h);
    juce::Point<float> (*second)(float w, float h);
    bool radial;
};

// Built on the first call and shared by all panels. The lambdas capture nothing, which lets them
// be stored as plain function pointers. For a 200 by 100 panel the linear row runs from about
// (78.5, 0) to (132.6, 100).
const std::array<GradientGeometry, 2>& gradientGeometries()
{
    static const std::array<GradientGeometry, 2> table{{
        {[](float w, float) { return juce::Point<float>(0.3926f * w, 0.0f); },
         [](float w, float h) { return juce::Point<float>(0.6632f * w, h); }, false},
        {[](float w, float h) { return juce::Point<float>(0.5f * w, 0.5f * h); },
         [](float w, float) { return juce::Point<float>(0.7f * w, 0.7f * w); }, true},
    }};
    return table;
}

} // namespace

Panel::Panel(const PanelParameterSet& set)
    : color1(set.color1), color2(set.color2), gradientType(set.gradientType), cornerSize(set.cornerSize)
{
}

juce::ColourGradient Panel::getGradient() const
{
    const auto& table = gradientGeometries();
    // The type is unsigned, so one comparison guards the index: 7 falls back to row 0.
    const auto& geometry = gradientType < table.size() ? table[gradientType] : table[0];
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    return {color1, geometry.first(w, h), color2, geometry.second(w, h), geometry.radial};
}

void Panel::paint(juce::Graphics& g)
{
    g.setGradientFill(getGradient());
    const auto bounds = getLocalBounds().toFloat();
    g.fillRoundedRectangle(bounds, internal::cornerSize(cornerSize, bounds.getWidth(), bounds.getHeight()));
}

void Panel::setColors(juce::Colour first, juce::Colour second)
{
    color1 = first;
    color2 = second;
    repaint();
}

void Panel::setGradientType(std::uint32_t type)
{
    gradientType = type;
    repaint();
}

void Panel::setCornerSize(float size)
{
    cornerSize = size;
    repaint();
}

} // namespace voskar::voskUI
