#pragma once

#include <string>

#include <juce_graphics/juce_graphics.h>

namespace voskar::voskUI {

// The library's font table: thirteen embedded faces under the names layouts use ("Lato Medium",
// "Heebo Light", ..., "Fira Sans Regular"). Each typeface is made once per module, on first use from
// any thread, and every font handed out shares it; fonts come at JUCE's default height of 14.

// The font of the row with exactly this name. Throws std::out_of_range "Unknown font".
juce::Font getFontByName(const std::string& name);

// The name of the first row whose typeface is the font's own (its height and style play no part).
// Throws std::out_of_range "Unknown font" for a typeface that is not one of the table's.
std::string getFontName(const juce::Font& font);

juce::Font getHeeboLightFont();
juce::Font getHeeboMediumFont();
juce::Font getHeeboRegularFont();
juce::Font getUnitProLightFont();

} // namespace voskar::voskUI
