#include "dsp/convolution/Manager.h"

#include "dsp/convolution/ModeEvaluator.h"
#include "dsp/convolution/NonUniformConvolver.h"
#include "dsp/convolution/UniformConvolver.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace voskar::vkcl::convolution {

Manager::Manager(std::int32_t blockSize, std::int32_t maxResponseLength, std::int32_t requestedMode,
                 std::shared_ptr<IConvolutionFactory> factory)
    : factory_(std::move(factory)), evaluator_(factory_->createModeEvaluator()),
      mode_(evaluator_->evaluate(requestedMode, blockSize, maxResponseLength))
{
    if (requestedMode < 1 || requestedMode > 4)
        throw std::invalid_argument("Convolution mode must be 1, 2, 3 or 4");
    // The tail answers two of its partitions late, so the head covers exactly that much.
    if (mode_ == 2) {
        headLength_ = 16 * static_cast<std::size_t>(blockSize);
        tail_ = factory_->createNonUniformConvolver(blockSize, maxResponseLength - 16 * blockSize);
    } else if (mode_ == 3) {
        headLength_ = 64 * static_cast<std::size_t>(blockSize);
        tail_ = factory_->createLargeNonUniformConvolver(blockSize, maxResponseLength - 64 * blockSize);
    }
    // With a tail the head never plays more than its own length.
    head_ = factory_->createUniformConvolver(blockSize, tail_ ? static_cast<std::int32_t>(headLength_) : maxResponseLength,
                                             std::nullopt);
    if (tail_) {
        tailOutput_.resize(static_cast<std::size_t>(blockSize));
        tailPeriodBlocks_ = tail_->getPartitionFactor();
        // As many samples as the tail's partitions hold.
        pendingTailSamples_.resize(tail_->getPartitionCapacity() * tailPeriodBlocks_ * static_cast<std::size_t>(blockSize));
    }
}

Manager::~Manager() = default;

void Manager::setImpulseResponse(std::span<const float> response)
{
    auto headPart = response;
    if (tail_) {
        const auto tailPart = response.size() > headLength_ ? response.subspan(headLength_) : std::span<const float>();
        pendingTailLength_ = std::min(tailPart.size(), pendingTailSamples_.size());
        std::copy_n(tailPart.data(), pendingTailLength_, pendingTailSamples_.data());
        pendingTailSpectra_ = nullptr;
        tailPending_ = true;
        if (!tailStarted_)
            takePendingTail();
        headPart = response.first(std::min(response.size(), headLength_));
    }
    head_->setImpulseResponse(headPart, 0);
}

Manager::PreparedResponse Manager::prepare(std::span<const float> response) const
{
    if (!tail_)
        return {head_->prepareSpectra(response, 0), std::nullopt};
    return {head_->prepareSpectra(response.first(std::min(response.size(), headLength_)), 0),
            tail_->prepareSpectra(response, static_cast<std::int32_t>(headLength_))};
}

void Manager::setImpulseResponse(const PreparedResponse& response)
{
    if (tail_ && response.tail) {
        pendingTailSpectra_ = &*response.tail;
        tailPending_ = true;
        if (!tailStarted_)
            takePendingTail();
    }
    head_->setImpulseResponse(response.head);
}

void Manager::dropSamplePath()
{
    head_->dropSamplePath();
    if (!tail_)
        return;
    tail_->dropSamplePath();
    pendingTailSamples_ = {};
    pendingTailLength_ = 0;
}

void Manager::process(std::span<const float> input, std::span<float> output)
{
    head_->process(input, output);
    if (tail_)
        processTail(input, output);
}

void Manager::processFade(std::span<const float> input, std::span<float> previousOutput, std::span<float> currentOutput)
{
    head_->processFade(input, previousOutput, currentOutput);
    if (!tail_)
        return;
    std::fill(tailOutput_.begin(), tailOutput_.end(), 0.0f);
    processTail(input, tailOutput_);
    const auto count = std::min({previousOutput.size(), currentOutput.size(), tailOutput_.size()});
    for (std::size_t i = 0; i < count; ++i) {
        previousOutput[i] += tailOutput_[i];
        currentOutput[i] += tailOutput_[i];
    }
}

void Manager::processTail(std::span<const float> input, std::span<float> output)
{
    tailStarted_ = true;
    tailStep_ = (tailStep_ + 1) % tailPeriodBlocks_;
    if (tailPending_ && tailStep_ == 0)
        takePendingTail();
    tail_->process(input, output);
}

void Manager::takePendingTail()
{
    if (pendingTailSpectra_ != nullptr)
        tail_->setImpulseResponse(*pendingTailSpectra_);
    else
        tail_->setImpulseResponse(std::span<const float>(pendingTailSamples_).first(pendingTailLength_), 0);
    tailPending_ = false;
}

} // namespace voskar::vkcl::convolution
