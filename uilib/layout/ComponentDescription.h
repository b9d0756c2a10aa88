#pragma once

#include <any>
#include <cstdint>
#include <string>

#include <juce_graphics/juce_graphics.h>

namespace voskar::voskUI {

struct AccessibilityInfo {
    // Whether the widget takes part in accessibility and keyboard focus.
    bool enabled = false;
    // The explicit keyboard-focus order; documents carry it as a 32-bit int.
    std::int64_t order = 0;
    std::string title;
    std::string description;
};

// The area a layout fills. The colour is the document's text (AARRGGBB hex digits), never parsed here.
struct LayoutCanvas {
    int width = 0;
    int height = 0;
    std::string color;
};

// Everything about one widget of a layout. Strings are UTF-8.
struct ComponentDescription {
    // Identity within the layout (a brace-enclosed UUID); descriptions are found by it.
    std::string uuid;
    // The views find widgets by it (the widget's component id is the uuid).
    std::string name;
    // In canvas pixels.
    juce::Rectangle<int> bounds;
    // One of the type names of the component-type table.
    std::string typeName;
    // The parameter set of the type (empty until one is stored).
    std::any parameterSet;
    bool isVisible = false;
    // Not carried by layout documents.
    bool enabled = true;
    // Empty for none.
    std::string tooltip;
    AccessibilityInfo accessibility;
};

// A description's UTF-8 bytes as a juce::String.
inline juce::String fromUtf8(const std::string& text)
{
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

} // namespace voskar::voskUI
