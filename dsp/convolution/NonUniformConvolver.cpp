#include "dsp/convolution/NonUniformConvolver.h"

#include "dsp/convolution/MultiplyAccumulate.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace voskar::vkcl::convolution {

namespace {

std::size_t partitionsFor(std::int32_t tailLength, std::size_t partitionSize)
{
    if (tailLength <= 0)
        return 0;
    return (static_cast<std::size_t>(tailLength) + partitionSize - 1) / partitionSize;
}

} // namespace

NonUniformConvolver::NonUniformConvolver(std::int32_t tailLength, std::shared_ptr<INonUniformTransformer> transformer,
                                         std::size_t blockSize, NonUniformVariant variant,
                                         const fft::IDecimatorFactory& decimatorFactory)
    : transformer_(std::move(transformer)), blockSize_(blockSize), variant_(variant), shape_(blockSize, variant),
      capacity_(partitionsFor(tailLength, shape_.partitionSize)), scale_(1.0f / static_cast<float>(4 * blockSize)),
      ownSpectra_(capacity_, shape_.frameSize), inputSpectra_(capacity_, shape_.frameSize), accumulator_(shape_.frameSize),
      finished_(shape_.frameSize), inputRows_(capacity_), responseRows_(capacity_),
      overlap_(allocateAligned<float>(shape_.partitionSize)),
      mainDecimator_(decimatorFactory.createDecimator(shape_.frameSize, shape_.subTransforms)),
      secondaryDecimator_(variant == NonUniformVariant::Large ? decimatorFactory.createDecimator(shape_.frameSize / 4, 1)
                                                              : nullptr),
      responseSubTransforms_(shape_.frameSize, shape_.subTransforms), outputSubTransforms_(shape_.frameSize, shape_.subTransforms)
{
}

void NonUniformConvolver::setImpulseResponse(std::span<const float> response, std::int32_t offset)
{
    computeSpectra(response, offset, ownSpectra_);
    setImpulseResponse(ownSpectra_);
}

ResponseSpectra NonUniformConvolver::prepareSpectra(std::span<const float> response, std::int32_t offset) const
{
    ResponseSpectra spectra(activePartitionsFor(response, offset), shape_.frameSize);
    computeSpectra(response, offset, spectra);
    return spectra;
}

void NonUniformConvolver::setImpulseResponse(const ResponseSpectra& spectra)
{
    assert(spectra.partitions.getLength() == shape_.frameSize && spectra.partitions.getNumRows() >= spectra.activePartitions);
    // A response that ends before the tail leaves the old spectra in place, unused.
    if (spectra.activePartitions == 0) {
        responseSpectra_ = &ownSpectra_;
        ownSpectra_.activePartitions = 0;
        return;
    }
    transformer_->resetSharing();
    responseSpectra_ = &spectra;
}

std::size_t NonUniformConvolver::activePartitionsFor(std::span<const float> response, std::int32_t offset) const
{
    const auto start = static_cast<std::size_t>(std::max(offset, 0));
    const auto available = response.size() > start ? response.size() - start : 0;
    return std::min(capacity_, (available + shape_.partitionSize - 1) / shape_.partitionSize);
}

void NonUniformConvolver::computeSpectra(std::span<const float> response, std::int32_t offset, ResponseSpectra& spectra) const
{
    const auto p = shape_.partitionSize;
    const auto start = static_cast<std::size_t>(std::max(offset, 0));
    const auto available = response.size() > start ? response.size() - start : 0;
    spectra.activePartitions = activePartitionsFor(response, offset);
    // Each partition gets the same permuted spectrum order as the input frames: its P samples and P
    // zeros through the first stage, the second stage (large variant) and all sub-transforms.
    for (std::size_t i = 0; i < spectra.activePartitions; ++i) {
        auto& spectrum = spectra.partitions[i];
        spectrum.clear();
        const auto count = std::min(p, available - i * p);
        const float* samples = response.data() + start + i * p;
        for (std::size_t t = 0; t < count; ++t)
            spectrum[t] = {samples[t], 0.0f};
        for (std::size_t k = 0; k < shape_.subTransforms; ++k)
            mainDecimator_->forwardRealStep(spectrum, k);
        if (variant_ == NonUniformVariant::Large)
            for (const std::size_t quarter : {0u, 4u, 8u, 12u})
                secondaryDecimator_->forwardStep(spectrum, quarter);
        responseSubTransforms_.forwardAll(spectrum);
    }
}

// Slice k: the 2B values from 2kB on; the c slices of a period cover the whole frame.
void NonUniformConvolver::multiplyAccumulateSlice(std::size_t step)
{
    const auto length = 2 * blockSize_;
    const auto start = step * length;
    std::fill_n(accumulator_.data() + start, length, Complex{});
    const auto& spectra = *responseSpectra_;
    const auto active = std::min(capacity_, spectra.activePartitions);
    for (std::size_t i = 0; i < active; ++i) {
        inputRows_[i] = inputSpectra_[(ring_ + capacity_ - i) % capacity_].data();
        responseRows_[i] = spectra.partitions[i].data();
    }
    multiplyAccumulateRows(inputRows_.data(), responseRows_.data(), active, accumulator_.data(), length, start);
}

void NonUniformConvolver::process(std::span<const float> input, std::span<float> output)
{
    // A sharing partner expects this call in every block, even from a convolver without partitions.
    const auto [k, spectrum] = transformer_->transform(input);
    if (capacity_ == 0)
        return;
    const auto b = blockSize_;
    const auto subLength = 4 * b;
    if (k == 0) {
        // The accumulator of the last period is complete: it is turned back into time now.
        accumulator_.swap(finished_);
        ring_ = (ring_ + 1) % capacity_;
    }
    if (k % 2 == 0) {
        const auto offset = (k / 2) * subLength;
        std::copy_n(spectrum->data() + offset, subLength, inputSpectra_[ring_].data() + offset);
        multiplyAccumulateSlice(k);
    } else {
        multiplyAccumulateSlice(k);
        outputSubTransforms_.backward(accumulator_, (k - 1) / 2);
    }
    if (k < shape_.subTransforms)
        mainDecimator_->inverseRealStep(finished_, k);
    if (variant_ == NonUniformVariant::Large && (k + 1) % 8 == 0)
        secondaryDecimator_->inverseStep(accumulator_, 4 * (k / 8));

    // Overlap-add: the first half of the finished frame joins the overlap kept from the frame before.
    const auto count = std::min({b, input.size(), output.size()});
    const auto position = k * b;
    float* overlap = overlap_.get() + position;
    const Complex* firstHalf = finished_.data() + position;
    const Complex* secondHalf = finished_.data() + shape_.partitionSize + position;
    for (std::size_t i = 0; i < count; ++i) {
        output[i] += (overlap[i] + firstHalf[i].real()) * scale_;
        overlap[i] = secondHalf[i].real();
    }
}

} // namespace voskar::vkcl::convolution
