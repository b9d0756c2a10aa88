#pragma once

#include <memory>
#include <string_view>

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::voskUI {

// The embedded resources of <BinaryData.h> by identifier ("cogIcon_hover_svg", "ZK40_front_png").

// The resource's bytes, which live as long as the module; empty for an unknown identifier.
std::string_view getEmbeddedResource(std::string_view identifier);

// An SVG resource parsed as text into an XML document and then a drawing; nullptr when the
// identifier is unknown or the document does not parse.
std::unique_ptr<juce::Drawable> createEmbeddedDrawable(std::string_view identifier);

// A PNG or JPEG resource, decoded once and shared through JUCE's image cache; an invalid image
// when the identifier is unknown or the data does not decode.
juce::Image getEmbeddedImage(std::string_view identifier);

} // namespace voskar::voskUI
