#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/EngineInterfaces.h"
#include "plugin/ParameterSpec.h"

namespace voskar::halvix::core {

// One parameter value on its way to the engine: the hash of the parameter id and a value in the
// units of that row's apply function.
struct ParameterUpdate {
    std::uint64_t idHash = 0;
    float value = 0.0f;
};

// The parameter updates of one engine. Several threads push at once (host automation, the message
// thread, state restore, and in some hosts the audio thread itself); the audio thread alone drains.
// Up to `capacity` updates wait in the order they were pushed. An update that finds the queue full
// is not lost: the latest such value of its row waits in the row's overflow slot and is applied
// after the queued ones. Every update carries its row's sequence number, and the consumer skips an
// update older than one it has applied, so the engine always ends at a row's latest value however
// queue and overflow interleave.
class ParameterQueue final {
public:
    static constexpr std::size_t capacity = 1024;

    // The rows of the table; a push with a hash of no row is dropped.
    explicit ParameterQueue(const IParameterSpecSet& specs);
    ParameterQueue(const ParameterQueue&) = delete;
    ParameterQueue& operator=(const ParameterQueue&) = delete;

    // Real-time safe and lock-free; any thread.
    void push(ParameterUpdate update) noexcept;

    // Applies the waiting updates to target in order, then the overflow values. Real-time safe;
    // one consumer thread. Takes at most `capacity` updates from the queue, so that producers that
    // keep pushing cannot hold the consumer; what is left waits for the next drain.
    void drain(engine::IManipulator& target) noexcept;

private:
    // A queued update with its row's sequence number; fits the 16 bytes of a ParameterUpdate.
    struct Entry {
        std::uint64_t idHash = 0;
        float value = 0.0f;
        std::uint32_t sequence = 0;
    };

    struct Row {
        std::uint64_t idHash = 0;
        const ParameterSpec* spec = nullptr;
        std::atomic<std::uint32_t> lastSequence{0};
        // The newest value that found the queue full: its sequence in the high half, its bits in
        // the low half. Sequence 0 means none.
        std::atomic<std::uint64_t> overflow{0};
        // Consumer only: the sequence of the value last applied.
        std::uint32_t appliedSequence = 0;
    };

    // One slot of the ring: a producer claims it by advancing the write position and publishes it
    // through its sequence, which also tells when the consumer has emptied it again.
    struct alignas(16) Cell {
        std::atomic<std::size_t> sequence{0};
        Entry entry;
    };

    bool tryEnqueue(const Entry& entry) noexcept;
    bool tryDequeue(Entry& entry) noexcept;
    Row* findRow(std::uint64_t idHash) const noexcept;
    static void apply(Row& row, engine::IManipulator& target, std::uint32_t sequence, float value) noexcept;

    static constexpr std::size_t cacheLine = 64;
    static_assert((capacity & (capacity - 1)) == 0, "positions wrap by masking");

    std::unique_ptr<Row[]> rows;
    std::size_t rowCount = 0;
    // The ring, allocated once; its size is a power of two, so positions wrap by masking.
    struct alignas(cacheLine) Ring {
        std::array<Cell, capacity> cells;
    };
    std::unique_ptr<Ring> ring;
    // Producers advance the write position, the consumer alone the read position; each in its
    // own cache line, so that they do not share one.
    alignas(cacheLine) std::atomic<std::size_t> writePosition{0};
    alignas(cacheLine) std::size_t readPosition = 0;
};

} // namespace voskar::halvix::core
