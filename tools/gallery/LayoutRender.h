#pragma once

#include <ostream>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::gallery {

// A layout document drawn at canvas size through the component factory, on the canvas colour.
// Components whose widget cannot be made are named on notes and left out; whatever reading the
// document raises passes through.
juce::Image renderLayout(const std::string& document, std::ostream& notes);

} // namespace voskar::gallery
