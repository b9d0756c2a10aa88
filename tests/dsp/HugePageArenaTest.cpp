#include "dsp/ComplexBuffer.h"
#include "dsp/HugePageArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace vkcl = voskar::vkcl;

namespace {

constexpr std::size_t alignment = 64;
constexpr auto chunk = vkcl::HugePageArena::chunkBytes;

struct Block {
    std::byte* memory;
    std::size_t bytes;
};

bool isAligned(const void* memory)
{
    return reinterpret_cast<std::uintptr_t>(memory) % alignment == 0;
}

bool isZero(const Block& block)
{
    return std::all_of(block.memory, block.memory + block.bytes, [](std::byte b) { return b == std::byte{0}; });
}

bool isFilledWith(const Block& block, std::byte value)
{
    return std::all_of(block.memory, block.memory + block.bytes, [&](std::byte b) { return b == value; });
}

Block allocate(vkcl::HugePageArena& arena, std::size_t bytes)
{
    return {static_cast<std::byte*>(arena.allocate(bytes)), bytes};
}

} // namespace

// Every block comes aligned and zero-filled, including one cut from a chunk whose earlier blocks
// were written and freed, and one from a chunk mapped after the previous one was given back; and
// no two live blocks overlap (each keeps the value written into it).
TEST(HugePageArena, BlocksAreAlignedZeroedAndDistinct)
{
    vkcl::HugePageArena arena(alignment);
    const std::size_t sizes[] = {0, 1, 63, 64, 65, 4096, 100000, chunk / 3, chunk - 4096, 2 * chunk + 1};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<Block> blocks;
        for (const auto bytes : sizes) {
            SCOPED_TRACE(bytes);
            blocks.push_back(allocate(arena, bytes));
            EXPECT_TRUE(isAligned(blocks.back().memory));
            EXPECT_TRUE(isZero(blocks.back()));
            std::memset(blocks.back().memory, static_cast<int>(blocks.size()), bytes);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            SCOPED_TRACE(sizes[i]);
            EXPECT_TRUE(isFilledWith(blocks[i], static_cast<std::byte>(i + 1)));
        }
        // Freed and allocated again while the chunk still holds the first block.
        arena.free(blocks[2].memory);
        blocks[2] = allocate(arena, sizes[2]);
        EXPECT_TRUE(isZero(blocks[2]));
        for (const auto& block : blocks)
            arena.free(block.memory);
        EXPECT_EQ(arena.getMappedBytes(), 0u);
    }
    arena.free(nullptr);
}

// Temporaries freed while their chunk lives on: the space of one freed right away is cut again, and
// a block of the size of one freed a little later takes its place; both come zeroed. Once the
// chunk is given back, its freed blocks are not handed out again.
TEST(HugePageArena, SpaceOfFreedTemporariesIsHandedOutAgainZeroed)
{
    vkcl::HugePageArena arena(alignment);
    // Writes the block, frees it and allocates one of its size, which must take its place.
    const auto replace = [&](const Block& block) {
        std::memset(block.memory, 0xff, block.bytes);
        arena.free(block.memory);
        const auto again = allocate(arena, block.bytes);
        EXPECT_EQ(again.memory, block.memory);
        EXPECT_TRUE(isZero(again));
        return again;
    };
    const auto keeper = allocate(arena, 100);
    const auto cutAgain = replace(allocate(arena, 5000));
    const auto later = allocate(arena, 3000);
    const auto sameSize = replace(cutAgain);

    arena.free(later.memory);
    arena.free(keeper.memory);
    arena.free(sameSize.memory);
    ASSERT_EQ(arena.getMappedBytes(), 0u);
    const auto fresh = allocate(arena, 5000);
    EXPECT_EQ(arena.getMappedBytes(), chunk);
    EXPECT_TRUE(isZero(fresh));
    arena.free(fresh.memory);
}

// A block that takes its whole chunk with it when freed leaves the spares of other chunks alone,
// however many such chunks come and go.
TEST(HugePageArena, ChunksGivenBackKeepTheSparesOfOthers)
{
    vkcl::HugePageArena arena(alignment);
    const auto keeper = allocate(arena, 100);
    const auto temporary = allocate(arena, 5000);
    const auto after = allocate(arena, 100);
    arena.free(temporary.memory);
    for (int i = 0; i < 100; ++i) {
        const auto large = allocate(arena, 2 * chunk);
        const auto small = allocate(arena, 100);
        arena.free(large.memory);
        arena.free(small.memory);
    }
    const auto again = allocate(arena, 5000);
    EXPECT_EQ(again.memory, temporary.memory);
    for (const auto& block : {keeper, after, again})
        arena.free(block.memory);
    EXPECT_EQ(arena.getMappedBytes(), 0u);
}

// Small blocks over several chunks: a chunk is unmapped exactly when its last block goes, whatever
// the order of the frees, and a block never straddles two chunks.
TEST(HugePageArena, ChunksAreGivenBackWhenTheirLastBlockIsFreed)
{
    vkcl::HugePageArena arena(alignment);
    constexpr std::size_t bytes = 40000;
    std::vector<Block> blocks;
    while (arena.getMappedBytes() < 4 * chunk)
        blocks.push_back(allocate(arena, bytes));
    const auto chunkOf = [](const Block& block) { return reinterpret_cast<std::uintptr_t>(block.memory) / chunk; };
    for (const auto& block : blocks)
        EXPECT_EQ(chunkOf(block), (reinterpret_cast<std::uintptr_t>(block.memory) + bytes - 1) / chunk);

    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
    while (!blocks.empty()) {
        const auto last = blocks.back();
        blocks.pop_back();
        arena.free(last.memory);
        std::vector<std::uintptr_t> chunks;
        for (const auto& block : blocks)
            chunks.push_back(chunkOf(block));
        std::sort(chunks.begin(), chunks.end());
        chunks.erase(std::unique(chunks.begin(), chunks.end()), chunks.end());
        ASSERT_EQ(arena.getMappedBytes(), chunks.size() * chunk) << blocks.size() << " blocks left";
    }
}

// A block larger than a chunk gets a mapping of its own in whole huge pages, given back on its
// own, and leaves the shared chunk the small blocks are cut from as it was.
TEST(HugePageArena, BlocksLargerThanAChunkAreMappedApart)
{
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    vkcl::HugePageArena arena(alignment);
    const auto small = allocate(arena, 1000);
    ASSERT_EQ(arena.getMappedBytes(), chunk);

    const auto large = allocate(arena, 2 * chunk + 1);
    EXPECT_EQ(arena.getMappedBytes(), chunk + 2 * chunk + hugePage);
    EXPECT_TRUE(isZero(large));
    std::memset(large.memory, 0x5a, large.bytes);
    const auto next = allocate(arena, 1000);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(next.memory) / chunk, reinterpret_cast<std::uintptr_t>(small.memory) / chunk);

    arena.free(large.memory);
    EXPECT_EQ(arena.getMappedBytes(), chunk);
    arena.free(small.memory);
    arena.free(next.memory);
    EXPECT_EQ(arena.getMappedBytes(), 0u);
}

// Engines are built and released on several threads of a host at once.
TEST(HugePageArena, ThreadsAllocatingAndFreeingAtOnceKeepTheirBlocks)
{
    vkcl::HugePageArena arena(alignment);
    constexpr int threadCount = 4;
    std::vector<int> failures(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            std::uniform_int_distribution<std::size_t> size(1, 300000);
            std::vector<Block> live;
            for (int i = 0; i < 2000; ++i) {
                if (live.size() > 20 || (!live.empty() && random() % 3 == 0)) {
                    const auto index = random() % live.size();
                    failures[t] += !isFilledWith(live[index], static_cast<std::byte>(t + 1));
                    arena.free(live[index].memory);
                    live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
                } else {
                    live.push_back(allocate(arena, size(random)));
                    failures[t] += !isZero(live.back()) || !isAligned(live.back().memory);
                    std::memset(live.back().memory, t + 1, live.back().bytes);
                }
            }
            for (const auto& block : live) {
                failures[t] += !isFilledWith(block, static_cast<std::byte>(t + 1));
                arena.free(block.memory);
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    EXPECT_EQ(arena.getMappedBytes(), 0u);
}

// The spectra and FFT buffers take the arena where it is in use, and its mappings go with them.
TEST(HugePageArena, AlignedBuffersComeFromTheSharedArena)
{
    if (!vkcl::usesHugePageArena())
        GTEST_SKIP() << "the heap serves aligned buffers in this build";
    const auto before = vkcl::getHugePageArenaMappedBytes();
    {
        const vkcl::ComplexBuffer buffer(chunk / sizeof(vkcl::Complex));
        EXPECT_GE(vkcl::getHugePageArenaMappedBytes(), before + chunk);
    }
    EXPECT_EQ(vkcl::getHugePageArenaMappedBytes(), before);
}
