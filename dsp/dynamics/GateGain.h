#pragma once

#include "dsp/ChannelProcessor.h"

#include <cstdint>
#include <memory>

namespace voskar::vkcl {
class IFactory;
}

namespace voskar::vkcl::dynamics {

class IEnvelopeFollower;
class IGainEnvelope;

// All lengths in samples (converted by the caller).
struct GateGainConfig {
    float thresholdDb = 0.0f;
    std::uint64_t hold = 0;
    std::uint64_t release = 0;
    std::uint64_t attack = 0;
    float curve = 0.0f;
    std::uint64_t followerAttack = 0;
    std::uint64_t followerRelease = 0;
};

// A gate that turns a channel's own signal into a gain curve between 0 and 1: process() REPLACES
// the samples with the gains, and the caller multiplies them into its signal.
class IGateGain : public IInPlaceChannelProcessor {
public:
    virtual void setThresholdDb(float thresholdDb) = 0;
    virtual void setHold(std::uint64_t holdSamples) = 0;
    virtual void setRelease(std::uint64_t releaseSamples) = 0;
    virtual void setAttack(std::uint64_t attackSamples) = 0;
    virtual void setCurve(float curve) = 0;
    virtual void setFollowerAttack(std::uint64_t attackSamples) = 0;
    virtual void setFollowerRelease(std::uint64_t releaseSamples) = 0;
};

// Starts closed. When the envelope falls to the threshold the gain holds for `hold` samples,
// falls along the release curve for `release` samples and snaps to 0; when it rises above, the
// gain rises along the attack curve for `attack` samples and snaps to 1.
class GateGain final : public IGateGain {
public:
    // Makes its gain envelope and envelope follower through the factory.
    GateGain(const GateGainConfig& config, const IFactory& factory);
    ~GateGain() override;

    // Real-time safe.
    void process(std::span<float> samples) override;
    void setThresholdDb(float thresholdDb) override;
    void setHold(std::uint64_t holdSamples) override;
    void setRelease(std::uint64_t releaseSamples) override;
    void setAttack(std::uint64_t attackSamples) override;
    void setCurve(float curve) override;
    void setFollowerAttack(std::uint64_t attackSamples) override;
    void setFollowerRelease(std::uint64_t releaseSamples) override;

private:
    float threshold_;
    GateGainConfig config_;
    float gain_ = 0.0f;
    std::uint64_t holdCounter_ = 0;
    std::uint64_t releaseCounter_ = 0;
    std::uint64_t attackCounter_ = 0;
    std::unique_ptr<IGainEnvelope> gainEnvelope_;
    std::unique_ptr<IEnvelopeFollower> follower_;
};

} // namespace voskar::vkcl::dynamics
