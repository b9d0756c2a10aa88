#include "dsp/dynamics/GateGain.h"

#include "dsp/IFactory.h"
#include "dsp/Units.h"
#include "dsp/dynamics/EnvelopeFollower.h"
#include "dsp/dynamics/GainEnvelope.h"

#include <xmmintrin.h>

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
    // The follower replaces the samples by its envelope in one call; the gate then reads them.
    follower_->process(samples);

    // The state in locals: the stores of the gains could otherwise alias the members.
    const float threshold = threshold_;
    const std::uint64_t hold = config_.hold;
    const std::uint64_t release = config_.release;
    const std::uint64_t attack = config_.attack;
    float gain = gain_;
    std::uint64_t holdCounter = holdCounter_;
    std::uint64_t releaseCounter = releaseCounter_;
    std::uint64_t attackCounter = attackCounter_;
    const __m128 thresholds = _mm_set1_ps(threshold);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        // A gate resting fully open or shut stays so while the envelopes stay on its side of the
        // threshold; such groups of four are written at once.
        if (gain == 1.0f || gain == 0.0f) {
            const int resting = gain == 1.0f ? 0xf : 0;
            while (k + 4 <= samples.size() &&
                   _mm_movemask_ps(_mm_cmpgt_ps(_mm_loadu_ps(samples.data() + k), thresholds)) == resting) {
                _mm_storeu_ps(samples.data() + k, _mm_set1_ps(gain));
                k += 4;
            }
            if (k == samples.size())
                break;
        }
        float& sample = samples[k];
        const float target = sample > threshold ? 1.0f : 0.0f;
        if (gain > target) {
            // Closing: hold, then release along the curve, then snap shut.
            attackCounter = 0;
            if (holdCounter < hold) {
                ++holdCounter;
            } else if (releaseCounter < release) {
                ++releaseCounter;
                gain = gainEnvelope_->processRelease(0.0f);
            } else {
                releaseCounter = 0;
                gain = 0.0f;
            }
        } else if (gain < target) {
            // Opening: attack along the curve, then snap fully open.
            if (attackCounter < attack) {
                ++attackCounter;
                gain = gainEnvelope_->processAttack(1.0f);
            } else {
                attackCounter = 0;
                gain = 1.0f;
            }
            holdCounter = 0;
            releaseCounter = 0;
        }
        sample = gain;
    }
    gain_ = gain;
    holdCounter_ = holdCounter;
    releaseCounter_ = releaseCounter;
    attackCounter_ = attackCounter;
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
