/*
 * Builds convolvers that draw on common transformers instead of owning one each. The constructor
 * fixes the block size, sharing count and optional partition maximum, and later calls are checked
 * against these before anything is built. Tail transformers are created on demand and kept in the
 * factory, so the creation methods for tails change its state without a lock and must not run
 * concurrently.
 */
#include "dsp/convolution/CoupledConvolutionFactory.h"

#include "dsp/convolution/ConvolutionExceptions.h"
#include "dsp/convolution/ModeEvaluator.h"
#include "dsp/convolution/NonUniformConvolver.h"
#include "dsp/convolution/UniformConvolver.h"
#include "dsp/fft/Decimator.h"

#include <stdexcept>

namespace voskar::vkcl::convolution {

namespace {

std::size_t checkedBlockSize(std::int32_t blockSize)
{
    if (blockSize <= 0)
        throw std::invalid_argument("Block size must be greater than 0");
    return static_cast<std::size_t>(blockSize);
}

} // namespace

// The size check sits inside the transformer's initialiser, so a bad block size throws before any
// transformer is made and no factory comes into being.
CoupledConvolutionFactory::CoupledConvolutionFactory(std::int32_t blockSize, std::size_t sharingCount,
                                                     std::optional<std::int32_t> maxPartitions)
    : blockSize_(blockSize), sharingCount_(sharingCount), maxPartitions_(maxPartitions),
      uniformTransformer_(std::make_shared<UniformTransformer>(checkedBlockSize(blockSize), sharingCount))
{
}

CoupledConvolutionFactory::~CoupledConvolutionFactory() = default;

// The match must be exact because the shared transformers are built for blockSize_. Since the
// constructor accepted only a positive blockSize_, a match also proves the argument positive,
// which the casts to size_t in the tail methods rely on.
void CoupledConvolutionFactory::checkBlockSize(std::int32_t blockSize) const
{
    if (blockSize != blockSize_)
        throw BufferSizeMismatch();
}

std::unique_ptr<UniformConvolver> CoupledConvolutionFactory::createUniformConvolver(std::int32_t blockSize,
                                                                                    std::int32_t responseLength,
                                                                                    std::optional<std::int32_t> maxPartitions)
{
    checkBlockSize(blockSize);
    // A conflict needs two values: 8 in the factory and 4 in the call throws. With only one of
    // them set, that one is used, and with neither the convolver gets no maximum.
    if (maxPartitions && maxPartitions_ && *maxPartitions != *maxPartitions_)
        throw MaxPartitionsMismatch();
    return std::make_unique<UniformConvolver>(responseLength, uniformTransformer_,
                                              maxPartitions ? maxPartitions : maxPartitions_);
}

std::unique_ptr<NonUniformConvolver> CoupledConvolutionFactory::createNonUniformConvolver(std::int32_t blockSize,
                                                                                          std::int32_t responseLength)
{
    checkBlockSize(blockSize);
    // Filled by the first small tail and reused by later ones. If construction throws, the pointer
    // stays empty and the next call tries again.
    if (!smallTransformer_)
        smallTransformer_ = std::make_shared<NonUniformSplitRadixTransformer>(static_cast<std::size_t>(blockSize), sharingCount_,
                                                                              NonUniformVariant::Small, fft::DecimatorFactory());
    return std::make_unique<NonUniformConvolver>(responseLength, smallTransformer_, static_cast<std::size_t>(blockSize),
                                                 NonUniformVariant::Small, fft::DecimatorFactory());
}

std::unique_ptr<NonUniformConvolver> CoupledConvolutionFactory::createLargeNonUniformConvolver(std::int32_t blockSize,
                                                                                               std::int32_t responseLength)
{
    checkBlockSize(blockSize);
    // Large tails have a slot of their own because a transformer is built for one variant; a
    // factory asked for both kinds holds two tail transformers.
    if (!largeTransformer_)
        largeTransformer_ = std::make_shared<NonUniformSplitRadixTransformer>(static_cast<std::size_t>(blockSize), sharingCount_,
                                                                              NonUniformVariant::Large, fft::DecimatorFactory());
    return std::make_unique<NonUniformConvolver>(responseLength, largeTransformer_, static_cast<std::size_t>(blockSize),
                                                 NonUniformVariant::Large, fft::DecimatorFactory());
}

// Evaluators are not shared: each call returns a new one, independent of the factory's block size
// and transformers.
std::unique_ptr<IModeEvaluator> CoupledConvolutionFactory::createModeEvaluator()
{
    return std::make_unique<ModeEvaluator>();
}

} // namespace voskar::vkcl::convolution
