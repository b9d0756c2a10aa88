#pragma once

#include <cstdint>
#include <span>

namespace voskar::vkcl::dynamics {

// One-pole follower of a signal's magnitude with separate attack and release times.
class IEnvelopeFollower {
public:
    virtual ~IEnvelopeFollower() = default;
    virtual void setAttack(std::uint64_t attackSamples) = 0;
    virtual void setRelease(std::uint64_t releaseSamples) = 0;
    // Real-time safe. Takes one sample and returns the new envelope.
    virtual float process(float sample) = 0;
    // Real-time safe. Replaces every sample by the envelope after it, exactly as process(float)
    // called sample by sample; one call per block keeps the envelope out of memory meanwhile.
    virtual void process(std::span<float> samples) = 0;
};

// A length of 0 samples follows the magnitude at once.
class EnvelopeFollower final : public IEnvelopeFollower {
public:
    EnvelopeFollower(std::uint64_t attackSamples, std::uint64_t releaseSamples);

    void setAttack(std::uint64_t attackSamples) override;
    void setRelease(std::uint64_t releaseSamples) override;
    float process(float sample) override;
    void process(std::span<float> samples) override;

private:
    std::uint64_t attackSamples_;
    std::uint64_t releaseSamples_;
    float attackCoefficient_;
    float releaseCoefficient_;
    float envelope_ = 0.0f;
};

} // namespace voskar::vkcl::dynamics
