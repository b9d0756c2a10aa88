#pragma once

#include <span>

namespace voskar::halvix::engine {

// Real-time safe checks of samples for NaN and infinity, written as bit tests without branches
// so that they vectorise and stay cheap next to the rendering.

// Sets every sample that is not finite to 0.
void zeroNonFinite(std::span<float> samples);

// True when no sample is NaN or infinite.
bool allFinite(std::span<const float> samples);

} // namespace voskar::halvix::engine
