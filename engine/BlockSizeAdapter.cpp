#include "engine/BlockSizeAdapter.h"

#include <algorithm>

namespace voskar::halvix::engine {

BlockSizeAdapter::BlockSizeAdapter(std::size_t numChannels, std::uint64_t blockSize, BlockCallback callback)
    : blockSize_(blockSize), inputFifos_(numChannels, boost::circular_buffer<float>(2 * blockSize)),
      outputFifos_(numChannels, boost::circular_buffer<float>(2 * blockSize)),
      scratch_(numChannels, std::vector<float>(blockSize, 0.0f)), callback_(std::move(callback))
{
    for (auto& channel : scratch_)
        scratchPointers_.push_back(channel.data());
    // The engine's latency: one block of zeros waiting in every output FIFO.
    for (auto& fifo : outputFifos_)
        fifo.insert(fifo.end(), blockSize_, 0.0f);
}

void BlockSizeAdapter::process(float* const* channels, std::size_t numSamples, bool bypass)
{
    for (std::size_t offset = 0; offset < numSamples; offset += blockSize_)
        processChunk(channels, offset, std::min<std::size_t>(blockSize_, numSamples - offset), bypass);
}

void BlockSizeAdapter::processChunk(float* const* channels, std::size_t offset, std::size_t numSamples, bool bypass)
{
    for (std::size_t c = 0; c < inputFifos_.size(); ++c) {
        const float* input = channels[c] + offset;
        for (std::size_t k = 0; k < numSamples; ++k)
            inputFifos_[c].push_back(input[k]);
    }

    if (!inputFifos_.empty() && inputFifos_[0].size() >= blockSize_) {
        for (std::size_t c = 0; c < inputFifos_.size(); ++c) {
            auto& fifo = inputFifos_[c];
            std::copy_n(fifo.begin(), blockSize_, scratch_[c].begin());
            fifo.erase_begin(blockSize_);
        }
        if (!bypass)
            callback_(scratchPointers_.data(), blockSize_);
        for (std::size_t c = 0; c < outputFifos_.size(); ++c)
            for (const float sample : scratch_[c])
                outputFifos_[c].push_back(sample);
    }

    // Input and output FIFOs together hold one block plus this chunk, so the pop always finds
    // numSamples samples.
    for (std::size_t c = 0; c < outputFifos_.size(); ++c) {
        auto& fifo = outputFifos_[c];
        std::copy_n(fifo.begin(), numSamples, channels[c] + offset);
        fifo.erase_begin(numSamples);
    }
}

} // namespace voskar::halvix::engine
