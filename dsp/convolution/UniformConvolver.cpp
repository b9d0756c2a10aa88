#include "dsp/convolution/UniformConvolver.h"

#include "dsp/convolution/MultiplyAccumulate.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

namespace voskar::vkcl::convolution {

namespace {

std::size_t partitionsFor(std::int32_t responseLength, std::size_t partitionSize, std::optional<std::int32_t> maxPartitions)
{
    if (responseLength <= 0)
        throw std::invalid_argument("FIRSize must be greater than 0");
    auto partitions = (static_cast<std::size_t>(responseLength) + partitionSize - 1) / partitionSize;
    if (maxPartitions && *maxPartitions >= 0)
        partitions = std::min(partitions, static_cast<std::size_t>(*maxPartitions));
    return partitions;
}

} // namespace

UniformConvolver::UniformConvolver(std::int32_t responseLength, std::shared_ptr<IUniformTransformer> transformer,
                                   std::optional<std::int32_t> maxPartitions)
    : transformer_(std::move(transformer)), partitionSize_(transformer_->getPartitionSize()), bins_(partitionSize_ + 1),
      capacity_(partitionsFor(responseLength, partitionSize_, maxPartitions)),
      scale_(1.0f / static_cast<float>(2 * partitionSize_)), fft_(2 * partitionSize_),
      partition_(allocateAligned<float>(2 * partitionSize_)), ownSpectra_{{capacity_, bins_}, {capacity_, bins_}},
      inputSpectra_(capacity_, bins_), accumulator_(bins_), previousAccumulator_(bins_), inputRows_(capacity_),
      responseRows_(capacity_), previousRows_(capacity_),
      inverse_(allocateAligned<float>(2 * partitionSize_))
{
}

void UniformConvolver::setImpulseResponse(std::span<const float> response, std::int32_t offset)
{
    // Whichever set the current response does not use: it becomes the previous one.
    auto& spectra = responseSpectra_ == &ownSpectra_[0] ? ownSpectra_[1] : ownSpectra_[0];
    // Without storage of its own, nothing of the response is transformed: no partition is active.
    const auto heard = spectra.partitions.getNumRows() > 0 ? response : std::span<const float>();
    computeSpectra(heard, offset, spectra, partition_.get());
    setImpulseResponse(spectra);
}

void UniformConvolver::dropSamplePath()
{
    for (auto& spectra : ownSpectra_)
        spectra = ResponseSpectra(0, bins_);
}

void UniformConvolver::followInputOf(const UniformConvolver& leader)
{
    if (leader.partitionSize_ != partitionSize_ || leader.capacity_ != capacity_)
        throw std::invalid_argument("A convolver follows only the input of one of its own shape");
    history_ = &leader;
    inputSpectra_ = ComplexBufferArray(0, bins_);
    transformer_.reset();
}

ResponseSpectra UniformConvolver::prepareSpectra(std::span<const float> response, std::int32_t offset) const
{
    // Rows only for the partitions the response fills: a head sized for a whole response may play
    // only its first few.
    ResponseSpectra spectra(activePartitionsFor(response, offset), bins_);
    const auto partition = allocateAligned<float>(2 * partitionSize_);
    computeSpectra(response, offset, spectra, partition.get());
    return spectra;
}

std::size_t UniformConvolver::activePartitionsFor(std::span<const float> response, std::int32_t offset) const
{
    const auto start = static_cast<std::size_t>(std::max(offset, 0));
    const auto available = response.size() > start ? response.size() - start : 0;
    return std::min(capacity_, (available + partitionSize_ - 1) / partitionSize_);
}

void UniformConvolver::computeSpectra(std::span<const float> response, std::int32_t offset, ResponseSpectra& spectra,
                                      float* partition) const
{
    const auto n = partitionSize_;
    const auto start = static_cast<std::size_t>(std::max(offset, 0));
    const auto available = response.size() > start ? response.size() - start : 0;
    spectra.activePartitions = activePartitionsFor(response, offset);
    spectra.partitions.clear();
    // Each partition is zero-padded to 2N samples; the second half of the buffer stays zero.
    for (std::size_t i = 0; i < spectra.activePartitions; ++i) {
        const auto count = std::min(n, available - i * n);
        std::copy_n(response.data() + start + i * n, count, partition);
        std::fill(partition + count, partition + n, 0.0f);
        fft_.forward(partition, spectra.partitions[i].data());
    }
}

void UniformConvolver::setImpulseResponse(const ResponseSpectra& spectra)
{
    assert(spectra.partitions.getLength() == bins_ && spectra.partitions.getNumRows() >= spectra.activePartitions);
    previousSpectra_ = responseSpectra_;
    responseSpectra_ = &spectra;
}

void UniformConvolver::process(std::span<const float> input, std::span<float> output)
{
    const auto count = std::min({output.size(), input.size(), partitionSize_});
    const auto newest = takeBlock(input);
    convolve(*responseSpectra_, newest, output.data(), count);
}

void UniformConvolver::processFade(std::span<const float> input, std::span<float> previousOutput, std::span<float> currentOutput)
{
    const auto count = std::min({previousOutput.size(), currentOutput.size(), input.size(), partitionSize_});
    const auto newest = takeBlock(input);
    const auto previous = gatherRows(*previousSpectra_, newest, previousRows_);
    const auto current = gatherRows(*responseSpectra_, newest, responseRows_);
    // Both responses meet the same input rows: the rows both have are summed in one pass.
    const auto both = std::min(previous, current);
    previousAccumulator_.clear();
    accumulator_.clear();
    multiplyAccumulateRowPairs(inputRows_.data(), previousRows_.data(), responseRows_.data(), both, previousAccumulator_.data(),
                               accumulator_.data(), bins_, 0);
    multiplyAccumulateRows(inputRows_.data() + both, previousRows_.data() + both, previous - both, previousAccumulator_.data(),
                           bins_, 0);
    multiplyAccumulateRows(inputRows_.data() + both, responseRows_.data() + both, current - both, accumulator_.data(), bins_, 0);
    finish(previousAccumulator_, previous, previousOutput.data(), count);
    finish(accumulator_, current, currentOutput.data(), count);
}

std::size_t UniformConvolver::takeBlock(std::span<const float> input)
{
    // A follower's leader has taken the block already.
    if (history_ != this)
        return history_->newest_;
    // A maximum of 0 partitions keeps no history, but a shared transformer still needs its turn.
    if (capacity_ == 0) {
        transformer_->transform(input, accumulator_);
        return 0;
    }
    newest_ = ring_;
    transformer_->transform(input, inputSpectra_[newest_]);
    ring_ = (ring_ + 1) % capacity_;
    return newest_;
}

std::size_t UniformConvolver::gatherRows(const ResponseSpectra& spectra, std::size_t newest,
                                         std::vector<const Complex*>& responseRows)
{
    const auto active = std::min(capacity_, spectra.activePartitions);
    // The newest input spectrum meets the first partition, the one before it the second, and so on.
    const auto& history = history_->inputSpectra_;
    for (std::size_t e = 0; e < active; ++e) {
        inputRows_[e] = history[(newest + capacity_ - e) % capacity_].data();
        responseRows[e] = spectra.partitions[e].data();
    }
    return active;
}

void UniformConvolver::finish(ComplexBuffer& accumulator, std::size_t active, float* output, std::size_t count)
{
    if (active == 0) {
        std::fill_n(output, count, 0.0f);
        return;
    }
    fft_.backward(accumulator.data(), inverse_.get());
    const float* tail = inverse_.get() + partitionSize_;
    for (std::size_t i = 0; i < count; ++i)
        output[i] = tail[i] * scale_;
}

void UniformConvolver::convolve(const ResponseSpectra& spectra, std::size_t newest, float* output, std::size_t count)
{
    const auto active = gatherRows(spectra, newest, responseRows_);
    accumulator_.clear();
    multiplyAccumulateRows(inputRows_.data(), responseRows_.data(), active, accumulator_.data(), bins_, 0);
    finish(accumulator_, active, output, count);
}

void UniformConvolver::process(std::span<float> samples)
{
    process(std::span<const float>(samples), samples);
}

} // namespace voskar::vkcl::convolution
