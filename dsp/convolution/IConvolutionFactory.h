#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace voskar::vkcl::convolution {

class UniformConvolver;
class NonUniformConvolver;
class IModeEvaluator;

// Makes the convolvers of a Manager. Lengths are sample counts.
class IConvolutionFactory {
public:
    virtual ~IConvolutionFactory() = default;
    virtual std::unique_ptr<UniformConvolver> createUniformConvolver(std::int32_t blockSize, std::int32_t responseLength,
                                                                     std::optional<std::int32_t> maxPartitions) = 0;
    // The small variant: partitions of 8 blocks.
    virtual std::unique_ptr<NonUniformConvolver> createNonUniformConvolver(std::int32_t blockSize,
                                                                           std::int32_t responseLength) = 0;
    // The large variant: partitions of 32 blocks.
    virtual std::unique_ptr<NonUniformConvolver> createLargeNonUniformConvolver(std::int32_t blockSize,
                                                                                std::int32_t responseLength) = 0;
    virtual std::unique_ptr<IModeEvaluator> createModeEvaluator() = 0;
};

} // namespace voskar::vkcl::convolution
