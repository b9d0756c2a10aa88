/*
 * Convolves blocks of samples with an impulse response split in time: a head covers its start, and
 * up to two tails cover what follows. The constructor fixes the split from the evaluated mode. A
 * new response reaches the head at once, while a tail keeps it waiting until its step wraps to 0
 * in processTails, unless no block has run yet. process and processFade advance the same tail
 * state, so a block goes through one of them, not both.
 */
#include "dsp/convolution/Manager.h"

#include "dsp/BlockArithmetic.h"
#include "dsp/convolution/ModeEvaluator.h"
#include "dsp/convolution/NonUniformConvolver.h"
#include "dsp/convolution/UniformConvolver.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace voskar::vkcl::convolution {

// The initialisers rely on the declaration order of the members: the factory makes the evaluator,
// whose answer sets mode_.
Manager::Manager(std::int32_t blockSize, std::int32_t maxResponseLength, std::int32_t requestedMode,
                 std::shared_ptr<IConvolutionFactory> factory)
    : factory_(std::move(factory)), evaluator_(factory_->createModeEvaluator()),
      mode_(evaluator_->evaluate(requestedMode, blockSize, maxResponseLength))
{
    if (requestedMode < 1 || requestedMode > 4)
        throw std::invalid_argument("Convolution mode must be 1, 2, 3 or 4");
    const auto b = static_cast<std::size_t>(blockSize);
    // A tail answers two of its partitions late, so what comes before it covers exactly that much:
    // the head 16 blocks before the small tail, and in mode 3 the small tail the 48 blocks up to the
    // large tail. A head of 64 blocks in front of the large tail would multiply 64 partitions per
    // block instead of 16 plus the small tail's 6.
    if (mode_ == 2 || mode_ == 3) {
        headLength_ = 16 * b;
        // With blocks of 64 and a maximum of 10000 samples in mode 3, the head holds 1024, the
        // small tail the next 3072 and the large tail the 5904 from sample 4096 on.
        addTail(factory_->createNonUniformConvolver(blockSize, mode_ == 2 ? maxResponseLength - 16 * blockSize : 48 * blockSize),
                16 * b, b);
    }
    if (mode_ == 3)
        addTail(factory_->createLargeNonUniformConvolver(blockSize, maxResponseLength - 64 * blockSize), 64 * b, b);
    // With tails the head never plays more than its own length.
    head_ = factory_->createUniformConvolver(
        blockSize, tails_.empty() ? maxResponseLength : static_cast<std::int32_t>(headLength_), std::nullopt);
    if (!tails_.empty())
        tailOutput_.resize(b);
}

Manager::~Manager() = default;

void Manager::addTail(std::unique_ptr<NonUniformConvolver> convolver, std::size_t offset, std::size_t blockSize)
{
    Tail tail;
    tail.periodBlocks = convolver->getPartitionFactor();
    // As many samples as the tail's partitions hold.
    tail.pendingSamples.resize(convolver->getPartitionCapacity() * tail.periodBlocks * blockSize);
    // The move comes after the period and the buffer size are read, since it leaves the local
    // pointer null.
    tail.convolver = std::move(convolver);
    tail.offset = offset;
    tails_.push_back(std::move(tail));
}

void Manager::setImpulseResponse(std::span<const float> response)
{
    for (auto& tail : tails_) {
        // subspan needs an offset within the response, so one that ends before this tail gives an
        // empty part, which still replaces the tail's earlier response. At offset 1024, a response
        // of 3000 samples leaves 1976.
        const auto part = response.size() > tail.offset ? response.subspan(tail.offset) : std::span<const float>();
        tail.pendingLength = std::min(part.size(), tail.pendingSamples.size());
        std::copy_n(part.data(), tail.pendingLength, tail.pendingSamples.data());
        // takePending prefers spectra, so a prepared response noted earlier would otherwise win
        // over these samples.
        tail.pendingSpectra = nullptr;
        tail.pending = true;
        if (!tailsStarted_)
            tail.takePending();
    }
    head_->setImpulseResponse(tails_.empty() ? response : response.first(std::min(response.size(), headLength_)), 0);
}

Manager::PreparedResponse Manager::prepare(std::span<const float> response) const
{
    PreparedResponse prepared{
        head_->prepareSpectra(tails_.empty() ? response : response.first(std::min(response.size(), headLength_)), 0), {}};
    for (const auto& tail : tails_)
        prepared.tails.push_back(tail.convolver->prepareSpectra(response, static_cast<std::int32_t>(tail.offset)));
    return prepared;
}

void Manager::setImpulseResponse(const PreparedResponse& response)
{
    for (std::size_t i = 0; i < std::min(tails_.size(), response.tails.size()); ++i) {
        auto& tail = tails_[i];
        tail.pendingSpectra = &response.tails[i];
        tail.pending = true;
        if (!tailsStarted_)
            tail.takePending();
    }
    head_->setImpulseResponse(response.head);
}

void Manager::dropSamplePath()
{
    head_->dropSamplePath();
    for (auto& tail : tails_) {
        tail.convolver->dropSamplePath();
        tail.pendingSamples = {};
        // A sample response still waiting now becomes an empty one; with the old length,
        // takePending would reach past the emptied buffer.
        tail.pendingLength = 0;
    }
}

void Manager::followInputOf(const Manager& leader)
{
    // Checked before anything is linked, so this throw leaves the Manager on its own input
    // history.
    if (leader.mode_ != mode_ || leader.headLength_ != headLength_ || leader.tails_.size() != tails_.size())
        throw std::invalid_argument("A convolution follows only the input of one of its own shape");
    head_->followInputOf(*leader.head_);
    for (std::size_t i = 0; i < tails_.size(); ++i)
        tails_[i].convolver->followInputOf(*leader.tails_[i].convolver);
}

void Manager::process(std::span<const float> input, std::span<float> output)
{
    // The head goes first because it writes the output, to which the tails then add.
    head_->process(input, output);
    processTails(input, output);
}

void Manager::processFade(std::span<const float> input, std::span<float> previousOutput, std::span<float> currentOutput)
{
    head_->processFade(input, previousOutput, currentOutput);
    if (tails_.empty())
        return;
    // The tails add to what they are given, so the last fade block's samples must be cleared
    // first.
    std::fill(tailOutput_.begin(), tailOutput_.end(), 0.0f);
    processTails(input, tailOutput_);
    const auto count = std::min({previousOutput.size(), currentOutput.size(), tailOutput_.size()});
    const std::span<const float> tail(tailOutput_.data(), count);
    addInPlace(previousOutput.first(count), tail);
    addInPlace(currentOutput.first(count), tail);
}

void Manager::processTails(std::span<const float> input, std::span<float> output)
{
    for (auto& tail : tails_) {
        tailsStarted_ = true;
        // With a period of 8, the first block has step 1 and the eighth step 0. A response set
        // right after that eighth block waits through seven more and is taken in the sixteenth,
        // before its convolution.
        tail.step = tail.step + 1 == tail.periodBlocks ? 0 : tail.step + 1;
        if (tail.pending && tail.step == 0)
            tail.takePending();
        tail.convolver->process(input, output);
    }
}

void Manager::Tail::takePending()
{
    if (pendingSpectra != nullptr)
        convolver->setImpulseResponse(*pendingSpectra);
    else
        convolver->setImpulseResponse(std::span<const float>(pendingSamples).first(pendingLength), 0);
    // Without this the tail would take the same response again in every period.
    pending = false;
}

} // namespace voskar::vkcl::convolution
