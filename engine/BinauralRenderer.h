#pragma once

#include "engine/ChannelStrip.h"
#include "engine/SoloMuteTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace voskar::halvix::engine {

// Sums one channel strip per loudspeaker into the left and right headphone channels and decides
// with the solo/mute table which strips sound. Every operation is real-time safe; construction
// allocates everything.
class BinauralRenderer final {
public:
    // lfeIndex, when given, is the index of the one LFE strip.
    BinauralRenderer(std::int32_t sampleRate, std::uint64_t blockSize, std::uint64_t count,
                     std::optional<std::uint64_t> lfeIndex);

    // inputs: count channels of numSamples (at most one block), which the strips overwrite;
    // outputs: left and right, overwritten with the sum of all strips.
    void process(float* const* inputs, float* const* outputs, std::size_t numSamples);

    // One solo changes whether every other channel sounds; a mute changes only its own channel.
    void setSolo(std::uint64_t index, bool solo);
    void setMute(std::uint64_t index, bool mute);
    void setAmbience(float percent);
    void setItdScale(float percent);
    void setLfeBoost(bool boost);

    void setIrPart0(std::uint64_t index, const StereoResponse& direct);
    void setIrPart1(std::uint64_t index, const StereoResponse& late);
    void setItd(std::uint64_t index, float itdSamples);
    void setLateDelay(std::uint64_t index, float samples);

    std::uint64_t getCount() const { return strips_.size(); }

private:
    SoloMuteTable soloMute_;
    std::vector<std::unique_ptr<ChannelStripOps>> strips_;
    std::vector<float> scratchLeft_;
    std::vector<float> scratchRight_;
    std::optional<std::uint64_t> lfeIndex_;
};

} // namespace voskar::halvix::engine
