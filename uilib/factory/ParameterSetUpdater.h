#pragma once

#include "uilib/factory/IParameterSetUpdater.h"

namespace voskar::voskUI {

// Chooses by the set's type. An empty std::any raises std::runtime_error "empty parameter set", a
// type that is no parameter set std::runtime_error "unknown parameter set", a widget of another
// class than the set's std::bad_cast before anything is set. An EmptyParameterSet does nothing.
class ParameterSetUpdater final : public IParameterSetUpdater {
public:
    void apply(const std::any& parameterSet, juce::Component& widget) override;
};

} // namespace voskar::voskUI
