#include "uilib/widgets/Line.h"

#include <cmath>

namespace voskar::voskUI {

Line::Line(const LineParameterSet& set)
    : thickness(set.thickness), dashLength(set.dashLength), gapLength(set.gapLength), color(set.color),
      direction(set.direction)
{
}

void Line::setThickness(float pixels)
{
    thickness = pixels;
    repaint();
}

void Line::setDashLength(float pixels)
{
    dashLength = pixels;
    repaint();
}

void Line::setGapLength(float pixels)
{
    gapLength = pixels;
    repaint();
}

void Line::setColor(juce::Colour colour)
{
    color = colour;
    repaint();
}

void Line::setDirection(Direction newDirection)
{
    direction = newDirection;
    repaint();
}

bool Line::isSolid() const noexcept
{
    // Written to be true for NaN lengths as well.
    return !(dashLength > 0.0f && gapLength > 0.0f && dashLength + gapLength >= 0.5f);
}

void Line::paint(juce::Graphics& g)
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // A stroke as wide as the component's two sides together covers it from any of its lines.
    const auto strokeWidth = internal::drawnLength(thickness, 2.0f * (width + height));
    g.setColour(color);
    switch (direction) {
    case Direction::straight:
        if (getWidth() >= getHeight())
            drawStraight(g, width, true, strokeWidth);
        else
            drawStraight(g, height, false, strokeWidth);
        return;
    case Direction::topLeftToBottomRight:
        drawDiagonal(g, {0.0f, 0.0f, width, height}, strokeWidth);
        return;
    case Direction::topRightToBottomLeft:
        drawDiagonal(g, {width, 0.0f, 0.0f, height}, strokeWidth);
        return;
    }
}

void Line::drawStraight(juce::Graphics& g, float length, bool horizontal, float strokeWidth) const
{
    const auto segment = [&](float from, float to) {
        if (horizontal)
            g.drawLine(from, 0.0f, to, 0.0f, strokeWidth);
        else
            g.drawLine(0.0f, from, 0.0f, to, strokeWidth);
    };
    if (isSolid()) {
        segment(0.0f, length);
        return;
    }
    // Dash starts counted by index: adding the period again and again would stall once it falls
    // below the float spacing. The last dash may run past the end and is clipped.
    const auto period = dashLength + gapLength;
    for (int i = 0;; ++i) {
        const auto start = static_cast<float>(i) * period;
        if (!(start < length))
            break;
        segment(start, start + dashLength);
    }
}

void Line::drawDiagonal(juce::Graphics& g, juce::Line<float> diagonal, float strokeWidth) const
{
    if (isSolid()) {
        g.drawLine(diagonal, strokeWidth);
        return;
    }
    const auto length = diagonal.getLength();
    const auto period = dashLength + gapLength;
    for (int i = 0;; ++i) {
        const auto start = static_cast<float>(i) * period;
        if (!(start < length))
            break;
        g.drawLine({diagonal.getPointAlongLine(start), diagonal.getPointAlongLine(std::min(start + dashLength, length))},
                   strokeWidth);
    }
}

void SeparatorComponent::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::white);
    g.drawLine(0.0f, 0.0f, static_cast<float>(getWidth()), 0.0f, thickness);
}

} // namespace voskar::voskUI
