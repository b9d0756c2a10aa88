#pragma once

#include "dsp/ComplexBuffer.h"
#include "dsp/fft/FftPlan.h"

#include <cstddef>
#include <span>

namespace voskar::vkcl::convolution {

// The forward transforms of the input of uniformly partitioned convolvers.
class IUniformTransformer {
public:
    virtual ~IUniformTransformer() = default;
    // Real-time safe. Slides the 2N-sample window by one block of N samples and writes its spectrum
    // (N + 1 values) to output.
    virtual void transform(std::span<const float> input, ComplexBuffer& output) = 0;
    virtual std::size_t getPartitionSize() const = 0;
    virtual std::size_t getFftSize() const = 0;
};

// With a sharing count d > 1, d convolvers fed the same input use one transformer: in every block
// the first caller computes the spectrum and the other d - 1 receive a copy. They must call it in
// strict turn, each with the same input.
class UniformTransformer final : public IUniformTransformer {
public:
    // Throws std::invalid_argument for a block size or sharing count of 0.
    UniformTransformer(std::size_t blockSize, std::size_t sharingCount);

    void transform(std::span<const float> input, ComplexBuffer& output) override;
    std::size_t getPartitionSize() const override { return partitionSize_; }
    std::size_t getFftSize() const override { return 2 * partitionSize_; }

private:
    std::size_t partitionSize_;
    fft::RealFft fft_;
    AlignedArray<float> window_;
    ComplexBuffer cache_;
    std::size_t sharingCount_;
    std::size_t sharingCounter_ = 0;
};

} // namespace voskar::vkcl::convolution
