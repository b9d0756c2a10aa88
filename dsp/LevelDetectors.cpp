#include "dsp/LevelDetectors.h"

#include <cmath>

namespace voskar::vkcl {

void PeakDetector::process(std::span<float> samples)
{
    for (const float sample : samples) {
        const float magnitude = std::abs(sample);
        ++counter_;
        if (counter_ >= holdSamples_ || magnitude > peak_) {
            peak_ = magnitude;
            counter_ = 1;
        }
    }
}

void RmsDetector::process(std::span<float> samples)
{
    for (const float sample : samples) {
        sumOfSquares_ += sample * sample;
        ++counted_;
        if (counted_ == windowSamples_) {
            rms_ = std::sqrt(sumOfSquares_ / static_cast<float>(windowSamples_));
            counted_ = 0;
            sumOfSquares_ = 0.0f;
        }
    }
}

} // namespace voskar::vkcl
