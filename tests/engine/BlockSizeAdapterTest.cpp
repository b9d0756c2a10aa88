/*
 * Drives BlockSizeAdapter with ramp signals and checks delay, block sizes and bypass from the
 * samples that come back. The tests go through runAdapter, which builds a new adapter, feeds it
 * one call after another and records the output and the size of each callback. expectedSample
 * gives the value due at a position, so a lost, repeated or shifted sample shows up at its index.
 * The ramp values and gains are exact in float, which is why the comparisons need no tolerance.
 */
#include "engine/BlockSizeAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace voskar::halvix::engine {
namespace {

// Feeds numFrames of a ramp signal per channel (channel c carries 1000 * c + n + 1) through
// the adapter in calls of the given sizes and returns what came out, channel by channel.
struct AdapterRun {
    std::vector<std::vector<float>> output;
    std::vector<std::size_t> blockCalls; // sample counts handed to the callback
};

AdapterRun runAdapter(std::size_t numChannels, std::uint64_t blockSize, const std::vector<std::size_t>& callSizes, bool bypass,
                      float gain)
{
    AdapterRun run;
    // The callback scales in place, so a gain other than 1 tells rendered samples from merely
    // delayed ones. It holds a reference to run, which therefore has to be declared before the
    // adapter.
    BlockSizeAdapter adapter(numChannels, blockSize, [&](float* const* channels, std::size_t numSamples) {
        run.blockCalls.push_back(numSamples);
        for (std::size_t c = 0; c < numChannels; ++c)
            for (std::size_t k = 0; k < numSamples; ++k)
                channels[c][k] *= gain;
    });
    run.output.assign(numChannels, {});
    std::size_t position = 0;
    for (const auto size : callSizes) {
        std::vector<std::vector<float>> block(numChannels, std::vector<float>(size));
        std::vector<float*> pointers;
        for (std::size_t c = 0; c < numChannels; ++c) {
            // position carries the ramp on from call to call, so the signal does not depend on how
            // it is cut up. The + 1 keeps channel 0 from starting with a zero that would look like
            // the initial silence.
            for (std::size_t k = 0; k < size; ++k)
                block[c][k] = static_cast<float>(1000 * c + position + k + 1);
            pointers.push_back(block[c].data());
        }
        // The output replaces the input in the same buffers, so block is read back only after this
        // call.
        adapter.process(pointers.data(), size, bypass);
        for (std::size_t c = 0; c < numChannels; ++c)
            run.output[c].insert(run.output[c].end(), block[c].begin(), block[c].end());
        position += size;
    }
    return run;
}

// Sample n of channel c after the adapter: the input of n - blockSize times the gain, 0 before.
float expectedSample(std::size_t c, std::size_t n, std::uint64_t blockSize, float gain)
{
    // The comparison has to come first: both values are unsigned and the difference would wrap.
    // For c = 1, n = 130, blockSize = 128 and gain 2 the result is 2 * (1000 + 2 + 1) = 2006.
    return n < blockSize ? 0.0f : gain * static_cast<float>(1000 * c + n - blockSize + 1);
}

TEST(BlockSizeAdapter, DelaysEveryChannelByExactlyOneBlockForCallsUpToTheBlockSize)
{
    struct Case {
        const char* name;
        std::uint64_t blockSize;
        std::vector<std::size_t> callSizes;
    };
    // In the mixed case 1 + 63 fill a block exactly, while 17 + 5 leave 22 samples waiting, so the
    // next call of 64 completes a block after 42 of its samples.
    const Case cases[] = {
        {"whole blocks", 128, {128, 128, 128, 128}},
        {"calls of 100 with blocks of 128", 128, {100, 100, 100, 100, 100, 100}},
        {"single samples", 4, std::vector<std::size_t>(40, 1)},
        {"mixed", 64, {1, 63, 64, 17, 5, 64, 30, 64, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runAdapter(3, c.blockSize, c.callSizes, false, 2.0f);
        for (std::size_t ch = 0; ch < 3; ++ch)
            for (std::size_t n = 0; n < run.output[ch].size(); ++n)
                ASSERT_EQ(run.output[ch][n], expectedSample(ch, n, c.blockSize, 2.0f)) << "channel " << ch << " sample " << n;
        for (const auto calls : run.blockCalls)
            EXPECT_EQ(calls, c.blockSize);
    }
}

TEST(BlockSizeAdapter, RendersABlockOnlyOnceAWholeOneIsGathered)
{
    // Calls of 100 with blocks of 128: the first call leaves 100 waiting, the second renders.
    const auto first = runAdapter(1, 128, {100}, false, 1.0f);
    EXPECT_TRUE(first.blockCalls.empty());
    const auto second = runAdapter(1, 128, {100, 100}, false, 1.0f);
    // 200 samples make one block of 128 and leave 72 waiting.
    EXPECT_EQ(second.blockCalls.size(), 1u);
    // A first call of one whole block returns zeros and renders that block.
    const auto whole = runAdapter(2, 128, {128}, false, 1.0f);
    EXPECT_EQ(whole.blockCalls.size(), 1u);
    for (const auto& channel : whole.output)
        EXPECT_TRUE(std::all_of(channel.begin(), channel.end(), [](float s) { return s == 0.0f; }));
}

TEST(BlockSizeAdapter, RandomCallSizesGiveTheSameOutputAsWholeBlocks)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> size(1, 256);
    std::vector<std::size_t> callSizes;
    std::size_t total = 0;
    while (total < 256 * 40) {
        // The last size is cut so that the total is exactly 40 blocks of 256; otherwise the two
        // outputs would differ in length and could not compare equal.
        callSizes.push_back(std::min<std::size_t>(size(random), 256 * 40 - total));
        total += callSizes.back();
    }
    const auto random_ = runAdapter(2, 256, callSizes, false, 0.5f);
    const auto whole = runAdapter(2, 256, std::vector<std::size_t>(40, 256), false, 0.5f);
    EXPECT_EQ(random_.output, whole.output);
}

TEST(BlockSizeAdapter, SplitsCallsLongerThanOneBlock)
{
    // 200 samples span three blocks of 64 plus 8, so one call has to render several times and
    // still keep the delay at 64.
    const auto run = runAdapter(2, 64, {200, 64, 300, 7}, false, 3.0f);
    for (std::size_t ch = 0; ch < 2; ++ch)
        for (std::size_t n = 0; n < run.output[ch].size(); ++n)
            ASSERT_EQ(run.output[ch][n], expectedSample(ch, n, 64, 3.0f)) << "sample " << n;
}

TEST(BlockSizeAdapter, BypassDelaysTheInputWithoutCallingTheRenderer)
{
    // The gain of 5 would show in the output if the callback ran; the expected values use 1.
    const auto run = runAdapter(4, 32, {32, 10, 22, 32, 32}, true, 5.0f);
    EXPECT_TRUE(run.blockCalls.empty());
    for (std::size_t ch = 0; ch < 4; ++ch)
        for (std::size_t n = 0; n < run.output[ch].size(); ++n)
            ASSERT_EQ(run.output[ch][n], expectedSample(ch, n, 32, 1.0f));
}

} // namespace
} // namespace voskar::halvix::engine
