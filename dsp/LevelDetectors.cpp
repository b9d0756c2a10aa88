#include "dsp/LevelDetectors.h"

#include <algorithm>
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
    // The sum runs in sample order as before; the window's end is looked for once per stretch
    // instead of once per sample. A window of 0 samples never completes.
    float sum = sumOfSquares_;
    for (std::size_t k = 0; k < samples.size();) {
        const std::size_t left = samples.size() - k;
        const std::size_t stretch =
            windowSamples_ == 0 ? left : static_cast<std::size_t>(std::min<std::uint64_t>(left, windowSamples_ - counted_));
        for (const std::size_t end = k + stretch; k < end; ++k)
            sum += samples[k] * samples[k];
        counted_ += stretch;
        if (counted_ == windowSamples_) {
            rms_ = std::sqrt(sum / static_cast<float>(windowSamples_));
            counted_ = 0;
            sum = 0.0f;
        }
    }
    sumOfSquares_ = sum;
}

} // namespace voskar::vkcl
