/*
 * Checks that the bool, int and float synchronizers forward later changes of their cells to an
 * updater, tagged with their hash, and stop once destroyed.
 */
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ExternalParameterSynchronizers.h"
#include "plugin/ValueCells.h"

namespace voskar::halvix {
namespace {

struct RecordingUpdater final : core::IParameterUpdater {
    void update(std::uint64_t idHash, float value) override { updates.emplace_back(idHash, value); }
    std::vector<std::pair<std::uint64_t, float>> updates;
};

using Updates = std::vector<std::pair<std::uint64_t, float>>;

TEST(ExternalParameterSynchronizers, PushEveryLaterChangeUnderTheirHashAndNothingAtConstruction)
{
    // The updater and the cells live outside the inner block, so they outlast the synchronizers
    // that use them.
    RecordingUpdater updater;
    BoolValue lfeLevelEnabled(true);
    IntValue itdScaleFactor(100);
    FloatValue gain(0.5f);
    {
        const core::ExternalBoolParameterSynchronizer boolSynchronizer(lfeLevelEnabled, updater, 11);
        const core::ExternalIntParameterSynchronizer intSynchronizer(itdScaleFactor, updater, 22);
        const core::ExternalFloatParameterSynchronizer floatSynchronizer(gain, updater, 33);
        EXPECT_TRUE(updater.updates.empty());

        // All three write to one list, so it shows the order of the changes, not of registration:
        // 22 comes before 11.
        itdScaleFactor.set(115);
        lfeLevelEnabled.set(false);
        lfeLevelEnabled.set(true);
        gain.set(-3.25f);
        EXPECT_EQ(updater.updates, (Updates{{22, 115.0f}, {11, 0.0f}, {11, 1.0f}, {33, -3.25f}}));
    }
    itdScaleFactor.set(90); // unregistered with the synchronizers
    // Still the four updates from the block; the 90 added none.
    EXPECT_EQ(updater.updates.size(), 4u);
}

} // namespace
} // namespace voskar::halvix
