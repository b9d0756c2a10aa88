#include "dsp/convolution/NonUniformConvolver.h"

#include "dsp/VectorLanes.h"
#include "dsp/convolution/MultiplyAccumulate.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace voskar::vkcl::convolution {

namespace {

// The first step of the period that turns a sub-block back.
template <typename Schedule> std::size_t firstInverseStep(const Schedule& schedule)
{
    const auto first = std::find_if(schedule.begin(), schedule.end(),
                                    [](const auto& work) { return work.inverseSubBlock.has_value(); });
    return static_cast<std::size_t>(first - schedule.begin());
}

std::size_t partitionsFor(std::int32_t tailLength, std::size_t partitionSize)
{
    if (tailLength <= 0)
        return 0;
    return (static_cast<std::size_t>(tailLength) + partitionSize - 1) / partitionSize;
}

// target[i] = conj(source[direction * i]) for i < count, two values per vector of four floats (every
// x86-64 processor has them), an odd last one alone.
template <int direction>
void copyConjugates(const Complex* source, Complex* target, std::size_t count)
{
    using L = internal::Lanes<4>;
    constexpr L::Float negateImaginary{1.0f, -1.0f, 1.0f, -1.0f};
    // Forwards the pair from source + i on; backwards the pair that ends at source - i, swapped.
    constexpr L::Int order = direction > 0 ? L::Int{0, 1, 2, 3} : L::Int{2, 3, 0, 1};
    const auto* from = reinterpret_cast<const float*>(source);
    auto* to = reinterpret_cast<float*>(target);
    std::ptrdiff_t i = 0;
    const auto n = static_cast<std::ptrdiff_t>(count);
    for (; i + 2 <= n; i += 2) {
        L::Float pair;
        internal::loadLanes<4>(from + 2 * (direction > 0 ? i : -i - 1), pair);
        internal::storeLanes<4>(to + 2 * i, __builtin_shuffle(pair, order) * negateImaginary);
    }
    for (; i < n; ++i)
        target[i] = std::conj(source[direction * i]);
}

// output[i] += (overlap[i] + first[i]) * scale, then overlap[i] = second[i]: four values per vector
// of four floats, the same operations in the same order as one at a time.
void addOverlap(const float* first, const float* second, float* overlap, float scale, std::span<float> output)
{
    using L = internal::Lanes<4>;
    std::size_t i = 0;
    for (; i + 4 <= output.size(); i += 4) {
        L::Float head, tail, kept, sum;
        internal::loadLanes<4>(first + i, head);
        internal::loadLanes<4>(second + i, tail);
        internal::loadLanes<4>(overlap + i, kept);
        internal::loadLanes<4>(output.data() + i, sum);
        internal::storeLanes<4>(output.data() + i, sum + (kept + head) * scale);
        internal::storeLanes<4>(overlap + i, tail);
    }
    for (; i < output.size(); ++i) {
        output[i] += (overlap[i] + first[i]) * scale;
        overlap[i] = second[i];
    }
}

// The first lines of bytes from start on, as far as a few cache lines ahead of the reads need:
// the prefetchers follow a longer stream on their own.
void prefetchLines(const void* start, std::size_t bytes)
{
    constexpr std::size_t line = 64, most = 16 * line;
    const auto* first = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < std::min(bytes, most); offset += line)
        __builtin_prefetch(first + offset);
}

} // namespace

NonUniformConvolver::NonUniformConvolver(std::int32_t tailLength, std::shared_ptr<INonUniformTransformer> transformer,
                                         std::size_t blockSize, NonUniformVariant variant,
                                         const fft::IDecimatorFactory& decimatorFactory)
    : transformer_(std::move(transformer)), blockSize_(blockSize), variant_(variant), shape_(blockSize, variant),
      capacity_(partitionsFor(tailLength, shape_.partitionSize)), scale_(1.0f / static_cast<float>(4 * blockSize)),
      schedule_(layOutRows(makeSchedule(shape_, variant))), storedLength_(schedule_.back().rowOffset + schedule_.back().rowLength),
      ownSpectra_(makeSpectra(capacity_)), ownFrame_(shape_.frameSize), inputSpectra_(capacity_ * storedLength_),
      accumulator_(shape_.frameSize), inverse_(firstInverseStep(schedule_) + 1 < shape_.subTransforms ? shape_.frameSize : 0),
      finished_(shape_.frameSize),
      current_(allocateAligned<float>(2 * blockSize)), later_(allocateAligned<float>(shape_.partitionSize)),
      overlap_(allocateAligned<float>(shape_.partitionSize)),
      mainDecimator_(decimatorFactory.createDecimator(shape_.frameSize, shape_.subTransforms)),
      secondaryDecimator_(variant == NonUniformVariant::Large ? decimatorFactory.createDecimator(shape_.frameSize / 4, 1)
                                                              : nullptr),
      responseSubTransforms_(shape_.frameSize, shape_.subTransforms), outputSubTransforms_(shape_.frameSize, shape_.subTransforms)
{
}

// The sub-block j of a frame (its values j*4B ... j*4B + 4B - 1) arrives from the transformer at
// step 2j, and all sub-blocks must be turned back by the end of the period, when the inverse first
// stage of the finished spectrum begins.
//
// A real frame has X[F - n] = conj(X[n]), and the exact product of conjugates is the conjugate of
// the product, so the accumulator has the same symmetry; the inverse of a mirrored spectrum is the
// conjugate of the inverse. After a radix-4 stage over n values of a real sequence, the first
// quarter holds the bins 4r, the second 4r + 1, the third 4r + 2 and the fourth 4r - 1 (r < n/4).
//
// Small variant (q = 4B): sub-block 3 is sub-block 1 mirrored (position r holds
// conj(sub1[(q - r) mod q])), and sub-blocks 0 and 2 are their own mirrors (conj(sub0[(q - r) mod q])
// and conj(sub2[q - 1 - r])): of the 16B values only sub0[0 ... 2B], all of sub1 and
// sub2[0 ... 2B - 1] are independent, 8B + 1 in all, B per step. A mirror is filled before its
// sub-block is turned back; sub-block 3 takes the conjugates of sub-block 1 turned back.
//   step 0: sub0 [0, B)
//   step 1: sub0 [B, 2B]; mirror sub0 (2B, 4B)
//   step 2: sub1 [0, B)
//   step 3: sub1 [B, 2B); turn back sub0
//   step 4: sub1 [2B, 3B)
//   step 5: sub1 [3B, 4B); turn back sub1; sub3 = conj(sub1)
//   step 6: sub2 [0, B)
//   step 7: sub2 [B, 2B); mirror sub2 [2B, 4B); turn back sub2
// The inverse sub-transforms fall in steps 3, 5 and 7, where the transformer has no forward one.
//
// Large variant: the first quarter of the frame (the real sums of the first stage) is laid out as a
// whole small frame and takes the same steps 0 ... 7. The fourth quarter is the conjugate of the
// second once that is turned back through its second stage, so it is neither multiplied nor turned
// back. In the third quarter sub-block 11 mirrors sub-block 8 (conj(sub8[(q - r) mod q])) and 10
// mirrors 9 (conj(sub9[q - 1 - r])). That leaves sub-blocks 4 ... 9, four steps each:
//   steps 0 ... 7: the first quarter as a small frame; step 7 also turns back its second stage
//   steps 8 ... 11: sub4; turn back sub4
//   steps 12 ... 15: sub5; turn back sub5
//   steps 16 ... 19: sub8; turn back sub8; sub11 = conj(sub8)
//   steps 20 ... 23: sub9; mirror sub10 from sub9; turn back sub9
//   steps 24 ... 27: sub6; turn back sub6; step 24 also turns back sub10 and the third quarter
//   steps 28 ... 31: sub7; turn back sub7 and the second quarter; fourth quarter = conj(second)
// Sub-blocks 6 and 7 wait for the third quarter, so that the step that completes the frame turns
// back one sub-block only.
std::vector<NonUniformConvolver::StepWork> NonUniformConvolver::makeSchedule(const NonUniformShape& shape,
                                                                             NonUniformVariant variant)
{
    const auto q = shape.frameSize / shape.subTransforms;
    const auto b = shape.partitionSize / shape.partitionFactor;
    std::vector<StepWork> w(shape.partitionFactor);
    w[0].input = {0, 2 * b + 1};
    w[0].product = {0, b};
    w[1].product = {b, b + 1};
    w[1].mirror = {2 * b + 1, 2 * b - 1, 2 * b - 1};
    w[2].input = {q, q};
    w[2].product = {q, b};
    w[3].product = {q + b, b};
    w[3].inverseSubBlock = 0;
    w[4].input = {2 * q, 2 * b};
    w[4].product = {q + 2 * b, b};
    w[5].product = {q + 3 * b, b};
    w[5].inverseSubBlock = 1;
    w[5].conjugate = {3 * q, q, q};
    w[6].product = {2 * q, b};
    w[7].product = {2 * q + b, b};
    w[7].mirror = {2 * q + 2 * b, 2 * q + 2 * b - 1, 2 * b};
    w[7].inverseSubBlock = 2;
    if (variant == NonUniformVariant::Small)
        return w;

    w[7].inverseQuarter = 0;
    // Sub-block j arrives in step 2j; it is multiplied over four steps and turned back in the last.
    const auto multiplySubBlock = [&](std::size_t firstStep, std::size_t subBlock) {
        w[2 * subBlock].input = {subBlock * q, q};
        for (std::size_t i = 0; i < 4; ++i)
            w[firstStep + i].product = {subBlock * q + i * b, b};
        w[firstStep + 3].inverseSubBlock = subBlock;
    };
    multiplySubBlock(8, 4);
    multiplySubBlock(12, 5);
    multiplySubBlock(16, 8);
    multiplySubBlock(20, 9);
    multiplySubBlock(24, 6);
    multiplySubBlock(28, 7);
    w[19].conjugate = {11 * q, 8 * q, q};
    w[23].mirror = {10 * q, 10 * q - 1, q};
    w[24].inverseSubBlock = 10;
    w[24].inverseQuarter = 2;
    w[31].inverseQuarter = 1;
    w[31].conjugate = {12 * q, 4 * q, 4 * q};
    return w;
}

std::vector<NonUniformConvolver::StepWork> NonUniformConvolver::layOutRows(std::vector<StepWork> schedule)
{
    // Whole cache lines per row keep every row on the line grid, as the accumulator is.
    constexpr std::size_t lineValues = 64 / sizeof(Complex);
    std::size_t offset = 0;
    for (auto& work : schedule) {
        work.rowOffset = offset;
        work.rowLength = (work.product.count + lineValues - 1) / lineValues * lineValues;
        offset += work.rowLength;
    }
    for (auto& work : schedule) {
        const auto inside = [&](const StepWork& other) {
            return work.input.start <= other.product.start && other.product.start < work.input.start + work.input.count;
        };
        const auto first = std::find_if(schedule.begin(), schedule.end(), inside);
        const auto last = std::find_if_not(first, schedule.end(), inside);
        assert(std::none_of(last, schedule.end(), inside));
        work.storingSteps = {static_cast<std::size_t>(first - schedule.begin()), static_cast<std::size_t>(last - first)};
    }
    return schedule;
}

void NonUniformConvolver::setImpulseResponse(std::span<const float> response, std::int32_t offset)
{
    // Without storage of its own, nothing of the response is transformed: no partition is active.
    const auto heard = ownFrame_.size() > 0 ? response : std::span<const float>();
    computeSpectra(heard, offset, ownSpectra_, ownFrame_);
    setImpulseResponse(ownSpectra_);
}

void NonUniformConvolver::dropSamplePath()
{
    ownSpectra_ = makeSpectra(0);
    ownFrame_ = ComplexBuffer();
    // A response given as samples went with its storage.
    if (responseSpectra_ == &ownSpectra_)
        activePartitions_ = 0;
}

void NonUniformConvolver::followInputOf(const NonUniformConvolver& leader)
{
    if (leader.blockSize_ != blockSize_ || leader.variant_ != variant_ || leader.capacity_ != capacity_)
        throw std::invalid_argument("A convolver follows only the input of one of its own shape");
    history_ = &leader;
    inputSpectra_ = ComplexBuffer();
    transformer_.reset();
}

ResponseSpectra NonUniformConvolver::makeSpectra(std::size_t partitions) const
{
    return ResponseSpectra(1, partitions * storedLength_);
}

ResponseSpectra NonUniformConvolver::prepareSpectra(std::span<const float> response, std::int32_t offset) const
{
    auto spectra = makeSpectra(activePartitionsFor(response, offset));
    ComplexBuffer frame(shape_.frameSize);
    computeSpectra(response, offset, spectra, frame);
    return spectra;
}

void NonUniformConvolver::setImpulseResponse(const ResponseSpectra& spectra)
{
    const auto partitions = spectra.partitions.getLength() / storedLength_;
    assert(spectra.partitions.getNumRows() == 1 && spectra.partitions.getLength() % storedLength_ == 0 &&
           partitions >= spectra.activePartitions);
    // A response that ends before the tail leaves the old spectra in place, unused.
    if (spectra.activePartitions == 0) {
        responseSpectra_ = &ownSpectra_;
        ownSpectra_.activePartitions = 0;
        activePartitions_ = 0;
        return;
    }
    // The sharing of the transformer stays as it is: a Manager gives its tail a response inside a
    // block, after a sharing partner may already have had its turn.
    responseSpectra_ = &spectra;
    responseStore_ = spectra.partitions[0].data();
    responsePartitions_ = partitions;
    activePartitions_ = std::min(capacity_, spectra.activePartitions);
}

std::size_t NonUniformConvolver::activePartitionsFor(std::span<const float> response, std::int32_t offset) const
{
    const auto start = static_cast<std::size_t>(std::max(offset, 0));
    const auto available = response.size() > start ? response.size() - start : 0;
    return std::min(capacity_, (available + shape_.partitionSize - 1) / shape_.partitionSize);
}

void NonUniformConvolver::transformPartition(std::span<const float> samples, ComplexBuffer& frame) const
{
    frame.clear();
    const auto count = std::min(samples.size(), shape_.partitionSize);
    for (std::size_t t = 0; t < count; ++t)
        frame[t] = {samples[t], 0.0f};
    for (std::size_t k = 0; k < shape_.subTransforms; ++k)
        mainDecimator_->forwardRealStep(frame, k);
    if (variant_ == NonUniformVariant::Large)
        for (const std::size_t quarter : {0u, 4u, 8u, 12u})
            secondaryDecimator_->forwardStep(frame, quarter);
    responseSubTransforms_.forwardAll(frame);
}

void NonUniformConvolver::computeSpectra(std::span<const float> response, std::int32_t offset, ResponseSpectra& spectra,
                                         ComplexBuffer& frame) const
{
    const auto p = shape_.partitionSize;
    const auto start = static_cast<std::size_t>(std::max(offset, 0));
    const auto available = response.size() > start ? response.size() - start : 0;
    spectra.activePartitions = activePartitionsFor(response, offset);
    const auto partitions = spectra.partitions.getLength() / storedLength_;
    Complex* store = spectra.partitions[0].data();
    // Each partition gets the same permuted spectrum order as the input frames, of which the rows
    // keep the values that are multiplied.
    for (std::size_t i = 0; i < spectra.activePartitions; ++i) {
        transformPartition(response.subspan(start + i * p, std::min(p, available - i * p)), frame);
        for (std::size_t k = 0; k < schedule_.size(); ++k) {
            const auto& work = schedule_[k];
            std::copy_n(frame.data() + work.product.start, work.product.count,
                        store + rowsAt(partitions, k) + i * work.rowLength);
        }
    }
}

void NonUniformConvolver::multiplyAccumulate(std::size_t k)
{
    const auto& work = schedule_[k];
    const auto active = activePartitions_;
    const RowRun responses{responseStore_ + rowsAt(responsePartitions_, k), work.rowLength};
    const RowRun inputs{history_->inputSpectra_.data() + rowsAt(capacity_, k), work.rowLength};
    // Partition i meets the input of i periods ago, i rows after the newest: up to the end of the
    // ring, then on from its start. The first run writes the step's values of the last period over.
    const auto ring = history_->ring_;
    const auto beforeEnd = std::min(active, capacity_ - ring);
    Complex* accumulator = accumulator_.data() + work.product.start;
    multiplyAccumulateRuns({inputs.first + ring * work.rowLength, work.rowLength}, responses, beforeEnd, accumulator,
                           work.product.count, false);
    if (beforeEnd < active)
        multiplyAccumulateRuns(inputs, {responses.first + beforeEnd * work.rowLength, work.rowLength}, active - beforeEnd,
                               accumulator, work.product.count, true);
}

void NonUniformConvolver::process(std::span<const float> input, std::span<float> output)
{
    if (history_ == this) {
        // A sharing partner expects this call in every block, even from a convolver without partitions.
        const auto [step, spectrum] = transformer_->transform(input);
        step_ = step;
        if (capacity_ > 0) {
            if (step == 0)
                ring_ = (ring_ == 0 ? capacity_ : ring_) - 1;
            const auto& storing = schedule_[step].storingSteps;
            for (auto s = storing.start; s < storing.start + storing.count; ++s) {
                const auto& work = schedule_[s];
                std::copy_n(spectrum->data() + work.product.start, work.product.count,
                            inputSpectra_.data() + rowsAt(capacity_, s) + ring_ * work.rowLength);
            }
        }
    } else {
        // The leader has taken the block into its rows already.
        step_ = history_->step_;
    }
    if (capacity_ == 0)
        return;
    const auto b = blockSize_;
    const auto k = step_;
    // The frame the sub-blocks are turned back into: the finished frame itself where its first stage
    // is done with it before the first sub-block is turned back (in that step, after the step's first
    // stage), else a frame of its own that becomes the finished frame when the period ends.
    const bool ownInverseFrame = inverse_.size() > 0;
    auto& inverseFrame = ownInverseFrame ? inverse_ : finished_;
    if (k == 0 && ownInverseFrame) {
        // Complete now; every value of the inverse frame is written again during the period.
        inverse_.swap(finished_);
    }
    // The values the inverse first stage and the overlap-add read have left the caches since this
    // convolver's last block (other convolvers ran in between): they are fetched while the
    // multiply-accumulate runs. The first m steps read the step's butterflies in all four quarters
    // of the finished frame, the later ones the time values of quarters 1 and 3 that those kept.
    const auto position = k * b;
    const auto m = shape_.subTransforms;
    const auto half = shape_.partitionSize / 2;
    if (k < m) {
        for (std::size_t quarter = 0; quarter < 4; ++quarter)
            prefetchLines(finished_.data() + quarter * half + position, b * sizeof(Complex));
    } else {
        prefetchLines(later_.get() + position - m * b, b * sizeof(float));
        prefetchLines(later_.get() + half + position - m * b, b * sizeof(float));
    }
    prefetchLines(overlap_.get() + position, b * sizeof(float));
    multiplyAccumulate(k);
    const auto& work = schedule_[k];
    Complex* accumulator = accumulator_.data();
    const auto& mirror = work.mirror;
    copyConjugates<-1>(accumulator + mirror.source, accumulator + mirror.target, mirror.count);
    // Step k < m of the first stage gives the time values k*B ... of each quarter: those of quarters 0
    // and 2 are added now, those of quarters 1 and 3 in step m + k.
    if (k < m)
        mainDecimator_->inverseRealStep(finished_, {current_.get(), later_.get() + position, current_.get() + b,
                                                    later_.get() + half + position}, k);
    if (work.inverseSubBlock)
        outputSubTransforms_.backward(accumulator_, inverseFrame, *work.inverseSubBlock);
    if (work.inverseQuarter)
        secondaryDecimator_->inverseStep(inverseFrame, 4 * *work.inverseQuarter);
    const auto& conjugate = work.conjugate;
    Complex* inverse = inverseFrame.data();
    copyConjugates<1>(inverse + conjugate.source, inverse + conjugate.target, conjugate.count);

    // Overlap-add: the first half of the frame's time values joins the overlap kept from the frame before.
    const auto count = std::min({b, input.size(), output.size()});
    const float* first = k < m ? current_.get() : later_.get() + position - m * b;
    const float* second = k < m ? current_.get() + b : later_.get() + half + position - m * b;
    addOverlap(first, second, overlap_.get() + position, scale_, output.first(count));
}

} // namespace voskar::vkcl::convolution
