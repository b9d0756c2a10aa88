#pragma once

#include "engine/GainRamp.h"
#include "engine/StripPaths.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace voskar::halvix::engine {

// A two-channel impulse response (left, right) owned by the open data file, with the spectra of
// each channel when the engine prepared them for the kind of path that receives it. The strips hear
// only the spectra: a channel without them is silent.
struct StereoResponse {
    std::span<const float> left;
    std::span<const float> right;
    const PreparedResponse* preparedLeft = nullptr;
    const PreparedResponse* preparedRight = nullptr;
};

// The operations the renderer calls on one strip. process() is real-time safe; the setters run
// between blocks on the audio thread and allocate nothing.
class ChannelStripOps {
public:
    virtual ~ChannelStripOps() = default;

    virtual bool isLfe() const = 0;
    // Renders one block of input (modified in place) into the left and right outputs.
    virtual void process(std::span<float> input, std::span<float> left, std::span<float> right) = 0;
    // Fades the strip in or out over 200 ms; a switched-off strip keeps its tails running.
    virtual void setActive(bool active) = 0;
    virtual void setItd(float itdSamples) = 0;
    virtual void setItdScale(float percent) = 0;
    virtual void setIrPart0(const StereoResponse& direct) = 0;
    virtual void setIrPart1(const StereoResponse& late) = 0;
    virtual void setAmbience(float percent) = 0;
    virtual void setLateDelay(float samples) = 0;
    virtual void setLfeBoost(bool boost) = 0;
};

// One loudspeaker: per ear a direct path on the ear's delayed copy and a late path on the
// centre copy.
class ChannelStrip final : public ChannelStripOps {
public:
    ChannelStrip(std::int32_t sampleRate, std::uint64_t blockSize);

    bool isLfe() const override { return false; }
    void process(std::span<float> input, std::span<float> left, std::span<float> right) override;
    void setActive(bool active) override;
    void setItd(float itdSamples) override;
    void setItdScale(float percent) override;
    void setIrPart0(const StereoResponse& direct) override;
    void setIrPart1(const StereoResponse& late) override;
    void setAmbience(float percent) override;
    void setLateDelay(float samples) override;
    void setLfeBoost(bool) override {}

private:
    void updateShelves();

    StripFrontEnd frontEnd_;
    DirectPath directLeft_;
    DirectPath directRight_;
    // Both late paths take the centre copy.
    LatePaths late_;
    std::vector<float> lateLeftOutput_;
    std::vector<float> lateRightOutput_;
    // The low shelves of direct left, direct right, late left and late right.
    vkcl::QuadBiquadProcessor shelves_;
};

// The LFE channel: one mono direct path and two late paths, all fed from the centre copy (no
// interaural delay), then the LFE gain of +5 dB, or +15 dB when boosted.
class LfeChannelStrip final : public ChannelStripOps {
public:
    LfeChannelStrip(std::int32_t sampleRate, std::uint64_t blockSize);

    bool isLfe() const override { return true; }
    void process(std::span<float> input, std::span<float> left, std::span<float> right) override;
    void setActive(bool active) override;
    void setItd(float itdSamples) override;
    void setItdScale(float percent) override;
    void setIrPart0(const StereoResponse& direct) override;
    void setIrPart1(const StereoResponse& late) override;
    void setAmbience(float percent) override;
    void setLateDelay(float samples) override;
    void setLfeBoost(bool boost) override;

private:
    void updateShelves();

    StripFrontEnd frontEnd_;
    DirectPath direct_;
    LatePaths late_;
    std::vector<float> directOutput_;
    GainRamp lfeGain_;
    // The low shelves of the direct path, late left and late right; the fourth lane filters silence.
    vkcl::QuadBiquadProcessor shelves_;
    std::vector<float> spareLane_;
};

} // namespace voskar::halvix::engine
