#include "dsp/dynamics/EnvelopeFollower.h"

#include <cmath>

namespace voskar::vkcl::dynamics {

namespace {

// exp(-1 / n); n = 0 gives 0, the limit, without dividing by zero.
float followerCoefficient(std::uint64_t samples)
{
    return samples == 0 ? 0.0f : std::exp(-1.0f / static_cast<float>(samples));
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
    const float magnitude = std::abs(sample);
    const float coefficient = envelope_ < magnitude ? attackCoefficient_ : releaseCoefficient_;
    envelope_ = (envelope_ - magnitude) * coefficient + magnitude;
    return envelope_;
}

} // namespace voskar::vkcl::dynamics
