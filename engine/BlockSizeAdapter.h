#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace voskar::halvix::engine {

// Lets the host call with any block length while the renderer always sees whole engine blocks.
// Every channel comes back delayed by exactly one engine block: the output starts with one block
// of zeros.
//
// Each channel has two block buffers. One gathers the input of the next engine block, the other
// holds the last rendered block, whose remaining samples go out while the gathering one fills:
// both move by the same count in every call, so each sample is copied once in and once out and
// the two buffers trade places when a block is complete.
class BlockSizeAdapter final {
public:
    // Receives the channel pointers of the gathered block and the engine block size.
    using BlockCallback = std::function<void(float* const* channels, std::size_t numSamples)>;

    BlockSizeAdapter(std::size_t numChannels, std::uint64_t blockSize, BlockCallback callback);

    // Real-time safe. Channels 0 .. numChannels-1 are overwritten with their delayed signal.
    // A call longer than one engine block is handled in chunks of at most one block. With
    // bypass set, blocks move through unrendered and the callback is not called.
    void process(float* const* channels, std::size_t numSamples, bool bypass);

    std::uint64_t getBlockSize() const { return blockSize_; }

private:
    void processChunk(float* const* channels, std::size_t offset, std::size_t numSamples, bool bypass);
    // Moves numSamples of every channel from the caller into the gathering buffers at the fill
    // position, and as many rendered samples from the same position back to the caller.
    void exchange(float* const* channels, std::size_t offset, std::size_t numSamples);

    std::uint64_t blockSize_;
    std::vector<std::vector<float>> buffers_;
    std::vector<float*> gathering_;
    std::vector<float*> rendered_;
    // Samples gathered of the next block; rendered_ still has blockSize_ - filled_ to give out.
    std::size_t filled_ = 0;
    BlockCallback callback_;
};

} // namespace voskar::halvix::engine
