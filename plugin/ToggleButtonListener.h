#pragma once

#include <functional>
#include <utility>

#include "plugin/ControlInterfaces.h"

namespace voskar::halvix::core {

// Hears a toggle switched by the user and calls a stored function with its new state, for
// presenters that listen to several toggles. An empty function throws std::bad_function_call.
class ToggleButtonListener final : public IToggleButton::Listener {
public:
    explicit ToggleButtonListener(std::function<void(bool)> onToggle) : onToggle(std::move(onToggle)) {}
    void onToggleStateChange(bool newState) override { onToggle(newState); }

private:
    std::function<void(bool)> onToggle;
};

// The listener of one of the two unit toggles.
using UnitChoiceListener = ToggleButtonListener;

} // namespace voskar::halvix::core
