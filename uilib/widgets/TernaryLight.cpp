/*
 * Paints a lamp as two stacked rounded rectangles, a black one over the full bounds and a smaller
 * one in the current state's colour. The setters only store values, and paint works out the
 * geometry afresh from them and the component's size.
 */
#include "uilib/widgets/TernaryLight.h"

#include <algorithm>

namespace voskar::voskUI {

// The set counts its colours from 1 and the states count from 0, so state 0 shows state1Color.
TernaryLight::TernaryLight(const TernaryLightParameterSet& set)
    : stateColors{set.state1Color, set.state2Color, set.state3Color}, borderThickness(set.borderThickness),
      innerCornerSize(set.innerCornerSize), outerCornerSize(set.outerCornerSize)
{
}

void TernaryLight::setState(int newState)
{
    // A valid state is what keeps the array index in paint within its three entries.
    if (newState < 0 || newState > 2)
        return;
    state = newState;
    repaint();
}

void TernaryLight::setStateColors(const std::array<juce::Colour, 3>& colours)
{
    stateColors = colours;
}

void TernaryLight::setBorderThickness(float thickness)
{
    borderThickness = thickness;
    repaint();
}

void TernaryLight::setInnerCornerSize(float size)
{
    innerCornerSize = size;
    repaint();
}

void TernaryLight::setOuterCornerSize(float size)
{
    outerCornerSize = size;
    repaint();
}

void TernaryLight::paint(juce::Graphics& g)
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(0.0f, 0.0f, width, height, internal::cornerSize(outerCornerSize, width, height));

    const auto rim = internal::borderInset(borderThickness, width, height);
    g.setColour(stateColors[static_cast<size_t>(state)]);
    const auto faceWidth = std::max(width - 2.0f * rim, 0.0f);
    // With a rim of 2, a height of 20 leaves a face of 16; the result stops at 0.
    const auto faceHeight = std::max(height - 2.0f * rim, 0.0f);
    g.fillRoundedRectangle(rim, rim, faceWidth, faceHeight, internal::cornerSize(innerCornerSize, faceWidth, faceHeight));
}

} // namespace voskar::voskUI
