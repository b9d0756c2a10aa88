#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <juce_graphics/juce_graphics.h>

// The library's constant tables: the colour palette, the three-state colour collection and the
// justification, orientation and gradient-direction tables that give layout names their meaning.
// All are read-only and may be read from any thread.
namespace voskar::voskUI {

// The palette's colours as 32-bit ARGB values; parameter-set defaults and widgets build their
// juce::Colour from these.
namespace palette {
inline constexpr juce::uint32 signalRed = 0xfff51804;
inline constexpr juce::uint32 lightGrey = 0xffd6d6d6;
inline constexpr juce::uint32 nearBlack = 0xff101011;
inline constexpr juce::uint32 dividerTeal = 0xff00dad1;
inline constexpr juce::uint32 cyan = 0xff00fffe;
inline constexpr juce::uint32 gradientBlue = 0xff057eb7;
inline constexpr juce::uint32 gradientTeal = 0xff0bbdb5;
inline constexpr juce::uint32 darkGrey = 0xff4b4b4b;
inline constexpr juce::uint32 outlineGrey = 0xffd8d8d8;
inline constexpr juce::uint32 slate = 0xff42464c;
} // namespace palette

// The colours of one element in its normal, hover and down (pressed) states.
struct ColorCollection {
    juce::Colour normal;
    juce::Colour hover;
    juce::Colour down;

    // 0 normal, 1 hover, 2 down; any other index throws std::out_of_range.
    juce::Colour& operator[](std::size_t index);
    const juce::Colour& operator[](std::size_t index) const;

    bool operator==(const ColorCollection&) const = default;
};

// A row of the justification table: JUCE justification flags and the name layouts use for them.
struct Justification {
    std::int32_t flags = 0;
    std::string name;

    bool operator==(const Justification&) const = default;
};

// {33 "Left"}, {36 "Center"}, {34 "Right"}: centred vertically, aligned horizontally.
const std::vector<Justification>& getJustificationTable();

// The row of that name (exact); std::out_of_range "Unknown justification" when there is none.
Justification getJustificationByName(const std::string& name);

// The name of the first row with these flags; std::out_of_range "Unknown justification" when
// there is none.
const std::string& getJustificationName(std::int32_t flags);

// 0 vertical ("Vertical", "BottomToTop"), 1 horizontal ("Horizontal", "LeftToRight"); layouts
// use the second name.
const std::map<std::int32_t, std::pair<std::string, std::string>>& getOrientationTable();

// The key whose second name is the text; 0 (vertical) for any other text.
std::int32_t getOrientationByName(const std::string& text);

// The key's second name; std::out_of_range for a key other than 0 or 1.
const std::string& getOrientationName(std::int32_t orientation);

using GradientMaker = juce::ColourGradient (*)(juce::Colour first, juce::Colour second, const juce::Rectangle<float>& area);

// 0: first colour at the left edge to second at the right; 1: first at the top to second at
// the bottom.
const std::map<std::int32_t, GradientMaker>& getGradientDirectionTable();

} // namespace voskar::voskUI
