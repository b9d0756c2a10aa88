#include "dsp/convolution/NonUniformSplitRadixTransformer.h"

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

// Whether sub-block j of a frame of real samples is the conjugate mirror of another one, so that its
// spectrum is never computed (the convolvers take the mirror's values from the other): sub-block 3
// of the small variant (the mirror of 1); sub-blocks 3 (of 1), 10 (of 9), 11 (of 8) and 12 ... 15
// (of 4 ... 7) of the large variant.
bool isMirrorSubBlock(NonUniformVariant variant, std::size_t subBlock)
{
    if (variant == NonUniformVariant::Small)
        return subBlock == 3;
    return subBlock == 3 || subBlock >= 10;
}

} // namespace

NonUniformShape::NonUniformShape(std::size_t blockSize, NonUniformVariant variant)
    : partitionFactor(variant == NonUniformVariant::Small ? 2 * 4 : 2 * 4 * 4), subTransforms(partitionFactor / 2),
      partitionSize(partitionFactor * checkedBlockSize(blockSize)), frameSize(2 * partitionSize)
{
}

NonUniformSplitRadixTransformer::NonUniformSplitRadixTransformer(std::size_t blockSize, std::size_t sharingCount,
                                                                 NonUniformVariant variant,
                                                                 const fft::IDecimatorFactory& decimatorFactory)
    : blockSize_(blockSize), shape_(blockSize, variant), variant_(variant),
      samples_(allocateAligned<float>(shape_.partitionSize)), filling_(shape_.frameSize), transforming_(shape_.frameSize),
      spectrum_(shape_.frameSize), mainDecimator_(decimatorFactory.createDecimator(shape_.frameSize, shape_.subTransforms)),
      secondaryDecimator_(variant == NonUniformVariant::Large ? decimatorFactory.createDecimator(shape_.frameSize / 4, 1)
                                                              : nullptr),
      subTransforms_(shape_.frameSize, shape_.subTransforms), sharingCount_(sharingCount)
{
    if (sharingCount == 0)
        throw std::invalid_argument("Sharing count must be greater than 0");
}

NonUniformFrame NonUniformSplitRadixTransformer::transform(std::span<const float> input)
{
    if (sharingCounter_ != 0) {
        sharingCounter_ = (sharingCounter_ + 1) % sharingCount_;
        return {step_, &spectrum_};
    }
    const auto c = shape_.partitionFactor;
    const auto b = blockSize_;
    step_ = (step_ + 1) % c;
    if (step_ == 0)
        filling_.swap(transforming_);

    // A frame is its c blocks followed by P zeros. The butterflies of first-stage step k need blocks
    // k and k + c/2 and write all their values into the frame, so the stage is complete, and the
    // frame wholly written, when the frame's last block is in.
    float* block = samples_.get() + step_ * b;
    const auto count = std::min(input.size(), b);
    std::copy_n(input.data(), count, block);
    std::fill(block + count, block + b, 0.0f);
    if (step_ >= c / 2)
        mainDecimator_->forwardRealStep(samples_.get(), filling_, step_ - c / 2);
    // Second stage, one quarter of the frame every eighth block, ahead of that quarter's
    // sub-transforms; the last quarter holds mirrors only.
    if (variant_ == NonUniformVariant::Large && step_ % 8 == 0 && step_ / 8 != 3)
        secondaryDecimator_->forwardStep(transforming_, step_ / 2);
    if (step_ % 2 == 0 && !isMirrorSubBlock(variant_, step_ / 2))
        subTransforms_.forward(transforming_, spectrum_, step_ / 2);

    sharingCounter_ = (sharingCounter_ + 1) % sharingCount_;
    return {step_, &spectrum_};
}

} // namespace voskar::vkcl::convolution
