#include "dsp/convolution/CrossfadedManager.h"

#include "dsp/VectorLanes.h"
#include "dsp/convolution/ConvolutionFactory.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace voskar::vkcl::convolution {

namespace {

std::size_t checkedLength(std::int32_t length)
{
    if (length <= 0)
        throw std::invalid_argument("FIRSize must be greater than 0");
    return static_cast<std::size_t>(length);
}

// output[i] = previous[i] * fadeOut[i] + (1 - fadeOut[i]) * current[i] for i < count, four samples per
// vector (every x86-64 processor has them), the same operations in the same order as one sample at a
// time.
void mix(const float* previous, const float* fadeOut, const float* current, float* output, std::size_t count)
{
    using Float = internal::FloatLanes<4>;
    constexpr Float one{1.0f, 1.0f, 1.0f, 1.0f};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        Float p, out, c;
        internal::loadLanes<4>(previous + i, p);
        internal::loadLanes<4>(fadeOut + i, out);
        internal::loadLanes<4>(current + i, c);
        internal::storeLanes<4>(output + i, p * out + (one - out) * c);
    }
    for (; i < count; ++i)
        output[i] = previous[i] * fadeOut[i] + (1.0f - fadeOut[i]) * current[i];
}

// The Manager's tails read the input after its head has written the output.
bool overlaps(std::span<const float> input, std::span<float> output)
{
    const std::less<const float*> before;
    return before(input.data(), output.data() + output.size()) && before(output.data(), input.data() + input.size());
}

} // namespace

CrossfadedManager::CrossfadedManager(std::int32_t blockSize, std::int32_t maxResponseLength, std::int32_t requestedMode,
                                     std::int32_t fadeSamples)
    : blockSize_(static_cast<std::size_t>(std::max(blockSize, 0))), maxResponseLength_(checkedLength(maxResponseLength)),
      previousOutput_(blockSize_), currentOutput_(blockSize_), pending_(maxResponseLength_),
      manager_(std::make_unique<Manager>(blockSize, maxResponseLength, requestedMode, std::make_shared<ConvolutionFactory>()))
{
    // A fade shorter than one sample would have no table to read.
    const auto fade = static_cast<std::size_t>(std::max(fadeSamples, 1));
    fadeLength_ = (fade + blockSize_ - 1) / blockSize_ * blockSize_;
    fadeOut_.assign(fadeLength_, 0.0f);
    // Falling by 1/e per sample, accumulated in double.
    const double decrement = 1.0 / static_cast<double>(fade);
    double weight = 1.0;
    for (std::size_t k = 0; k < fade; ++k) {
        fadeOut_[k] = static_cast<float>(weight);
        weight -= decrement;
    }
}

CrossfadedManager::~CrossfadedManager() = default;

void CrossfadedManager::setImpulseResponse(std::span<const float> response)
{
    pendingLength_ = std::min(pending_.size(), response.size());
    std::copy_n(response.data(), pendingLength_, pending_.data());
    pendingPrepared_ = nullptr;
    pendingResponse_ = true;
}

Manager::PreparedResponse CrossfadedManager::prepare(std::span<const float> response) const
{
    return manager_->prepare(response.first(std::min(maxResponseLength_, response.size())));
}

void CrossfadedManager::setImpulseResponse(const Manager::PreparedResponse& response)
{
    pendingPrepared_ = &response;
    pendingResponse_ = true;
}

void CrossfadedManager::dropSamplePath()
{
    manager_->dropSamplePath();
    pending_ = {};
    pendingLength_ = 0;
}

void CrossfadedManager::followInputOf(const CrossfadedManager& leader)
{
    manager_->followInputOf(*leader.manager_);
}

void CrossfadedManager::process(std::span<const float> input, std::span<float> output)
{
    if (pendingResponse_ && !fading_) {
        // The head keeps the response heard so far for the fade and answers the new one on the
        // history it already holds, without a transient.
        if (pendingPrepared_ != nullptr)
            manager_->setImpulseResponse(*pendingPrepared_);
        else
            manager_->setImpulseResponse(std::span<const float>(pending_).first(pendingLength_));
        fading_ = loaded_;
        loaded_ = true;
        pendingResponse_ = false;
    }

    const auto count = std::min(output.size(), blockSize_);
    if (fading_) {
        manager_->processFade(input, previousOutput_, currentOutput_);
        mix(previousOutput_.data(), fadeOut_.data() + fadePosition_, currentOutput_.data(), output.data(), count);
        fadePosition_ += blockSize_;
        if (fadePosition_ >= fadeLength_) {
            fading_ = false;
            fadePosition_ = 0;
        }
    } else if (overlaps(input, output)) {
        manager_->process(input, currentOutput_);
        std::copy_n(currentOutput_.data(), count, output.data());
    } else {
        manager_->process(input, output);
    }
}

} // namespace voskar::vkcl::convolution
