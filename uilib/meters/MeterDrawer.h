#pragma once

#include <span>

#include <juce_graphics/juce_graphics.h>

namespace voskar::voskUI {

// How a level meter draws itself: a guide line when empty, bars filled with a gradient that spans
// the whole meter, and a peak mark. Proportions run from 0 (empty) to 1 (full); a drawer keeps no
// state and is called from the meter's paint on the message thread.
class IMeterDrawer {
public:
    virtual ~IMeterDrawer() = default;

    // The empty meter's guide line, 1 pixel wide along the middle of the area, faded towards the
    // empty end.
    virtual void drawBackground(juce::Graphics& g, juce::Rectangle<float> bounds) const = 0;

    // A bar from the empty end to the proportion, filled with a gradient from colours[0] at the
    // empty end to colours[1] at the full end, both at the given alpha. cornerRadius (0..1) is a
    // fraction of half the bar's thickness and rounds the two corners at the empty end.
    virtual void drawBar(juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, float alpha,
                         std::span<const juce::Colour, 2> colours, float cornerRadius) const = 0;

    // The peak mark: a band of the given thickness across the meter, centred on the proportion.
    virtual void drawIndicator(juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, juce::Colour colour,
                               float thickness) const = 0;
};

// Bars that grow upwards from the bottom edge.
class VerticalMeterDrawer final : public IMeterDrawer {
public:
    void drawBackground(juce::Graphics& g, juce::Rectangle<float> bounds) const override;
    void drawBar(juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, float alpha,
                 std::span<const juce::Colour, 2> colours, float cornerRadius) const override;
    void drawIndicator(juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, juce::Colour colour,
                       float thickness) const override;
};

// Bars that grow to the right from the left edge.
class HorizontalMeterDrawer final : public IMeterDrawer {
public:
    void drawBackground(juce::Graphics& g, juce::Rectangle<float> bounds) const override;
    void drawBar(juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, float alpha,
                 std::span<const juce::Colour, 2> colours, float cornerRadius) const override;
    void drawIndicator(juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, juce::Colour colour,
                       float thickness) const override;
};

} // namespace voskar::voskUI
