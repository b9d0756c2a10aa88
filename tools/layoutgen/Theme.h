/*
 * Keeps the palette as constants shared by every file that includes it, and hands out fonts
 * through functions that look a typeface up by name. The lookup runs at each call, so none happens
 * during static initialisation.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include "uilib/media/Fonts.h"

// The colours and fonts the pages share: a dark theme with cyan accents.
namespace voskar::layoutgen::theme {

inline const juce::Colour text{0xffd6d6d6};
inline const juce::Colour caption{0xff9ba4ae};
inline const juce::Colour dim{0xff5b6470};
inline const juce::Colour accent{0xff00fffe};
inline const juce::Colour alert{0xfff51804};
inline const juce::Colour field{0xff1c202d};
inline const juce::Colour divider{0xff2c323c};
// The first byte is alpha: 0xe6 is 230 of 255, so both panel colours are about 90% opaque.
inline const juce::Colour panelTop{0xe61c202d};
inline const juce::Colour panelBottom{0xe6111115};
inline const juce::Colour transparent{0x00000000};

inline juce::Font captionFont() { return voskUI::getFontByName("Fira Sans Medium"); }
inline juce::Font headlineFont() { return voskUI::getFontByName("Fira Sans Bold"); }
inline juce::Font bodyFont() { return voskUI::getFontByName("Fira Sans Light"); }
inline juce::Font valueFont() { return voskUI::getFontByName("Fira Sans Regular"); }

} // namespace voskar::layoutgen::theme
