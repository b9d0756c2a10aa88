/*
 * Turns successive blocks of N samples into spectra of the latest 2N samples, running one FFT per
 * round of sharers and serving the rest of the round from a cache.
 */
#include "dsp/convolution/UniformTransformer.h"

#include <algorithm>
#include <stdexcept>

namespace voskar::vkcl::convolution {

namespace {

std::size_t checkedBlockSize(std::size_t blockSize)
{
    if (blockSize == 0)
        throw std::invalid_argument("Block size must be greater than 0");
    return blockSize;
}

} // namespace

// The size check sits in the first initializer because the FFT plan and buffers after it are sized
// from the block size.
UniformTransformer::UniformTransformer(std::size_t blockSize, std::size_t sharingCount)
    : partitionSize_(checkedBlockSize(blockSize)), fft_(2 * blockSize), window_(allocateAligned<float>(2 * blockSize)),
      cache_(sharingCount > 1 ? blockSize + 1 : 0), sharingCount_(sharingCount)
{
    if (sharingCount == 0)
        throw std::invalid_argument("Sharing count must be greater than 0");
}

void UniformTransformer::transform(std::span<const float> input, ComplexBuffer& output)
{
    const auto n = partitionSize_;
    const auto bins = n + 1;
    if (sharingCounter_ == 0) {
        float* window = window_.get();
        // The previous block becomes the older half before the new one overwrites its place; a
        // short input is padded with zeros.
        std::copy_n(window + n, n, window);
        const auto count = std::min(input.size(), n);
        std::copy_n(input.data(), count, window + n);
        std::fill(window + n + count, window + 2 * n, 0.0f);
        fft_.forward(window, output.data());
        if (sharingCount_ > 1)
            std::copy_n(output.data(), bins, cache_.data());
    } else {
        std::copy_n(cache_.data(), bins, output.data());
    }
    // With a count of 3 this runs 0, 1, 2, 0; a skipped call would hand the next block's first
    // caller the old spectrum.
    sharingCounter_ = (sharingCounter_ + 1) % sharingCount_;
}

} // namespace voskar::vkcl::convolution
