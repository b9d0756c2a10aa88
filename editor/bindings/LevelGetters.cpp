/*
 * Builds the functions through which the meters read their levels; they keep a reference to the
 * holder, which must outlive them.
 */
#include "editor/bindings/LevelGetters.h"

#include <cstddef>

namespace voskar::halvix {

std::function<engine::Level()> inputLevelGetter(core::IAnalyzerHolder& holder, int channel)
{
    // Channel 1 reads index 0. Channel 0 would wrap to the largest size_t value, fail the bounds
    // check below and read as silent.
    const auto index = static_cast<std::size_t>(channel - 1);
    return [&holder, index] {
        const auto* analyzer = holder.getAnalyzer();
        if (analyzer == nullptr)
            return silentLevel;
        const auto levels = analyzer->getInputLevels();
        return index < levels.size() ? levels[index] : silentLevel;
    };
}

std::function<engine::Level()> leftOutputLevelGetter(core::IAnalyzerHolder& holder)
{
    return [&holder] {
        const auto* analyzer = holder.getAnalyzer();
        return analyzer == nullptr ? silentLevel : analyzer->getOutputLevels().first;
    };
}

std::function<engine::Level()> rightOutputLevelGetter(core::IAnalyzerHolder& holder)
{
    return [&holder] {
        const auto* analyzer = holder.getAnalyzer();
        return analyzer == nullptr ? silentLevel : analyzer->getOutputLevels().second;
    };
}

} // namespace voskar::halvix
