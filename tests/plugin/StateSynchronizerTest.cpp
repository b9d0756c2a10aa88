#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/StateSynchronizer.h"

namespace voskar::halvix::core {
namespace {

struct RecordingUpdater final : IParameterUpdater {
    void update(std::uint64_t idHash, float value) override { updates.emplace_back(idHash, value); }
    std::vector<std::pair<std::uint64_t, float>> updates;
};

// A parameter that the host changes while the synchronizer registers with it: the change lands
// before the listener is in place, so only a value read after registering can carry it.
struct ChangingParameter final : IParameter {
    void addListener(Listener* newListener) override
    {
        value = 5.0f;
        listener = newListener;
    }
    void removeListener(Listener*) override { listener = nullptr; }
    float getValue() const override { return value; }

    float value = 0.0f;
    Listener* listener = nullptr;
};

TEST(ParameterSynchronizer, PushesTheValueReadAfterRegisteringAndThenEveryChange)
{
    auto owned = std::make_unique<ChangingParameter>();
    auto* parameter = owned.get();
    RecordingUpdater updater;
    {
        const ParameterSynchronizer synchronizer(std::move(owned), 77, updater);
        ASSERT_NE(parameter->listener, nullptr);
        EXPECT_EQ(updater.updates, (std::vector<std::pair<std::uint64_t, float>>{{77, 5.0f}}));
        parameter->listener->onValueChange(-3.0f);
        EXPECT_EQ(updater.updates.back(), std::make_pair(std::uint64_t{77}, -3.0f));
    }
    EXPECT_EQ(updater.updates.size(), 2u);
}

} // namespace
} // namespace voskar::halvix::core
