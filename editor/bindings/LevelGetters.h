#pragma once

#include <functional>

#include "engine/EngineInterfaces.h"
#include "plugin/IEngineManager.h"

// The readings of the meters. Each getter asks the holder for the engine's analyzer at every call,
// because the engine is rebuilt on every preparation and reload; no engine gives the silent
// reading. Message thread (the meters' pinger ticks).
namespace voskar::halvix {

// The silent reading, also of a channel that the current engine does not have.
inline constexpr engine::Level silentLevel{-96.0f, -96.0f};

// Input channel 1 to 12.
std::function<engine::Level()> inputLevelGetter(core::IAnalyzerHolder& holder, int channel);
std::function<engine::Level()> leftOutputLevelGetter(core::IAnalyzerHolder& holder);
std::function<engine::Level()> rightOutputLevelGetter(core::IAnalyzerHolder& holder);

} // namespace voskar::halvix
