#pragma once

#include "dsp/convolution/IConvolutionFactory.h"

namespace voskar::vkcl::convolution {

// Every convolver gets a transformer of its own. Block sizes of 0 or less throw std::invalid_argument.
class ConvolutionFactory final : public IConvolutionFactory {
public:
    std::unique_ptr<UniformConvolver> createUniformConvolver(std::int32_t blockSize, std::int32_t responseLength,
                                                             std::optional<std::int32_t> maxPartitions) override;
    std::unique_ptr<NonUniformConvolver> createNonUniformConvolver(std::int32_t blockSize, std::int32_t responseLength) override;
    std::unique_ptr<NonUniformConvolver> createLargeNonUniformConvolver(std::int32_t blockSize,
                                                                        std::int32_t responseLength) override;
    std::unique_ptr<IModeEvaluator> createModeEvaluator() override;
};

} // namespace voskar::vkcl::convolution
