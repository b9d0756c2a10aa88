/*
 * Checks how a ParameterQueue carries parameter updates from pushing threads to one draining
 * thread. The tests build a small table of float rows, push pairs of id hash and value, and drain
 * them into a recording engine. A row's apply function writes its row number and value into that
 * engine, so the recorded list shows what arrived and in which order. The cases run from a queue
 * filled exactly to capacity, through overflow and an unknown hash, to several producers pushing
 * at once.
 */
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ParameterQueue.h"

namespace voskar::halvix::core {
namespace {

// Records which row received which value, in order of application.
class RecordingManipulator final : public engine::IManipulator {
public:
    void record(std::size_t row, float value) { applied.emplace_back(row, value); }

    // Keeps the order of application within the row, so a test can check one row's sequence even
    // when rows of several producers are interleaved.
    std::vector<float> valuesOf(std::size_t row) const
    {
        std::vector<float> values;
        for (const auto& [appliedRow, value] : applied)
            if (appliedRow == row)
                values.push_back(value);
        return values;
    }

    // The engine setters stay empty because the rows of RecordingSpecSet report through record
    // instead.
    void setChannelState(std::size_t, engine::ChannelState) override {}
    void setHpcFilterEnabled(bool) override {}
    void setHpcLowShelfGain(float) override {}
    void setHpcHighShelfGain(float) override {}
    void setAmbience(int) override {}
    void setItdScaleFactor(int) override {}
    void setMasterGain(float) override {}
    void setYaw(int) override {}
    void setLfeLevelBoost(bool) override {}

    std::vector<std::pair<std::size_t, float>> applied;
};

// A table of plain float rows "row0", "row1", ... whose apply records into the manipulator.
class RecordingSpecSet final : public IParameterSpecSet {
public:
    explicit RecordingSpecSet(std::size_t rowCount)
    {
        for (std::size_t row = 0; row < rowCount; ++row) {
            // Each id has its own heap allocation, so its address stays the same while the vector
            // grows and a spec that refers to the text stays valid.
            ids.push_back(std::make_unique<std::string>("row" + std::to_string(row)));
            specs.push_back(std::make_unique<ParameterSpecFloat>(
                *ids.back(), *ids.back(), "", 0.0f, 1.0e7f, 0.0f, 1.0f, [row](engine::IManipulator& target, float value) {
                    // The cast is unchecked: a queue built on this table must be drained into a
                    // RecordingManipulator. The row number is captured by value because the loop
                    // variable is gone when apply runs.
                    static_cast<RecordingManipulator&>(target).record(row, value);
                }));
        }
    }

    std::uint64_t hashOf(std::size_t row) const { return specs[row]->idHash; }

    const ParameterSpec& getSpec(std::uint64_t idHash) const override
    {
        for (const auto& spec : specs)
            if (spec->idHash == idHash)
                return *spec;
        throw std::out_of_range("no such parameter spec");
    }

    void forEach(const std::function<void(const ParameterSpec&)>& function) const override
    {
        for (const auto& spec : specs)
            function(*spec);
    }

private:
    // Declared before specs, so the id texts are destroyed after the specs built from them.
    std::vector<std::unique_ptr<std::string>> ids;
    std::vector<std::unique_ptr<ParameterSpec>> specs;
};

TEST(ParameterQueue, AppliesAFullQueueInOrderAndTheUpdateThatFoundItFullAfterIt)
{
    const RecordingSpecSet specs(2);
    ParameterQueue queue(specs);
    for (std::size_t i = 0; i < ParameterQueue::capacity; ++i)
        queue.push({specs.hashOf(i % 2), static_cast<float>(i)});
    // The queue holds exactly its capacity here, with even values on row 0 and odd ones on row 1.
    // This update finds no room and must still come out, as the last one.
    queue.push({specs.hashOf(0), 5000.0f});

    RecordingManipulator engine;
    queue.drain(engine);

    ASSERT_EQ(engine.applied.size(), ParameterQueue::capacity + 1);
    for (std::size_t i = 0; i < ParameterQueue::capacity; ++i) {
        EXPECT_EQ(engine.applied[i].first, i % 2);
        EXPECT_EQ(engine.applied[i].second, static_cast<float>(i));
    }
    EXPECT_EQ(engine.applied.back(), std::make_pair(std::size_t{0}, 5000.0f));
}

TEST(ParameterQueue, KeepsOnlyTheLatestOverflowValuePerRowAndNeverAppliesAnOlderOneLater)
{
    const RecordingSpecSet specs(3);
    ParameterQueue queue(specs);
    for (std::size_t i = 0; i < ParameterQueue::capacity; ++i)
        queue.push({specs.hashOf(0), static_cast<float>(i)});
    queue.push({specs.hashOf(1), 1.0f});
    // Replaces the waiting 1.0 of row 1, so the drain applies 2.0 alone. Row 0, by contrast, keeps
    // its queued values and gets 9000 after them.
    queue.push({specs.hashOf(1), 2.0f});
    queue.push({specs.hashOf(2), 7.0f});
    queue.push({specs.hashOf(0), 9000.0f});

    RecordingManipulator first;
    queue.drain(first);
    EXPECT_EQ(first.valuesOf(1), std::vector<float>{2.0f});
    EXPECT_EQ(first.valuesOf(2), std::vector<float>{7.0f});
    ASSERT_EQ(first.valuesOf(0).size(), ParameterQueue::capacity + 1);
    EXPECT_EQ(first.valuesOf(0).back(), 9000.0f);

    // The overflow slots are empty again: later values travel through the queue alone.
    queue.push({specs.hashOf(1), 3.0f});
    RecordingManipulator second;
    queue.drain(second);
    EXPECT_EQ(second.applied, (std::vector<std::pair<std::size_t, float>>{{1, 3.0f}}));
}

TEST(ParameterQueue, DropsUpdatesOfNoRowAndDrainsNothingWhenEmpty)
{
    const RecordingSpecSet specs(1);
    ParameterQueue queue(specs);
    // The push must neither throw nor leave a value behind, although getSpec of this table throws
    // for the same hash.
    queue.push({fnv1a64("no_such_parameter"), 1.0f});
    RecordingManipulator engine;
    queue.drain(engine);
    EXPECT_TRUE(engine.applied.empty());
}

TEST(ParameterQueue, LosesNothingWhenSeveralThreadsFillItAtOnce)
{
    constexpr std::size_t producers = 8;
    // The integer division keeps the total at or below the capacity, so no value may be replaced
    // by a later one and the exact count can be asserted.
    constexpr std::size_t perProducer = ParameterQueue::capacity / producers;
    const RecordingSpecSet specs(producers);
    ParameterQueue queue(specs);

    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (std::size_t p = 0; p < producers; ++p)
        threads.emplace_back([&, p] {
            // Holds the producers back until every thread has been created, so that their pushes
            // overlap rather than run one after another.
            while (!go.load())
                std::this_thread::yield();
            for (std::size_t i = 0; i < perProducer; ++i)
                queue.push({specs.hashOf(p), static_cast<float>(i)});
        });
    go.store(true);
    for (auto& thread : threads)
        thread.join();

    RecordingManipulator engine;
    queue.drain(engine);
    ASSERT_EQ(engine.applied.size(), producers * perProducer);
    for (std::size_t p = 0; p < producers; ++p) {
        SCOPED_TRACE(p);
        const auto values = engine.valuesOf(p);
        ASSERT_EQ(values.size(), perProducer);
        for (std::size_t i = 0; i < perProducer; ++i)
            EXPECT_EQ(values[i], static_cast<float>(i));
    }
}

// Producers flood the queue far beyond its capacity while the consumer drains: every row's values
// arrive in the order they were pushed, and every row ends at its producer's last value.
TEST(ParameterQueue, EndsAtEveryRowsLatestValueWhileProducersOutrunTheConsumer)
{
    constexpr std::size_t producers = 6;
    constexpr std::size_t perProducer = 20000;
    const RecordingSpecSet specs(producers);
    ParameterQueue queue(specs);
    RecordingManipulator engine;

    // A producer counts itself out after its last push. Zero therefore means that all values have
    // been handed over, but not that they have been drained.
    std::atomic<std::size_t> running{producers};
    std::vector<std::thread> threads;
    for (std::size_t p = 0; p < producers; ++p)
        threads.emplace_back([&, p] {
            for (std::size_t i = 1; i <= perProducer; ++i)
                queue.push({specs.hashOf(p), static_cast<float>(i)});
            running.fetch_sub(1);
        });
    while (running.load() > 0)
        queue.drain(engine);
    for (auto& thread : threads)
        thread.join();
    // No push is under way after the joins, so these drains apply what the loop's last pass left
    // behind.
    queue.drain(engine);
    queue.drain(engine);

    for (std::size_t p = 0; p < producers; ++p) {
        SCOPED_TRACE(p);
        const auto values = engine.valuesOf(p);
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), static_cast<float>(perProducer));
        // Together with the search for equal neighbours this demands strictly rising values. Gaps
        // are allowed because overflow drops older values: 1, 2, 5 passes, 1, 3, 2 is not sorted,
        // and 1, 2, 2 has a repeated neighbour.
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
    }
}

} // namespace
} // namespace voskar::halvix::core
