#pragma once

#include "dsp/ChannelProcessor.h"
#include "dsp/ComplexBuffer.h"
#include "dsp/convolution/IConvolver.h"
#include "dsp/convolution/NonUniformSplitRadixTransformer.h"
#include "dsp/convolution/ResponseSpectra.h"
#include "dsp/fft/Decimator.h"
#include "dsp/fft/SubTransformPlan.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace voskar::vkcl::convolution {

class INonUniformConvolver : public IConvolver {
public:
    // c: the partition size in blocks (8 or 32).
    virtual std::size_t getPartitionFactor() const = 0;
};

// Non-uniformly partitioned convolution of the tail of a response: partitions of P = c*B samples
// whose FFT work (frames of 2P) is spread evenly over the blocks of a partition period. The output
// lags the input by exactly 2P samples, so a tail taken from response offset 2P continues a uniform
// head of 2P samples seamlessly. It starts with a silent response and a silent history.
// Input frames and response partitions are real, so their spectra are conjugate-symmetric: only the
// non-redundant half of each frame is multiplied (B values per block) and stored, in the input ring
// and in the response spectra, and the other half of the product follows by conjugation.
class NonUniformConvolver final : public INonUniformConvolver, public IOutOfPlaceChannelProcessor {
public:
    // Room for ceil(tailLength / P) partitions; none (the convolver adds nothing) for a length of 0 or less.
    NonUniformConvolver(std::int32_t tailLength, std::shared_ptr<INonUniformTransformer> transformer, std::size_t blockSize,
                        NonUniformVariant variant, const fft::IDecimatorFactory& decimatorFactory);

    // Real-time safe. A response longer than the partitions hold is cut; a negative offset counts as 0.
    // An offset at or beyond the response leaves no active partition (the old spectra stay unused).
    // May come between the turns of convolvers sharing the transformer. After dropSamplePath() the
    // response is heard as silence.
    void setImpulseResponse(std::span<const float> response, std::int32_t offset) override;
    // For a convolver given only prepared spectra from now on: frees the storage responses given as
    // samples are transformed into (not for the audio thread).
    void dropSamplePath();
    // As UniformConvolver::followInputOf, for a leader of the same block size, variant and capacity:
    // the follower multiplies the leader's input rows, which are still in the caches.
    void followInputOf(const NonUniformConvolver& leader);
    // The spectra setImpulseResponse would compute, in storage of their own (allocates; not for the
    // audio thread).
    ResponseSpectra prepareSpectra(std::span<const float> response, std::int32_t offset) const;
    // The spectrum of one partition of at most P samples and P zeros, in the permuted order of the
    // input frames (after the first stage, the second stage of the large variant and all
    // sub-transforms): frame must hold 2P values. Real-time safe.
    void transformPartition(std::span<const float> samples, ComplexBuffer& frame) const;
    // Real-time safe. Uses spectra prepared by a convolver of the same block size, variant and
    // capacity; they are referenced, not copied, and must outlive their use here. Spectra without an
    // active partition silence the tail, as a response ending before the offset does.
    void setImpulseResponse(const ResponseSpectra& spectra);
    // Real-time safe. Input and output of B samples; the result is ADDED to the output. The spans
    // must not overlap.
    void process(std::span<const float> input, std::span<float> output) override;
    std::size_t getPartitionFactor() const override { return shape_.partitionFactor; }

    std::size_t getPartitionCapacity() const { return capacity_; }
    std::size_t getActivePartitions() const { return responseSpectra_->activePartitions; }

private:
    struct Range {
        std::size_t start = 0;
        std::size_t count = 0;
    };
    // count values of a frame from target on, taken as conjugates of its values at source.
    struct Conjugates {
        std::size_t target = 0;
        std::size_t source = 0;
        std::size_t count = 0;
    };
    // What one step of the partition period does to the spectrum being built, in this order.
    struct StepWork {
        // The input values it takes from the transformer, and the steps whose stored rows they go to
        // (the products of those steps cover them).
        Range input;
        Range storingSteps;
        // The values it multiplies.
        Range product;
        // Read backwards from source (target + i from source - i) in the accumulator: the half of a
        // conjugate-symmetric spectrum that follows from the other.
        Conjugates mirror;
        // Complete by now, mirror included.
        std::optional<std::size_t> inverseSubBlock;
        // The quarter whose second stage is turned back (large variant).
        std::optional<std::size_t> inverseQuarter;
        // Read forwards (target + i from source + i) in the inverse frame after the inverses: time
        // values whose spectrum is the mirror of the source's.
        Conjugates conjugate;
        // Where the step's rows begin in a store of one partition, and the values of one row (the
        // product's values, padded to whole cache lines).
        std::size_t rowOffset = 0;
        std::size_t rowLength = 0;
    };
    // The schedule without the storing steps and the rows.
    static std::vector<StepWork> makeSchedule(const NonUniformShape& shape, NonUniformVariant variant);
    // Gives every step of the schedule its storing steps and the place of its rows.
    static std::vector<StepWork> layOutRows(std::vector<StepWork> schedule);

    // Where the rows of step k begin in a store of `partitions` partitions; partition i's row
    // follows at i * rowLength.
    std::size_t rowsAt(std::size_t partitions, std::size_t k) const { return partitions * schedule_[k].rowOffset; }
    // Real-time safe: the accumulator's values of step k, the products of all active partitions.
    void multiplyAccumulate(std::size_t k);
    ResponseSpectra makeSpectra(std::size_t partitions) const;
    std::size_t activePartitionsFor(std::span<const float> response, std::int32_t offset) const;
    // spectra must have rows for every active partition; frame (2P values) holds each partition's
    // whole spectrum on the way. Leaves the rows untouched when the response has no sample beyond
    // the offset.
    void computeSpectra(std::span<const float> response, std::int32_t offset, ResponseSpectra& spectra,
                        ComplexBuffer& frame) const;

    std::shared_ptr<INonUniformTransformer> transformer_;
    std::size_t blockSize_;
    NonUniformVariant variant_;
    NonUniformShape shape_;
    std::size_t capacity_;
    std::size_t ring_ = 0;
    // The input history multiplied: this convolver's own, or its leader's, and the step of the
    // period the last block had.
    const NonUniformConvolver* history_ = this;
    std::size_t step_ = 0;
    float scale_;
    std::vector<StepWork> schedule_;
    // Input and response spectra keep only the values the multiply-accumulate reads, storedLength_
    // of them per partition (about half of each frame, the rest following by conjugation), laid out
    // step by step: the rows of one step for all partitions one after another, so that a block
    // reads a few long streams. The response spectra are one row of ResponseSpectra, of
    // responsePartitions_ partitions; the input ring has capacity_ partitions, newest at ring_ and
    // older ones after it (ring_ goes down by one every period).
    std::size_t storedLength_;
    ResponseSpectra ownSpectra_;
    ComplexBuffer ownFrame_;
    const ResponseSpectra* responseSpectra_ = &ownSpectra_;
    // Taken from responseSpectra_ when it is set, so that a block finds them without going through
    // the spectra's buffers.
    const Complex* responseStore_ = nullptr;
    std::size_t responsePartitions_ = 0;
    std::size_t activePartitions_ = 0;
    ComplexBuffer inputSpectra_;
    // The products of the period are summed in the accumulator and turned back, sub-block by
    // sub-block, into the inverse frame (time values after the sub-transforms and the second stage);
    // at the period's end that becomes the finished frame. The inverse frame is the finished frame
    // itself (inverse_ empty) where the first stage has read all of it before the first sub-block is
    // turned back, as in the small variant. The finished frame's inverse first stage is spread over
    // the first m steps of the next period; each gives B time values (real) of each quarter of the
    // frame. The overlap-add takes those of quarters 0 and 2 from current_ (2B values) in the same
    // step, those of quarters 1 and 3 from later_ (P values, quarter 1's then quarter 3's) m steps on.
    ComplexBuffer accumulator_;
    ComplexBuffer inverse_;
    ComplexBuffer finished_;
    AlignedArray<float> current_;
    AlignedArray<float> later_;
    AlignedArray<float> overlap_;
    std::unique_ptr<fft::IDecimator> mainDecimator_;
    std::unique_ptr<fft::IDecimator> secondaryDecimator_;
    fft::SubTransformPlan responseSubTransforms_;
    fft::SubTransformPlan outputSubTransforms_;
};

} // namespace voskar::vkcl::convolution
