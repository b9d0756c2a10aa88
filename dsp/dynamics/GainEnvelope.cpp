/*
 * Smooths a gain by moving one stored value part of the way to a target at each call, with
 * separate coefficients for release and attack. Both directions share that value, so a change of
 * direction carries on from where the last step left it. The setters leave the value alone, so
 * retuning causes no jump.
 */
#include "dsp/dynamics/GainEnvelope.h"

#include <algorithm>
#include <cmath>

namespace voskar::vkcl::dynamics {

namespace {

// exp(min(curve, -2) / n): after n steps the distance to the target has shrunk by exp(curve).
// A length of 0 gives 1 (no movement); the gate snaps in that case.
float envelopeCoefficient(std::uint64_t samples, float curve)
{
    // Capping the curve at -2 keeps the exponent negative; a positive curve would drive the value
    // away from its target. A curve of 0 counts as -2, which leaves exp(-2), about 13.5% of the
    // distance, after the full length.
    return samples == 0 ? 1.0f : std::exp(std::min(curve, -2.0f) / static_cast<float>(samples));
}

} // namespace

GainEnvelope::GainEnvelope(std::uint64_t releaseSamples, std::uint64_t attackSamples, float curve)
    : releaseSamples_(releaseSamples), attackSamples_(attackSamples), curve_(curve),
      releaseCoefficient_(envelopeCoefficient(releaseSamples, curve)),
      attackCoefficient_(envelopeCoefficient(attackSamples, curve))
{
}

void GainEnvelope::setRelease(std::uint64_t releaseSamples)
{
    releaseSamples_ = releaseSamples;
    releaseCoefficient_ = envelopeCoefficient(releaseSamples, curve_);
}

void GainEnvelope::setAttack(std::uint64_t attackSamples)
{
    attackSamples_ = attackSamples;
    attackCoefficient_ = envelopeCoefficient(attackSamples, curve_);
}

void GainEnvelope::setCurve(float curve)
{
    curve_ = curve;
    // Both coefficients depend on the curve, which is why the lengths are kept.
    releaseCoefficient_ = envelopeCoefficient(releaseSamples_, curve);
    attackCoefficient_ = envelopeCoefficient(attackSamples_, curve);
}

float GainEnvelope::processRelease(float target)
{
    value_ = (1.0f - releaseCoefficient_) * target + releaseCoefficient_ * value_;
    return value_;
}

float GainEnvelope::processAttack(float target)
{
    value_ = (1.0f - attackCoefficient_) * target + attackCoefficient_ * value_;
    return value_;
}

} // namespace voskar::vkcl::dynamics
