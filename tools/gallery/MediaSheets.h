#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::gallery {

// Every embedded drawing at its nominal size and at twice it, each under its resource
// identifier, followed by a line in every face of the font table.
juce::Image drawMediaSheet();

// The three embedded pictures at their nominal size and at twice it.
juce::Image drawPictureSheet();

} // namespace voskar::gallery
