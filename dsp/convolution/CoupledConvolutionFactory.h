#pragma once

#include "dsp/convolution/IConvolutionFactory.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace voskar::vkcl::convolution {

class UniformTransformer;
class NonUniformSplitRadixTransformer;

// Every convolver it makes shares one transformer per kind (uniform, small and large tail), made
// with the block size and the sharing count: the uniform one here, a tail's with the first
// convolver of its kind (a tail transformer holds whole frames, large at large blocks). Convolvers
// that process the same input in turn thus compute every forward transform of it once.
class CoupledConvolutionFactory final : public IConvolutionFactory {
public:
    // Throws std::invalid_argument for a block size of 0 or less or a sharing count of 0.
    CoupledConvolutionFactory(std::int32_t blockSize, std::size_t sharingCount, std::optional<std::int32_t> maxPartitions);
    ~CoupledConvolutionFactory() override;

    // Throws vkcl::BufferSizeMismatch for another block size, vkcl::MaxPartitionsMismatch when the
    // factory and the call both carry a maximum and they differ.
    std::unique_ptr<UniformConvolver> createUniformConvolver(std::int32_t blockSize, std::int32_t responseLength,
                                                             std::optional<std::int32_t> maxPartitions) override;
    // Throw vkcl::BufferSizeMismatch for another block size.
    std::unique_ptr<NonUniformConvolver> createNonUniformConvolver(std::int32_t blockSize, std::int32_t responseLength) override;
    std::unique_ptr<NonUniformConvolver> createLargeNonUniformConvolver(std::int32_t blockSize,
                                                                        std::int32_t responseLength) override;
    std::unique_ptr<IModeEvaluator> createModeEvaluator() override;

private:
    void checkBlockSize(std::int32_t blockSize) const;

    std::int32_t blockSize_;
    std::size_t sharingCount_;
    std::optional<std::int32_t> maxPartitions_;
    std::shared_ptr<UniformTransformer> uniformTransformer_;
    std::shared_ptr<NonUniformSplitRadixTransformer> smallTransformer_;
    std::shared_ptr<NonUniformSplitRadixTransformer> largeTransformer_;
};

} // namespace voskar::vkcl::convolution
