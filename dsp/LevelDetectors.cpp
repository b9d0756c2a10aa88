#include "dsp/LevelDetectors.h"

#include <algorithm>
#include <cmath>

#include <xmmintrin.h>

namespace voskar::vkcl {

namespace {

// True when some of the four magnitudes from `samples` is larger than the peak. Compares as the
// plain loop does, so a NaN on either side counts as not larger. SSE is part of every x86-64.
bool anyLarger(const float* samples, __m128 peak)
{
    const __m128 magnitudes = _mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_loadu_ps(samples));
    return _mm_movemask_ps(_mm_cmpgt_ps(magnitudes, peak)) != 0;
}

} // namespace

void PeakDetector::process(std::span<float> samples)
{
    float peak = peak_;
    std::uint64_t counter = counter_;
    for (std::size_t k = 0; k < samples.size();) {
        if (counter + 1 >= holdSamples_) {
            // The hold runs out at this sample: it takes the magnitude whatever it is.
            peak = std::abs(samples[k++]);
            counter = 1;
            continue;
        }
        // Until the counter can reach the hold only a larger magnitude changes the peak, and groups
        // of four without one are passed over at once.
        const std::size_t start = k;
        const std::size_t end = k + static_cast<std::size_t>(std::min<std::uint64_t>(samples.size() - k, holdSamples_ - 1 - counter));
        std::size_t lastTaken = end;
        for (; k < end; ++k) {
            while (k + 4 <= end && !anyLarger(samples.data() + k, _mm_set1_ps(peak)))
                k += 4;
            if (k == end)
                break;
            const float magnitude = std::abs(samples[k]);
            if (magnitude > peak) {
                peak = magnitude;
                lastTaken = k;
            }
        }
        counter = lastTaken == end ? counter + (end - start) : end - lastTaken;
    }
    peak_ = peak;
    counter_ = counter;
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
