#include "uilib/widgets/TernaryLight.h"

#include <algorithm>

namespace voskar::voskUI {

TernaryLight::TernaryLight(const TernaryLightParameterSet& set)
    : stateColors{set.state1Color, set.state2Color, set.state3Color}, borderThickness(set.borderThickness),
      innerCornerSize(set.innerCornerSize), outerCornerSize(set.outerCornerSize)
{
}

void TernaryLight::setState(int newState)
{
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
    g.fillRoundedRectangle(0.0f, 0.0f, width, height, outerCornerSize);

    const auto rim = static_cast<float>(internal::truncateToInt(borderThickness));
    g.setColour(stateColors[static_cast<size_t>(state)]);
    g.fillRoundedRectangle(rim, rim, std::max(width - 2.0f * rim, 0.0f), std::max(height - 2.0f * rim, 0.0f), innerCornerSize);
}

} // namespace voskar::voskUI
