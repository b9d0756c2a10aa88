#include "dsp/HugePageArena.h"

#include "dsp/ProcessorFlags.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace voskar::vkcl {

namespace {

// The size of a transparent huge page on x86-64; dedicated mappings are whole numbers of them.
constexpr std::size_t hugePageBytes = std::size_t{2} << 20;

// n rounded up to a multiple of unit (a power of two); a size so large that rounding would wrap
// throws std::bad_alloc instead.
std::size_t roundedUp(std::size_t n, std::size_t unit)
{
    if (n > std::numeric_limits<std::size_t>::max() - (unit - 1))
        throw std::bad_alloc();
    return (n + unit - 1) & ~(unit - 1);
}

} // namespace

// The header at the base of every mapping. Each mapping starts on a chunkBytes boundary and every
// allocation in it starts less than chunkBytes past its base, so free finds the header by masking
// the address.
struct HugePageArena::Chunk {
    std::size_t mappedBytes;
    // Bytes handed out from the base on (the header's included). What lies past it is zero: the
    // kernel's fill, or a last block given back and zeroed again.
    std::size_t usedBytes;
    std::size_t liveAllocations;
};

HugePageArena::HugePageArena(std::size_t alignment) : alignment_(alignment) {}

void* HugePageArena::allocate(std::size_t bytes)
{
    const auto headerBytes = roundedUp(sizeof(Chunk), alignment_);
    const auto rounded = roundedUp(bytes == 0 ? 1 : bytes, alignment_);
    const std::lock_guard lock(mutex_);
    ++allocationCount_;
    for (auto& spare : spares_)
        if (spare.memory != nullptr && spare.bytes == rounded) {
            auto* memory = std::exchange(spare, {}).memory;
            ++chunkOf(memory)->liveAllocations;
            std::memset(memory, 0, rounded);
            remember(memory, rounded);
            return memory;
        }
    Chunk* chunk = nullptr;
    if (rounded > chunkBytes - headerBytes) {
        // Too large to share a chunk: a mapping of its own, in whole huge pages.
        if (rounded > std::numeric_limits<std::size_t>::max() - headerBytes)
            throw std::bad_alloc();
        chunk = map(roundedUp(headerBytes + rounded, hugePageBytes));
    } else {
        if (current_ == nullptr || rounded > chunkBytes - current_->usedBytes)
            current_ = map(chunkBytes);
        chunk = current_;
    }
    auto* memory = reinterpret_cast<std::byte*>(chunk) + chunk->usedBytes;
    chunk->usedBytes += rounded;
    ++chunk->liveAllocations;
    remember(memory, rounded);
    latest_ = memory;
    latestBytes_ = rounded;
    return memory;
}

void HugePageArena::free(void* memory) noexcept
{
    if (memory == nullptr)
        return;
    auto* chunk = chunkOf(memory);
    const std::lock_guard lock(mutex_);
    const auto recent = std::find_if(recent_.begin(), recent_.end(), [&](const Block& block) { return block.memory == memory; });
    const Block freed = recent != recent_.end() ? std::exchange(*recent, {}) : Block{};
    const bool wasLatest = memory == latest_;
    if (wasLatest)
        latest_ = nullptr;
    if (--chunk->liveAllocations == 0) {
        // Nothing in the chunk to zero or keep as a spare: the whole mapping goes.
        const auto base = reinterpret_cast<std::byte*>(chunk);
        for (auto& spare : spares_)
            if (spare.memory >= base && spare.memory < base + chunk->mappedBytes)
                spare = {};
        if (chunk == current_)
            current_ = nullptr;
        unmap(chunk);
    } else if (wasLatest) {
        // Freed before anything else was cut: the chunk cuts its space again.
        std::memset(memory, 0, latestBytes_);
        chunk->usedBytes -= latestBytes_;
    } else if (freed.memory != nullptr) {
        spares_[nextSpare_] = freed;
        nextSpare_ = (nextSpare_ + 1) % trackedBlocks;
    }
}

HugePageArena::Chunk* HugePageArena::chunkOf(void* memory)
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(memory) & ~(chunkBytes - 1));
}

void HugePageArena::remember(std::byte* memory, std::size_t bytes)
{
    recent_[nextRecent_] = {memory, bytes};
    nextRecent_ = (nextRecent_ + 1) % trackedBlocks;
}

std::size_t HugePageArena::getMappedBytes() const
{
    const std::lock_guard lock(mutex_);
    return mappedBytes_;
}

std::size_t HugePageArena::getAllocationCount() const
{
    const std::lock_guard lock(mutex_);
    return allocationCount_;
}

HugePageArena::Chunk* HugePageArena::map(std::size_t bytes)
{
    // Over-map by one chunk and trim both ends to get a chunk-aligned base.
    if (bytes > std::numeric_limits<std::size_t>::max() - chunkBytes)
        throw std::bad_alloc();
    void* mapped = mmap(nullptr, bytes + chunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const auto base = (start + chunkBytes - 1) & ~(chunkBytes - 1);
    if (base != start)
        munmap(mapped, base - start);
    if (const auto end = start + bytes + chunkBytes; end != base + bytes)
        munmap(reinterpret_cast<void*>(base + bytes), end - (base + bytes));
    // Advice only: where huge pages are off the mapping still works in small pages.
    madvise(reinterpret_cast<void*>(base), bytes, MADV_HUGEPAGE);
    mappedBytes_ += bytes;
    return new (reinterpret_cast<void*>(base)) Chunk{bytes, roundedUp(sizeof(Chunk), alignment_), 0};
}

void HugePageArena::unmap(Chunk* chunk) noexcept
{
    mappedBytes_ -= chunk->mappedBytes;
    munmap(chunk, chunk->mappedBytes);
}

HugePageArena& HugePageArena::getShared()
{
    // Never destroyed: static objects that outlive main's return (the FFT plans' twiddle tables)
    // still give their memory back to it.
    static auto* const arena = new HugePageArena(getSpectrumAlignment());
    return *arena;
}

bool usesHugePageArena()
{
#if defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    return true;
#else
    return false;
#endif
}

std::size_t getHugePageArenaMappedBytes()
{
    return usesHugePageArena() ? HugePageArena::getShared().getMappedBytes() : 0;
}

std::size_t getHugePageArenaAllocationCount()
{
    return usesHugePageArena() ? HugePageArena::getShared().getAllocationCount() : 0;
}

} // namespace voskar::vkcl
