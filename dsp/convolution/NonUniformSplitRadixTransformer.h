#pragma once

#include "dsp/ComplexBuffer.h"
#include "dsp/fft/Decimator.h"
#include "dsp/fft/SubTransformPlan.h"

#include <cstddef>
#include <memory>
#include <span>

namespace voskar::vkcl::convolution {

// The two tail shapes for block size B: partitions of P = c*B samples in FFT frames of F = 2P.
enum class NonUniformVariant {
    Small, // c = 8: one radix-4 stage, 4 sub-transforms of 4B
    Large  // c = 32: two radix-4 stages, 16 sub-transforms of 4B
};

// Shape of a variant for block size B; throws std::invalid_argument for a block size of 0.
struct NonUniformShape {
    NonUniformShape(std::size_t blockSize, NonUniformVariant variant);

    std::size_t partitionFactor; // c
    std::size_t subTransforms;   // m = c/2
    std::size_t partitionSize;   // P = c*B
    std::size_t frameSize;       // F = 2P
};

// The step of the partition period (0 ... c - 1) a block belongs to, and the frame whose spectrum is
// being built during this period: each of its sub-blocks holds its spectrum from the step that
// transforms it to the end of the period.
struct NonUniformFrame {
    std::size_t step;
    const ComplexBuffer* spectrum;
};

// The forward transforms of the input of non-uniformly partitioned convolvers, spread evenly over
// the blocks of a partition period.
class INonUniformTransformer {
public:
    virtual ~INonUniformTransformer() = default;
    // Real-time safe. Takes one block of B samples.
    virtual NonUniformFrame transform(std::span<const float> input) = 0;
    // The next call computes again (the start of a block for every sharer).
    virtual void resetSharing() = 0;
};

// Collects a frame block by block (its c blocks followed by P zeros, of which only the c blocks are
// kept as samples), runs the first decimation stage from them into the frame during the second
// half of the period, and during the next period the second stage (large variant) and the
// sub-transforms, one every second block, out of place into the frame it returns (so no sub-block
// is copied back), leaving the mirror sub-blocks (and the large variant's last quarter, all
// mirrors) untransformed. With a sharing count d > 1, d convolvers fed the same input use one
// transformer; they must call it in strict turn, each with the same input.
class NonUniformSplitRadixTransformer final : public INonUniformTransformer {
public:
    // Throws std::invalid_argument for a block size or sharing count of 0.
    NonUniformSplitRadixTransformer(std::size_t blockSize, std::size_t sharingCount, NonUniformVariant variant,
                                    const fft::IDecimatorFactory& decimatorFactory);

    NonUniformFrame transform(std::span<const float> input) override;
    void resetSharing() override { sharingCounter_ = 0; }

private:
    std::size_t blockSize_;
    NonUniformShape shape_;
    NonUniformVariant variant_;
    // The first half of the frame being filled.
    AlignedArray<float> samples_;
    ComplexBuffer filling_;
    ComplexBuffer transforming_;
    // The sub-blocks of transforming_ transformed so far.
    ComplexBuffer spectrum_;
    std::unique_ptr<fft::IDecimator> mainDecimator_;
    std::unique_ptr<fft::IDecimator> secondaryDecimator_;
    fft::SubTransformPlan subTransforms_;
    std::size_t sharingCount_;
    std::size_t sharingCounter_ = 0;
    std::size_t step_ = 0;
};

} // namespace voskar::vkcl::convolution
