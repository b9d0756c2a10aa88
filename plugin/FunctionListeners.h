#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "plugin/ControlInterfaces.h"
#include "plugin/Values.h"

// Listeners that hand their one callback to a stored function, for presenters and synchronizers
// that listen to several sources of the same listener type. Calling one whose function is empty
// throws std::bad_function_call.
namespace voskar::halvix::core {

// Hears a toggle switched by the user, with its new state.
class ToggleButtonListener final : public IToggleButton::Listener {
public:
    explicit ToggleButtonListener(std::function<void(bool)> onToggle) : onToggle(std::move(onToggle)) {}
    void onToggleStateChange(bool newState) override { onToggle(newState); }

private:
    std::function<void(bool)> onToggle;
};

// The listener of one of the two unit toggles.
using UnitChoiceListener = ToggleButtonListener;

// Hears a choice index change, with the new index.
class ChoiceListener final : public IChoiceValue<std::uint64_t>::Listener {
public:
    explicit ChoiceListener(std::function<void(std::uint64_t)> onChange) : onChange(std::move(onChange)) {}
    void onValueChange(std::uint64_t newValue) override { onChange(newValue); }

private:
    std::function<void(std::uint64_t)> onChange;
};

// The listener of one channel state seen as a choice index.
using ChannelStateListener = ChoiceListener;

} // namespace voskar::halvix::core
