#include "dsp/dynamics/GateGain.h"

#include "dsp/IFactory.h"
#include "dsp/Units.h"
#include "dsp/dynamics/EnvelopeFollower.h"
#include "dsp/dynamics/GainEnvelope.h"

namespace voskar::vkcl::dynamics {

GateGain::GateGain(const GateGainConfig& config, const IFactory& factory)
    : threshold_(decibelsToGain(config.thresholdDb)), config_(config),
      gainEnvelope_(factory.createGainEnvelope(config.release, config.attack, config.curve)),
      follower_(factory.createEnvelopeFollower(config.followerAttack, config.followerRelease))
{
}

GateGain::~GateGain() = default;

void GateGain::process(std::span<float> samples)
{
    for (float& sample : samples) {
        const float target = follower_->process(sample) > threshold_ ? 1.0f : 0.0f;
        if (gain_ > target) {
            // Closing: hold, then release along the curve, then snap shut.
            attackCounter_ = 0;
            if (holdCounter_ < config_.hold) {
                ++holdCounter_;
            } else if (releaseCounter_ < config_.release) {
                ++releaseCounter_;
                gain_ = gainEnvelope_->processRelease(0.0f);
            } else {
                releaseCounter_ = 0;
                gain_ = 0.0f;
            }
        } else if (gain_ < target) {
            // Opening: attack along the curve, then snap fully open.
            if (attackCounter_ < config_.attack) {
                ++attackCounter_;
                gain_ = gainEnvelope_->processAttack(1.0f);
            } else {
                attackCounter_ = 0;
                gain_ = 1.0f;
            }
            holdCounter_ = 0;
            releaseCounter_ = 0;
        }
        sample = gain_;
    }
}

void GateGain::setThresholdDb(float thresholdDb)
{
    config_.thresholdDb = thresholdDb;
    threshold_ = decibelsToGain(thresholdDb);
}

void GateGain::setHold(std::uint64_t holdSamples)
{
    config_.hold = holdSamples;
}

void GateGain::setRelease(std::uint64_t releaseSamples)
{
    config_.release = releaseSamples;
    gainEnvelope_->setRelease(releaseSamples);
}

void GateGain::setAttack(std::uint64_t attackSamples)
{
    config_.attack = attackSamples;
    gainEnvelope_->setAttack(attackSamples);
}

void GateGain::setCurve(float curve)
{
    config_.curve = curve;
    gainEnvelope_->setCurve(curve);
}

void GateGain::setFollowerAttack(std::uint64_t attackSamples)
{
    config_.followerAttack = attackSamples;
    follower_->setAttack(attackSamples);
}

void GateGain::setFollowerRelease(std::uint64_t releaseSamples)
{
    config_.followerRelease = releaseSamples;
    follower_->setRelease(releaseSamples);
}

} // namespace voskar::vkcl::dynamics
