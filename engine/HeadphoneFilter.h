#pragma once

#include "dsp/BiquadFilter.h"
#include "dsp/convolution/Manager.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace voskar::halvix::engine {

// Longest compensation response kept, msToSamples(rate, 103) (4944 at 48000 Hz); a longer
// response is cut, a shorter one padded with zeros.
std::uint64_t headphoneResponseLength(std::int32_t sampleRate);

// One ear's headphone compensation: a convolution that is always on, then a 200 Hz low shelf
// and an 8000 Hz high shelf that can be switched in and out with a 20 ms crossfade. The shelves
// keep filtering while switched out, so switching them in again is click-free.
class HeadphoneFilter final {
public:
    struct Settings {
        float lowShelfGainDb = 0.0f;
        float highShelfGainDb = 0.0f;
        bool enabled = true;
    };

    HeadphoneFilter(std::int32_t sampleRate, std::uint64_t blockSize, std::span<const float> response, const Settings& settings);

    // Real-time safe. Filters one channel in place, at most one block.
    void process(std::span<float> samples);

    // A change starts a new crossfade from whatever is heard now to the other signal.
    void setEnabled(bool enabled);
    void setLowShelfGain(float gainDb);
    void setHighShelfGain(float gainDb);

private:
    std::unique_ptr<vkcl::convolution::Manager> convolution_;
    std::unique_ptr<vkcl::IBiquadCoefficientGenerator> lowShelfGenerator_;
    std::unique_ptr<vkcl::IBiquadCoefficientGenerator> highShelfGenerator_;
    // The low shelf, then the high shelf.
    vkcl::BiquadCascade shelves_;
    std::vector<float> impulseResponse_;
    std::vector<float> inputCopy_;
    std::vector<float> shelvedCopy_;
    bool enabled_;
    std::uint64_t fadeLength_;
    float fadeStep_;
    std::uint64_t fadePosition_;
};

} // namespace voskar::halvix::engine
