#include "dsp/convolution/ModeEvaluator.h"

#include <cmath>

namespace voskar::vkcl::convolution {

std::int32_t ModeEvaluator::evaluate(std::int32_t requestedMode, std::int32_t blockSize, std::int32_t maxResponseLength) const
{
    const auto b = static_cast<float>(blockSize);
    const auto m = static_cast<float>(maxResponseLength);
    // A block of no samples cannot be partitioned (and would divide by zero below).
    if (blockSize <= 0 || 16.0f * b >= m)
        return 1;
    if (requestedMode == 3)
        return 64.0f * b < m ? 3 : 2;
    if (requestedMode == 4) {
        // Partitions the large and the small tail would need beyond their heads.
        const auto large = static_cast<std::int32_t>(std::ceil((m - 64.0f * b) / (32.0f * b)));
        const auto small = static_cast<std::int32_t>(std::ceil((m - 16.0f * b) / (8.0f * b)));
        if (large < 8)
            return small < 2 ? 1 : 2;
        return 64.0f * b < m ? 3 : 2;
    }
    return requestedMode;
}

} // namespace voskar::vkcl::convolution
