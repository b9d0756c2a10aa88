/*
 * Trades host samples for rendered ones at a fill position common to all channels, and has each
 * block rendered in place once it is full. The fill position carries over between calls, so the
 * host's block lengths may vary freely.
 */
#include "engine/BlockSizeAdapter.h"

#include <algorithm>

namespace voskar::halvix::engine {

BlockSizeAdapter::BlockSizeAdapter(std::size_t numChannels, std::uint64_t blockSize, BlockCallback callback)
    : blockSize_(blockSize), buffers_(2 * numChannels, std::vector<float>(blockSize, 0.0f)), callback_(std::move(callback))
{
    // The rendered buffers start as the engine's latency: one block of zeros still to give out.
    for (std::size_t c = 0; c < numChannels; ++c) {
        // Even buffers start as gathering, odd ones as rendered. These pointers are what trades
        // places later, so buffers_ must never be resized.
        gathering_.push_back(buffers_[2 * c].data());
        rendered_.push_back(buffers_[2 * c + 1].data());
    }
}

void BlockSizeAdapter::process(float* const* channels, std::size_t numSamples, bool bypass)
{
    // The block size must be above zero, or offset would not advance.
    for (std::size_t offset = 0; offset < numSamples; offset += blockSize_)
        processChunk(channels, offset, std::min<std::size_t>(blockSize_, numSamples - offset), bypass);
}

void BlockSizeAdapter::processChunk(float* const* channels, std::size_t offset, std::size_t numSamples, bool bypass)
{
    const std::size_t toComplete = blockSize_ - filled_;
    if (numSamples < toComplete) {
        exchange(channels, offset, numSamples);
        filled_ += numSamples;
        return;
    }

    // The samples that complete the block take the places of the last rendered samples.
    exchange(channels, offset, toComplete);
    // On bypass the gathered input goes out as it is, one block late as usual, so switching does
    // not shift the signal in time.
    if (!bypass)
        callback_(gathering_.data(), blockSize_);
    gathering_.swap(rendered_);
    // Must be reset before the next exchange, which copies at filled_. With blocks of 64, 48
    // samples gathered and a chunk of 40, 16 complete the block, and the other 24 start the new
    // one at position 0.
    filled_ = 0;
    exchange(channels, offset + toComplete, numSamples - toComplete);
    filled_ = numSamples - toComplete;
}

void BlockSizeAdapter::exchange(float* const* channels, std::size_t offset, std::size_t numSamples)
{
    for (std::size_t c = 0; c < gathering_.size(); ++c) {
        float* const host = channels[c] + offset;
        // The input is saved first, because the second copy overwrites the same host samples.
        std::copy_n(host, numSamples, gathering_[c] + filled_);
        std::copy_n(rendered_[c] + filled_, numSamples, host);
    }
}

} // namespace voskar::halvix::engine
