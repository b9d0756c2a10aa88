#include "dsp/convolution/CrossfadedManager.h"

#include "dsp/convolution/CoupledConvolutionFactory.h"
#include "dsp/convolution/Manager.h"

#include <algorithm>
#include <stdexcept>

namespace voskar::vkcl::convolution {

namespace {

std::size_t checkedLength(std::int32_t length)
{
    if (length <= 0)
        throw std::invalid_argument("FIRSize must be greater than 0");
    return static_cast<std::size_t>(length);
}

} // namespace

CrossfadedManager::CrossfadedManager(std::int32_t blockSize, std::int32_t maxResponseLength, std::int32_t requestedMode,
                                     std::int32_t fadeSamples)
    : blockSize_(static_cast<std::size_t>(std::max(blockSize, 0))), maxResponseLength_(checkedLength(maxResponseLength)),
      outputA_(blockSize_), outputB_(blockSize_), pending_(maxResponseLength_),
      factory_(std::make_shared<CoupledConvolutionFactory>(blockSize, 2, std::nullopt)),
      managerA_(std::make_shared<Manager>(blockSize, maxResponseLength, requestedMode, factory_)),
      managerB_(std::make_shared<Manager>(blockSize, maxResponseLength, requestedMode, factory_))
{
    // A fade shorter than one sample would have no table to read.
    const auto fade = static_cast<std::size_t>(std::max(fadeSamples, 1));
    fadeLength_ = (fade + blockSize_ - 1) / blockSize_ * blockSize_;
    fadeIn_.assign(fadeLength_, 1.0f);
    fadeOut_.assign(fadeLength_, 0.0f);
    // Falling by 1/e per sample, accumulated in double.
    const double decrement = 1.0 / static_cast<double>(fade);
    double weight = 1.0;
    for (std::size_t k = 0; k < fade; ++k) {
        fadeOut_[k] = static_cast<float>(weight);
        fadeIn_[k] = 1.0f - fadeOut_[k];
        weight -= decrement;
    }
}

CrossfadedManager::~CrossfadedManager() = default;

void CrossfadedManager::setImpulseResponse(std::span<const float> response)
{
    pendingLength_ = std::min(maxResponseLength_, response.size());
    std::copy_n(response.data(), pendingLength_, pending_.data());
    pendingPrepared_ = nullptr;
    pendingResponse_ = true;
}

Manager::PreparedResponse CrossfadedManager::prepare(std::span<const float> response) const
{
    return managerB_->prepare(response.first(std::min(maxResponseLength_, response.size())));
}

void CrossfadedManager::setImpulseResponse(const Manager::PreparedResponse& response)
{
    pendingPrepared_ = &response;
    pendingResponse_ = true;
}

void CrossfadedManager::process(std::span<const float> input, std::span<float> output)
{
    if (pendingResponse_ && !fading_) {
        // The Manager heard so far becomes A and fades out; B takes the new response. Both already
        // hold the input history, so B answers at once and without a transient.
        std::swap(managerA_, managerB_);
        if (pendingPrepared_ != nullptr)
            managerB_->setImpulseResponse(*pendingPrepared_);
        else
            managerB_->setImpulseResponse(std::span<const float>(pending_).first(pendingLength_));
        fading_ = loaded_;
        loaded_ = true;
        pendingResponse_ = false;
    }
    // Both in turn with the same input: A computes the shared forward transforms, B reuses them.
    // Outside a fade A is not heard, so it only keeps its history up to date.
    if (fading_)
        managerA_->process(input, outputA_);
    else
        managerA_->advance(input, outputA_);
    managerB_->process(input, outputB_);

    const auto count = std::min(output.size(), blockSize_);
    if (fading_) {
        const float* fadeOut = fadeOut_.data() + fadePosition_;
        const float* fadeIn = fadeIn_.data() + fadePosition_;
        for (std::size_t i = 0; i < count; ++i)
            output[i] = outputA_[i] * fadeOut[i] + fadeIn[i] * outputB_[i];
        fadePosition_ += blockSize_;
        if (fadePosition_ >= fadeLength_) {
            fading_ = false;
            fadePosition_ = 0;
        }
    } else {
        std::copy_n(outputB_.data(), count, output.data());
    }
}

} // namespace voskar::vkcl::convolution
