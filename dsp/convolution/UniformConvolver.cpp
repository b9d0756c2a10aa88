#include "dsp/convolution/UniformConvolver.h"

#include "dsp/convolution/MultiplyAccumulate.h"

#include <algorithm>
#include <bit>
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
      scale_(1.0f / static_cast<float>(2 * partitionSize_)), scaledSpectra_(std::has_single_bit(2 * partitionSize_)),
      fft_(2 * partitionSize_), partition_(allocateAligned<float>(2 * partitionSize_)),
      ownSpectra_{{capacity_, bins_}, {capacity_, bins_}}, inputSpectra_(capacity_, bins_), historyRows_(2 * capacity_),
      accumulator_(bins_), previousAccumulator_(bins_), responseRows_(capacity_), previousRows_(capacity_),
      inverse_(allocateAligned<float>(2 * partitionSize_))
{
    // Entry j holds row -j of the ring (mod capacity), twice over: the rows from any newest one
    // backwards lie side by side from entry (capacity - newest) mod capacity on.
    for (std::size_t j = 0; j < historyRows_.size(); ++j)
        historyRows_[j] = inputSpectra_[(2 * capacity_ - j) % capacity_].data();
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
    historyRows_ = {};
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
        auto* spectrum = spectra.partitions[i].data();
        fft_.forward(partition, spectrum);
        // A power-of-two scale is exact, so applied here it leaves the inverse transform's output
        // as it would be scaled afterwards (bit for bit, short of subnormal values).
        if (scaledSpectra_)
            std::for_each(spectrum, spectrum + bins_, [this](Complex& value) { value *= scale_; });
    }
}

void UniformConvolver::setImpulseResponse(const ResponseSpectra& spectra)
{
    assert(spectra.partitions.getLength() == bins_ && spectra.partitions.getNumRows() >= spectra.activePartitions);
    previousSpectra_ = responseSpectra_;
    responseSpectra_ = &spectra;
    responseRows_.swap(previousRows_);
    const auto active = activeRows(spectra);
    for (std::size_t e = 0; e < active; ++e)
        responseRows_[e] = spectra.partitions[e].data();
}

void UniformConvolver::process(std::span<const float> input, std::span<float> output)
{
    const auto count = std::min({output.size(), input.size(), partitionSize_});
    const auto* rows = inputRows(takeBlock(input));
    const auto active = activeRows(*responseSpectra_);
    accumulator_.clear();
    multiplyAccumulateRows(rows, responseRows_.data(), active, accumulator_.data(), bins_, 0);
    finish(accumulator_, active, output.data(), count);
}

void UniformConvolver::processFade(std::span<const float> input, std::span<float> previousOutput, std::span<float> currentOutput)
{
    const auto count = std::min({previousOutput.size(), currentOutput.size(), input.size(), partitionSize_});
    const auto* rows = inputRows(takeBlock(input));
    const auto previous = activeRows(*previousSpectra_);
    const auto current = activeRows(*responseSpectra_);
    // Both responses meet the same input rows: the rows both have are summed in one pass.
    const auto both = std::min(previous, current);
    previousAccumulator_.clear();
    accumulator_.clear();
    multiplyAccumulateRowPairs(rows, previousRows_.data(), responseRows_.data(), both, previousAccumulator_.data(),
                               accumulator_.data(), bins_, 0);
    multiplyAccumulateRows(rows + both, previousRows_.data() + both, previous - both, previousAccumulator_.data(), bins_, 0);
    multiplyAccumulateRows(rows + both, responseRows_.data() + both, current - both, accumulator_.data(), bins_, 0);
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

const Complex* const* UniformConvolver::inputRows(std::size_t newest) const
{
    // The newest input spectrum meets the first partition, the one before it the second, and so on.
    return history_->historyRows_.data() + (newest == 0 ? 0 : capacity_ - newest);
}

std::size_t UniformConvolver::activeRows(const ResponseSpectra& spectra) const
{
    return std::min(capacity_, spectra.activePartitions);
}

void UniformConvolver::finish(ComplexBuffer& accumulator, std::size_t active, float* output, std::size_t count)
{
    if (active == 0) {
        std::fill_n(output, count, 0.0f);
        return;
    }
    fft_.backward(accumulator.data(), inverse_.get());
    const float* tail = inverse_.get() + partitionSize_;
    if (scaledSpectra_)
        std::copy_n(tail, count, output);
    else
        std::transform(tail, tail + count, output, [this](float sample) { return sample * scale_; });
}

void UniformConvolver::process(std::span<float> samples)
{
    process(std::span<const float>(samples), samples);
}

} // namespace voskar::vkcl::convolution
