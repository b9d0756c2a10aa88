#include "dsp/dynamics/EnvelopeFollower.h"

#include <cmath>

namespace voskar::vkcl::dynamics {

namespace {

// exp(-1 / n); n = 0 gives 0, the limit, without dividing by zero.
float followerCoefficient(std::uint64_t samples)
{
    return samples == 0 ? 0.0f : std::exp(-1.0f / static_cast<float>(samples));
}

// One step of the follower, shared by the sample and the block form so that both give the same floats.
float nextEnvelope(float envelope, float sample, float attackCoefficient, float releaseCoefficient)
{
    const float magnitude = std::abs(sample);
    const float coefficient = envelope < magnitude ? attackCoefficient : releaseCoefficient;
    return (envelope - magnitude) * coefficient + magnitude;
}

} // namespace

EnvelopeFollower::EnvelopeFollower(std::uint64_t attackSamples, std::uint64_t releaseSamples)
    : attackSamples_(attackSamples), releaseSamples_(releaseSamples), attackCoefficient_(followerCoefficient(attackSamples)),
      releaseCoefficient_(followerCoefficient(releaseSamples))
{
}

void EnvelopeFollower::setAttack(std::uint64_t attackSamples)
{
    attackSamples_ = attackSamples;
    attackCoefficient_ = followerCoefficient(attackSamples);
}

void EnvelopeFollower::setRelease(std::uint64_t releaseSamples)
{
    releaseSamples_ = releaseSamples;
    releaseCoefficient_ = followerCoefficient(releaseSamples);
}

float EnvelopeFollower::process(float sample)
{
    envelope_ = nextEnvelope(envelope_, sample, attackCoefficient_, releaseCoefficient_);
    return envelope_;
}

void EnvelopeFollower::process(std::span<float> samples)
{
    // Locals, because the stores into the samples could otherwise alias the members.
    const float attackCoefficient = attackCoefficient_;
    const float releaseCoefficient = releaseCoefficient_;
    float envelope = envelope_;
    for (float& sample : samples) {
        envelope = nextEnvelope(envelope, sample, attackCoefficient, releaseCoefficient);
        sample = envelope;
    }
    envelope_ = envelope;
}

} // namespace voskar::vkcl::dynamics
