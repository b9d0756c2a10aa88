#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/EngineInterfaces.h"
#include "plugin/Values.h"

namespace voskar::halvix::core {

// A choice listener that calls a stored function with the new choice; an empty function throws
// std::bad_function_call when a change arrives.
template <typename T>
class FunctionChoiceListener final : public IChoiceValue<T>::Listener {
public:
    explicit FunctionChoiceListener(std::function<void(T)> onChange) : onChange(std::move(onChange)) {}

    void onValueChange(T newValue) override { onChange(newValue); }

private:
    std::function<void(T)> onChange;
};

// Hears a plain choice index ("setup", "hpc_model").
using ChoiceListener = FunctionChoiceListener<std::uint64_t>;
// Hears a channel state.
using ChannelStateListener = FunctionChoiceListener<engine::ChannelState>;

} // namespace voskar::halvix::core
