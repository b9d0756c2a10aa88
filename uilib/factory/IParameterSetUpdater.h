#pragma once

#include <any>

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::voskUI {

// Restyles a live widget with a parameter set, for layout tools. Message thread only.
class IParameterSetUpdater {
public:
    virtual ~IParameterSetUpdater() = default;

    // Sets every field of the set on the widget through the widget's setters.
    virtual void apply(const std::any& parameterSet, juce::Component& widget) = 0;
};

} // namespace voskar::voskUI
