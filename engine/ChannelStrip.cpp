/*
 * Renders one loudspeaker's block for two ears: a front end makes copies of the input, direct and
 * late paths filter them, a four-lane shelf filter treats the path outputs together, and the lanes
 * are then summed. The ordinary strip has a direct path per ear; the LFE strip has a single one
 * shared by both ears and a gain at the end. The shelf filter keeps its own coefficients, so a new
 * ambience reaches it only through updateShelves.
 */
#include "engine/ChannelStrip.h"

#include "dsp/BlockArithmetic.h"
#include "dsp/Units.h"

namespace voskar::halvix::engine {

namespace {

constexpr std::int64_t lfeGainRampMs = 200;
constexpr float lfeGainDb = 5.0f;
// Replaces the normal gain rather than adding to it, so boosting raises the level by 10 dB.
constexpr float lfeBoostedGainDb = 15.0f;

} // namespace

ChannelStrip::ChannelStrip(std::int32_t sampleRate, std::uint64_t blockSize)
    : frontEnd_(sampleRate, blockSize), directLeft_(sampleRate, blockSize), directRight_(sampleRate, blockSize),
      late_(sampleRate, blockSize), lateLeftOutput_(blockSize), lateRightOutput_(blockSize)
{
    // Gives the shelf filter the paths' initial coefficients, so that it matches them before the
    // first setAmbience.
    updateShelves();
}

void ChannelStrip::process(std::span<float> input, std::span<float> left, std::span<float> right)
{
    const auto n = input.size();
    // Has to run first: the copies read below are what it made of this block.
    frontEnd_.process(input);
    const std::span<float> lateLeft(lateLeftOutput_.data(), n);
    const std::span<float> lateRight(lateRightOutput_.data(), n);
    directLeft_.process(frontEnd_.leftCopy(n), left);
    directRight_.process(frontEnd_.rightCopy(n), right);
    late_.process(frontEnd_.centreCopy(n), lateLeft, lateRight);
    // Runs before the sums, because direct and late sound have different coefficients. The order
    // of the lanes must match the indices in updateShelves.
    shelves_.process({left, right, lateLeft, lateRight});
    vkcl::addInPlace(left, lateLeft);
    vkcl::addInPlace(right, lateRight);
}

void ChannelStrip::updateShelves()
{
    shelves_.setCoefficients(0, directLeft_.getShelfCoefficients());
    shelves_.setCoefficients(1, directRight_.getShelfCoefficients());
    shelves_.setCoefficients(2, late_.getShelfCoefficients());
    shelves_.setCoefficients(3, late_.getShelfCoefficients());
}

void ChannelStrip::setActive(bool active)
{
    // The switch acts ahead of the paths, so sound they have already taken in still rings out
    // after the strip is turned off.
    frontEnd_.setActive(active);
}

void ChannelStrip::setItd(float itdSamples)
{
    frontEnd_.itdStage().setItd(itdSamples);
}

void ChannelStrip::setItdScale(float percent)
{
    frontEnd_.itdStage().setScale(percent);
}

void ChannelStrip::setIrPart0(const StereoResponse& direct)
{
    directLeft_.setImpulseResponse(direct.preparedLeft);
    directRight_.setImpulseResponse(direct.preparedRight);
}

void ChannelStrip::setIrPart1(const StereoResponse& late)
{
    late_.setImpulseResponses(late.preparedLeft, late.preparedRight);
}

void ChannelStrip::setAmbience(float percent)
{
    directLeft_.setAmbience(percent);
    directRight_.setAmbience(percent);
    late_.setAmbience(percent);
    // Comes last, since it reads the coefficients that the paths hold after the change.
    updateShelves();
}

void ChannelStrip::setLateDelay(float samples)
{
    late_.setLateDelay(samples);
}

LfeChannelStrip::LfeChannelStrip(std::int32_t sampleRate, std::uint64_t blockSize)
    : frontEnd_(sampleRate, blockSize), direct_(sampleRate, blockSize), late_(sampleRate, blockSize), directOutput_(blockSize),
      lfeGain_(lfeGainRampMs, vkcl::decibelsToGain(lfeGainDb), sampleRate, blockSize), spareLane_(blockSize, 0.0f)
{
    updateShelves();
}

void LfeChannelStrip::process(std::span<float> input, std::span<float> left, std::span<float> right)
{
    const auto n = input.size();
    frontEnd_.process(input);
    const std::span<float> direct(directOutput_.data(), n);
    direct_.process(frontEnd_.centreCopy(n), direct);
    // The late sound is written straight into the outputs and overwrites them, so the direct sound
    // can only be added afterwards.
    late_.process(frontEnd_.centreCopy(n), left, right);
    shelves_.process({direct, left, right, {spareLane_.data(), n}});
    vkcl::addInPlace(left, direct);
    vkcl::addInPlace(right, direct);
    // Fetched once per block and used for both ears; a second call to next would move the ramp on
    // and give the ears different gains.
    const auto gains = lfeGain_.next(n);
    vkcl::multiplyInPlace(left, gains);
    vkcl::multiplyInPlace(right, gains);
}

void LfeChannelStrip::updateShelves()
{
    shelves_.setCoefficients(0, direct_.getShelfCoefficients());
    shelves_.setCoefficients(1, late_.getShelfCoefficients());
    shelves_.setCoefficients(2, late_.getShelfCoefficients());
}

void LfeChannelStrip::setActive(bool active)
{
    frontEnd_.setActive(active);
}

void LfeChannelStrip::setItd(float itdSamples)
{
    frontEnd_.itdStage().setItd(itdSamples);
}

void LfeChannelStrip::setItdScale(float percent)
{
    frontEnd_.itdStage().setScale(percent);
}

void LfeChannelStrip::setIrPart0(const StereoResponse& direct)
{
    // The single direct path serves both ears and takes the left response; the right one is
    // ignored.
    direct_.setImpulseResponse(direct.preparedLeft);
}

void LfeChannelStrip::setIrPart1(const StereoResponse& late)
{
    late_.setImpulseResponses(late.preparedLeft, late.preparedRight);
}

void LfeChannelStrip::setAmbience(float percent)
{
    direct_.setAmbience(percent);
    late_.setAmbience(percent);
    updateShelves();
}

void LfeChannelStrip::setLateDelay(float samples)
{
    late_.setLateDelay(samples);
}

void LfeChannelStrip::setLfeBoost(bool boost)
{
    // Sets only the target; process picks up the gains block by block through lfeGain_.next.
    lfeGain_.setTarget(vkcl::decibelsToGain(boost ? lfeBoostedGainDb : lfeGainDb));
}

} // namespace voskar::halvix::engine
