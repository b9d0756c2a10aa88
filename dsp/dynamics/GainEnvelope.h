#pragma once

#include <cstdint>

namespace voskar::vkcl::dynamics {

// One smoothed gain value that moves towards a target with either the release or the attack
// coefficient; both operations move the same value.
class IGainEnvelope {
public:
    virtual ~IGainEnvelope() = default;
    virtual void setRelease(std::uint64_t releaseSamples) = 0;
    virtual void setAttack(std::uint64_t attackSamples) = 0;
    // The curve sets how far the value moves over one length: exp(curve), with curve at most -2.
    virtual void setCurve(float curve) = 0;
    // Real-time safe. One step towards the target; returns the new value.
    virtual float processRelease(float target) = 0;
    // Real-time safe. One step towards the target; returns the new value.
    virtual float processAttack(float target) = 0;
};

class GainEnvelope final : public IGainEnvelope {
public:
    GainEnvelope(std::uint64_t releaseSamples, std::uint64_t attackSamples, float curve);

    void setRelease(std::uint64_t releaseSamples) override;
    void setAttack(std::uint64_t attackSamples) override;
    void setCurve(float curve) override;
    float processRelease(float target) override;
    float processAttack(float target) override;

private:
    std::uint64_t releaseSamples_;
    std::uint64_t attackSamples_;
    float curve_;
    float releaseCoefficient_;
    float attackCoefficient_;
    float value_ = 0.0f;
};

} // namespace voskar::vkcl::dynamics
