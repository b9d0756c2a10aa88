/*
 * Adds up the filtered energy of a block's channels, each scaled by a weight taken from its
 * loudspeaker's position.
 */
#include "dsp/lufs/WeightedSumCalculator.h"

#include "dsp/IFactory.h"
#include "dsp/lufs/ChannelPreProcessor.h"

#include <algorithm>
#include <cmath>

namespace voskar::vkcl::lufs {

namespace {

float channelWeight(const Loudspeaker& loudspeaker)
{
    // An LFE is ruled out before its angles are looked at.
    if (loudspeaker.isLfe) {
        return 0.0f;
    }
    // The sign only tells the side, so -110 and 110 degrees both give 1.41.
    const float azimuth = std::abs(loudspeaker.azimuth);
    if (std::abs(loudspeaker.elevation) < 30.0f && azimuth >= 60.0f && azimuth <= 120.0f) {
        return 1.41f;
    }
    return 1.0f;
}

} // namespace

WeightedSumCalculator::WeightedSumCalculator(std::int32_t sampleRate, const IFactory& factory)
    : preProcessor_(factory.createChannelPreProcessor(sampleRate))
{
}

WeightedSumCalculator::~WeightedSumCalculator() = default;

float WeightedSumCalculator::process(vktl::AudioBuffer<float>& buffer, const std::vector<Loudspeaker>& loudspeakers)
{
    const auto numChannels = std::min<std::uint64_t>(buffer.getNumChannels(), loudspeakers.size());
    float sum = 0.0f;
    for (std::uint64_t i = 0; i < numChannels; ++i) {
        // A channel of weight 0 is still processed, so its samples are filtered in place and pass
        // through the shared filters.
        sum += channelWeight(loudspeakers[i]) * preProcessor_->process(buffer.getWriteSpan(i, {}));
    }
    return sum;
}

} // namespace voskar::vkcl::lufs
