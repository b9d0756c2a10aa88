#pragma once

#include "dsp/AudioBuffer.h"
#include "dsp/LoudspeakerSetups.h"

#include <cstdint>
#include <memory>
#include <vector>

// The channel-weighted energy sum of a multichannel block, in the manner of BS.1770.
namespace voskar::vkcl {
class IFactory;
}

namespace voskar::vkcl::lufs {

class IChannelPreProcessor;

class IWeightedSumCalculator {
public:
    virtual ~IWeightedSumCalculator() = default;
    // Pre-filters channel i of the buffer in place for each loudspeaker i both have, and returns the sum
    // of their energies weighted 0 for the LFE, 1.41 for a surround loudspeaker (below 30 degrees of
    // elevation, 60 to 120 degrees of azimuth to either side) and 1 otherwise. Real-time safe.
    virtual float process(vktl::AudioBuffer<float>& buffer, const std::vector<Loudspeaker>& loudspeakers) = 0;
};

// One pre-processor serves every channel, so its filter state runs on from one channel to the next
// and from call to call.
class WeightedSumCalculator final : public IWeightedSumCalculator {
public:
    WeightedSumCalculator(std::int32_t sampleRate, const IFactory& factory);
    ~WeightedSumCalculator() override;

    float process(vktl::AudioBuffer<float>& buffer, const std::vector<Loudspeaker>& loudspeakers) override;

private:
    std::unique_ptr<IChannelPreProcessor> preProcessor_;
};

} // namespace voskar::vkcl::lufs
