#pragma once

#include <array>
#include <cstddef>
#include <mutex>

// Spectra, input rings and FFT buffers on transparent huge pages. The multiply-accumulate of the
// long tails streams megabytes of them per partition period; spread over thousands of heap blocks
// in 4 KB pages they cost a TLB miss every few kilobytes. The arena packs them into large anonymous
// mappings that the kernel is asked to back with 2 MB pages.
namespace voskar::vkcl {

class HugePageArena final {
public:
    // Size and alignment of the mappings that small allocations share.
    static constexpr std::size_t chunkBytes = std::size_t{4} << 20;

    // alignment: of every allocation, a power of two.
    explicit HugePageArena(std::size_t alignment);
    // Chunks whose allocations are still alive stay mapped: free them first.
    ~HugePageArena() = default;
    HugePageArena(const HugePageArena&) = delete;
    HugePageArena& operator=(const HugePageArena&) = delete;

    // Zero-filled memory of at least bytes (at least one byte) at the arena's alignment. Throws
    // std::bad_alloc when no mapping can be made. Locks: not for the audio thread.
    void* allocate(std::size_t bytes);
    // Gives back memory from allocate (null is ignored); a mapping is unmapped once nothing in it is
    // alive. Locks: not for the audio thread.
    void free(void* memory) noexcept;

    // Bytes of address space the arena holds mapped now.
    std::size_t getMappedBytes() const;
    // Blocks handed out since the arena was made. Most need no new mapping, so nothing else shows
    // them to a test that counts allocations.
    std::size_t getAllocationCount() const;

    // The process-wide arena behind allocateAlignedBytes, aligned at getSpectrumAlignment().
    static HugePageArena& getShared();

private:
    struct Chunk;

    // The chunk that holds a block: the base its address is masked to.
    static Chunk* chunkOf(void* memory);
    Chunk* map(std::size_t bytes);
    void unmap(Chunk* chunk) noexcept;

    const std::size_t alignment_;
    mutable std::mutex mutex_;
    // The shared chunk new small allocations are cut from, null before the first and once it emptied.
    Chunk* current_ = nullptr;
    std::size_t mappedBytes_ = 0;
    std::size_t allocationCount_ = 0;
    // The block cut last, while it is the last one in its chunk.
    void* latest_ = nullptr;
    std::size_t latestBytes_ = 0;

    // Building an engine frees temporaries between longer-lived blocks; their space would stay
    // lost while their chunk lives. The blocks handed out most recently are remembered with their
    // sizes, so that one freed soon after becomes a spare that the next block of its size takes.
    struct Block {
        std::byte* memory = nullptr;
        std::size_t bytes = 0;
    };
    static constexpr std::size_t trackedBlocks = 64;
    void remember(std::byte* memory, std::size_t bytes);
    std::array<Block, trackedBlocks> recent_{};
    std::size_t nextRecent_ = 0;
    std::array<Block, trackedBlocks> spares_{};
    std::size_t nextSpare_ = 0;
};

// True where allocateAlignedBytes takes its memory from the process-wide arena: on Linux, unless
// the build runs under AddressSanitizer or ThreadSanitizer, which must see the buffers as heap.
bool usesHugePageArena();

// Bytes the process-wide arena holds mapped (heap statistics such as mallinfo2 do not see them),
// and the blocks it has handed out; 0 where it is not in use.
std::size_t getHugePageArenaMappedBytes();
std::size_t getHugePageArenaAllocationCount();

} // namespace voskar::vkcl
