#pragma once

#include <boost/circular_buffer.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace voskar::halvix::engine {

// Lets the host call with any block length while the renderer always sees whole engine blocks.
// Each channel runs through an input and an output FIFO of two blocks; the output FIFOs start
// with one block of zeros, so every channel comes back delayed by exactly one engine block.
class BlockSizeAdapter final {
public:
    // Receives the scratch channel pointers and the engine block size.
    using BlockCallback = std::function<void(float* const* channels, std::size_t numSamples)>;

    BlockSizeAdapter(std::size_t numChannels, std::uint64_t blockSize, BlockCallback callback);

    // Real-time safe. Channels 0 .. numChannels-1 are overwritten with their delayed signal.
    // A call longer than one engine block is handled in chunks of at most one block. With
    // bypass set, blocks move through unrendered and the callback is not called.
    void process(float* const* channels, std::size_t numSamples, bool bypass);

    std::uint64_t getBlockSize() const { return blockSize_; }

private:
    void processChunk(float* const* channels, std::size_t offset, std::size_t numSamples, bool bypass);

    std::uint64_t blockSize_;
    std::vector<boost::circular_buffer<float>> inputFifos_;
    std::vector<boost::circular_buffer<float>> outputFifos_;
    std::vector<std::vector<float>> scratch_;
    std::vector<float*> scratchPointers_;
    BlockCallback callback_;
};

} // namespace voskar::halvix::engine
