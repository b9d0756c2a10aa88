#pragma once

#include <cstdint>

namespace voskar::halvix::engine {

// The status every data-file function of the engine's inner layer answers with; the engine
// turns it into its exceptions with throwOnDatStatus.
using DatStatus = std::int32_t;

inline constexpr DatStatus datSuccess = 0;
// Also every query on an impulse-response file that could not be opened or is unusable.
inline constexpr DatStatus datFileNotFound = 1;
inline constexpr DatStatus datFileNotReadable = 2;
inline constexpr DatStatus datEntryNotFound = 3;
inline constexpr DatStatus datSampleRateNotFound = 4;
inline constexpr DatStatus datInvalidRequest = 5;

// Raises the engine exception of a status 1 to 5 and returns for any other code.
void throwOnDatStatus(DatStatus status);

} // namespace voskar::halvix::engine
