#pragma once

#include "dsp/ChannelProcessor.h"
#include "dsp/ComplexBuffer.h"
#include "dsp/convolution/IConvolver.h"
#include "dsp/convolution/ResponseSpectra.h"
#include "dsp/convolution/UniformTransformer.h"
#include "dsp/fft/FftPlan.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace voskar::vkcl::convolution {

// Uniformly partitioned overlap-save convolution with partitions of one block (N samples): every
// output block already holds the current input block convolved with the first partition, so the
// convolver adds no latency. It starts with a silent response and a silent history. It keeps the
// response set before the current one, so that a crossfade can hear both over one input history.
class UniformConvolver final : public IConvolver, public IInPlaceChannelProcessor {
public:
    // Room for ceil(responseLength / N) partitions, at most maxPartitions when given. Throws
    // std::invalid_argument "FIRSize must be greater than 0" for a length of 0 or less.
    UniformConvolver(std::int32_t responseLength, std::shared_ptr<IUniformTransformer> transformer,
                     std::optional<std::int32_t> maxPartitions = std::nullopt);

    // Real-time safe. A response longer than the partitions hold is cut; a negative offset counts as 0.
    // The spectra go to storage of the convolver's own, two alternating sets, so that the current
    // response stays intact as the previous one. After dropSamplePath() the response is heard as
    // silence.
    void setImpulseResponse(std::span<const float> response, std::int32_t offset) override;
    // For a convolver given only prepared spectra from now on: frees the storage responses given as
    // samples are transformed into (not for the audio thread).
    void dropSamplePath();
    // For a convolver that always hears the same input as leader, a convolver of the same partition
    // size and capacity: from now on it convolves the leader's input history instead of keeping its
    // own, which it frees with its transformer, and ignores the input it is given (not for the audio
    // thread; throws std::invalid_argument for another shape). In every block it must process after
    // the leader. Its transformer is never called again, so it must not be one shared with others.
    void followInputOf(const UniformConvolver& leader);
    // The spectra setImpulseResponse would compute, in storage of their own (allocates; not for the
    // audio thread).
    ResponseSpectra prepareSpectra(std::span<const float> response, std::int32_t offset) const;
    // Real-time safe. Uses spectra prepared by a convolver of the same block size and capacity; they
    // are referenced, not copied, and must outlive their use here. The input history stays.
    void setImpulseResponse(const ResponseSpectra& spectra);
    // Real-time safe. Input and output of N samples (shorter spans process only their length); the
    // output is written, not added to. The two spans may be the same.
    void process(std::span<const float> input, std::span<float> output) override;
    // Real-time safe. As process(), with the block also convolved with the previous response (the one
    // set before the current one) into previousOutput: the two sides of a crossfade, one input history.
    void processFade(std::span<const float> input, std::span<float> previousOutput, std::span<float> currentOutput);
    // Real-time safe. Convolves the block in place.
    void process(std::span<float> samples) override;

    std::size_t getPartitionCapacity() const { return capacity_; }
    std::size_t getActivePartitions() const { return responseSpectra_->activePartitions; }

private:
    std::shared_ptr<IUniformTransformer> transformer_;
    std::size_t partitionSize_;
    std::size_t bins_;
    std::size_t capacity_;
    std::size_t ring_ = 0;
    // 1 / (2N), the inverse transform's scale: folded into the response spectra where it is a power
    // of two, else applied to the output.
    float scale_;
    bool scaledSpectra_;
    fft::RealFft fft_;
    std::size_t activePartitionsFor(std::span<const float> response, std::int32_t offset) const;
    // spectra must have a row for every active partition.
    void computeSpectra(std::span<const float> response, std::int32_t offset, ResponseSpectra& spectra, float* partition) const;
    // Takes the block's spectrum into the input history; returns its row.
    std::size_t takeBlock(std::span<const float> input);
    // The rows of the history from row newest backwards, one for each partition.
    const Complex* const* inputRows(std::size_t newest) const;
    // The partitions of spectra a block multiplies.
    std::size_t activeRows(const ResponseSpectra& spectra) const;
    // Writes count samples of the accumulated products of active rows (silence for none).
    void finish(ComplexBuffer& accumulator, std::size_t active, float* output, std::size_t count);

    // The input history convolved: this convolver's own, or its leader's.
    const UniformConvolver* history_ = this;
    // The row of the history that took the last block.
    std::size_t newest_ = 0;
    AlignedArray<float> partition_;
    ResponseSpectra ownSpectra_[2];
    const ResponseSpectra* responseSpectra_ = &ownSpectra_[0];
    const ResponseSpectra* previousSpectra_ = &ownSpectra_[1];
    ComplexBufferArray inputSpectra_;
    // The rows of the ring in reverse order, twice over (see inputRows()).
    std::vector<const Complex*> historyRows_;
    ComplexBuffer accumulator_;
    ComplexBuffer previousAccumulator_;
    // The partitions of the current response and of the one before, gathered when they are set.
    std::vector<const Complex*> responseRows_;
    std::vector<const Complex*> previousRows_;
    AlignedArray<float> inverse_;
};

} // namespace voskar::vkcl::convolution
