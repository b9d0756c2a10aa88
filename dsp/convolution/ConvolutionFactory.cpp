/*
 * Builds independent convolvers: each creation call makes a new transformer with a sharing count
 * of 1 and hands it to the one convolver it returns. The two tail methods differ only in the
 * variant they pass to makeTail(). The factory has no state of its own, so the order of calls does
 * not matter.
 */
#include "dsp/convolution/ConvolutionFactory.h"

#include "dsp/convolution/ModeEvaluator.h"
#include "dsp/convolution/NonUniformConvolver.h"
#include "dsp/convolution/UniformConvolver.h"
#include "dsp/fft/Decimator.h"

#include <stdexcept>

namespace voskar::vkcl::convolution {

namespace {

// The test comes while the value is still signed: cast to size_t first, -1 would turn into the
// largest size instead of an error.
std::size_t checkedBlockSize(std::int32_t blockSize)
{
    if (blockSize <= 0)
        throw std::invalid_argument("Block size must be greater than 0");
    return static_cast<std::size_t>(blockSize);
}

// Transformer and convolver receive the same block size, variant and decimators; a change to one
// construction must be made in the other too, or the pair no longer agrees.
std::unique_ptr<NonUniformConvolver> makeTail(std::int32_t blockSize, std::int32_t responseLength, NonUniformVariant variant)
{
    const auto b = checkedBlockSize(blockSize);
    const fft::DecimatorFactory decimators;
    auto transformer = std::make_shared<NonUniformSplitRadixTransformer>(b, 1, variant, decimators);
    return std::make_unique<NonUniformConvolver>(responseLength, std::move(transformer), b, variant, decimators);
}

} // namespace

std::unique_ptr<UniformConvolver> ConvolutionFactory::createUniformConvolver(std::int32_t blockSize, std::int32_t responseLength,
                                                                             std::optional<std::int32_t> maxPartitions)
{
    // Only the block size is checked here; the response length and the optional maximum reach the
    // convolver as given.
    auto transformer = std::make_shared<UniformTransformer>(checkedBlockSize(blockSize), 1);
    return std::make_unique<UniformConvolver>(responseLength, std::move(transformer), maxPartitions);
}

std::unique_ptr<NonUniformConvolver> ConvolutionFactory::createNonUniformConvolver(std::int32_t blockSize,
                                                                                   std::int32_t responseLength)
{
    return makeTail(blockSize, responseLength, NonUniformVariant::Small);
}

std::unique_ptr<NonUniformConvolver> ConvolutionFactory::createLargeNonUniformConvolver(std::int32_t blockSize,
                                                                                        std::int32_t responseLength)
{
    return makeTail(blockSize, responseLength, NonUniformVariant::Large);
}

std::unique_ptr<IModeEvaluator> ConvolutionFactory::createModeEvaluator()
{
    return std::make_unique<ModeEvaluator>();
}

} // namespace voskar::vkcl::convolution
