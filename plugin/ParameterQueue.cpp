/*
 * Moves parameter values from several pushing threads to a single draining one through a bounded
 * ring and, when that is full, one overflow slot per row. push takes the row's next sequence
 * number and tries the ring first; drain empties the ring, then the overflow slots, and passes
 * both through apply, which drops outdated values. The rows keep pointers into the parameter
 * table, so the table must outlive the queue.
 */
#include "plugin/ParameterQueue.h"

#include <bit>
#include <vector>

namespace voskar::halvix::core {

namespace {

// Value and sequence share one word so that a single atomic operation replaces both: sequence 1
// with 1.0f packs to 0x000000013F800000.
constexpr std::uint64_t pack(std::uint32_t sequence, float value) noexcept
{
    return (std::uint64_t{sequence} << 32) | std::bit_cast<std::uint32_t>(value);
}

constexpr std::uint32_t sequenceOf(std::uint64_t slot) noexcept
{
    return static_cast<std::uint32_t>(slot >> 32);
}

constexpr float valueOf(std::uint64_t slot) noexcept
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(slot));
}

// Sequence numbers wrap; a is newer than b when it lies less than half the range ahead.
constexpr bool isNewer(std::uint32_t a, std::uint32_t b) noexcept
{
    // The unsigned difference is read as signed: 1 against 0xFFFFFFFF gives 2, so 1 is newer
    // across the wrap. Equal numbers give 0, which is not newer.
    return static_cast<std::int32_t>(a - b) > 0;
}

} // namespace

ParameterQueue::ParameterQueue(const IParameterSpecSet& specs)
{
    std::vector<const ParameterSpec*> table;
    specs.forEach([&table](const ParameterSpec& spec) { table.push_back(&spec); });
    rowCount = table.size();
    rows = std::make_unique<Row[]>(rowCount);
    for (std::size_t row = 0; row < rowCount; ++row) {
        rows[row].idHash = table[row]->idHash;
        rows[row].spec = table[row];
    }
    ring = std::make_unique<Ring>();
    // A cell whose sequence equals a position is free for that position, so the ring starts out
    // empty.
    for (std::size_t position = 0; position < capacity; ++position)
        ring->cells[position].sequence.store(position, std::memory_order_relaxed);
}

void ParameterQueue::push(ParameterUpdate update) noexcept
{
    auto* row = findRow(update.idHash);
    if (row == nullptr)
        return;
    // Sequence 0 stands for "none"; a wrapped counter skips it.
    auto sequence = row->lastSequence.fetch_add(1, std::memory_order_relaxed) + 1;
    if (sequence == 0)
        sequence = row->lastSequence.fetch_add(1, std::memory_order_relaxed) + 1;
    if (tryEnqueue({update.idHash, update.value, sequence}))
        return;
    // Full: keep the newest of the values that found it full.
    const auto packed = pack(sequence, update.value);
    auto current = row->overflow.load(std::memory_order_relaxed);
    // A failed exchange reloads current, so the loop ends once this value is stored or a newer one
    // is found in the slot.
    while ((sequenceOf(current) == 0 || isNewer(sequence, sequenceOf(current))) &&
           !row->overflow.compare_exchange_weak(current, packed, std::memory_order_release, std::memory_order_relaxed)) {
    }
}

void ParameterQueue::drain(engine::IManipulator& target) noexcept
{
    Entry entry;
    for (std::size_t taken = 0; taken < capacity && tryDequeue(entry); ++taken)
        if (auto* row = findRow(entry.idHash))
            apply(*row, target, entry.sequence, entry.value);
    // Swapping in 0 takes the value out, so it is applied once and the slot is free for the next
    // push that finds the ring full.
    for (std::size_t row = 0; row < rowCount; ++row)
        if (const auto slot = rows[row].overflow.exchange(0, std::memory_order_acquire); sequenceOf(slot) != 0)
            apply(rows[row], target, sequenceOf(slot), valueOf(slot));
}

bool ParameterQueue::tryEnqueue(const Entry& entry) noexcept
{
    auto position = writePosition.load(std::memory_order_relaxed);
    for (;;) {
        auto& cell = ring->cells[position & (capacity - 1)];
        const auto sequence = cell.sequence.load(std::memory_order_acquire);
        // Cell 0 holds 0 while free for position 0, 1 once filled and 1024 after it is emptied. A
        // producer at position 1024 thus sees lag 0 when it may write and 1 - 1024 = -1023 when
        // the ring is full; a positive lag means another producer took the position.
        const auto lag = static_cast<std::ptrdiff_t>(sequence - position);
        if (lag == 0) {
            if (writePosition.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                // Winning the position reserves the cell for this thread. The entry must be
                // written before the release store, which lets tryDequeue read it.
                cell.entry = entry;
                cell.sequence.store(position + 1, std::memory_order_release);
                return true;
            }
        } else if (lag < 0) {
            return false; // the consumer has not emptied this slot yet: full
        } else {
            position = writePosition.load(std::memory_order_relaxed);
        }
    }
}

bool ParameterQueue::tryDequeue(Entry& entry) noexcept
{
    auto& cell = ring->cells[readPosition & (capacity - 1)];
    // Not yet published: empty, or its producer is still writing it; either way it comes later.
    if (cell.sequence.load(std::memory_order_acquire) != readPosition + 1)
        return false;
    entry = cell.entry;
    // The entry is copied out first, because this store hands the cell to the producer one lap
    // ahead.
    cell.sequence.store(readPosition + capacity, std::memory_order_release);
    ++readPosition;
    return true;
}

ParameterQueue::Row* ParameterQueue::findRow(std::uint64_t idHash) const noexcept
{
    for (std::size_t row = 0; row < rowCount; ++row)
        if (rows[row].idHash == idHash)
            return &rows[row];
    return nullptr;
}

// Order can also swap inside the ring, since push takes its number before its cell: if 5 is queued
// ahead of 4, 5 is applied and 4 is dropped.
void ParameterQueue::apply(Row& row, engine::IManipulator& target, std::uint32_t sequence, float value) noexcept
{
    // Older than a value already applied: it was overtaken through the overflow slot.
    if (row.appliedSequence != 0 && !isNewer(sequence, row.appliedSequence))
        return;
    row.appliedSequence = sequence;
    // Calling an empty std::function throws, which would end the process in a noexcept function.
    if (row.spec->apply)
        row.spec->apply(target, value);
}

} // namespace voskar::halvix::core
