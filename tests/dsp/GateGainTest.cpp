/*
 * Drives a noise gate's gain computer and the two one-pole smoothers it is built on. The follower
 * turns samples into a level, the gate compares that level with a threshold, and the gain envelope
 * shapes the move between 0 and 1 around a hold. Processing overwrites the signal with gains, so
 * the tests feed constant levels or bursts and read the timing from the result. State carries over
 * between calls, which is why the order of the opening and closing calls matters. Expected values
 * come from closed formulas or from a plain sample-by-sample model.
 */
#include "dsp/dynamics/GateGain.h"

#include "dsp/Units.h"
#include "dsp/dynamics/EnvelopeFollower.h"
#include "dsp/dynamics/GainEnvelope.h"
#include "tests/dsp/TestFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <vector>

namespace vkcl = voskar::vkcl;
namespace dynamics = voskar::vkcl::dynamics;

namespace {

// After a full attack or release the remaining distance to the target is exp(-7.1972246), about
// 0.00075 or -62.5 dB; the last step to exactly 0 or 1 is a jump.
constexpr float engineCurve = -7.1972246f;

// Takes the signal by value, so the caller's copy survives, and returns the gains written over it.
// The gate keeps its state, so a call whose result is dropped still moves it on.
std::vector<float> gate(dynamics::IGateGain& gate, std::vector<float> signal)
{
    gate.process(signal);
    return signal;
}

std::vector<float> constant(std::size_t count, float value)
{
    return std::vector<float>(count, value);
}

// Counts the leading samples equal to value, from index `from`.
std::size_t runLength(const std::vector<float>& out, std::size_t from, float value)
{
    // Returns 0 if the first sample already differs or the start is past the end. Exact comparison
    // works because the gate ends its ramps on exactly 0 or 1.
    std::size_t n = from;
    while (n < out.size() && out[n] == value)
        ++n;
    return n - from;
}

} // namespace

TEST(GateGain, StaysClosedOnSilence)
{
    const vkcl::Factory factory;
    dynamics::GateGain gateGain({-120.0f, 5, 4, 3, engineCurve, 1, 2}, factory);
    EXPECT_EQ(gate(gateGain, constant(64, 0.0f)), constant(64, 0.0f));
}

TEST(GateGain, OpensAlongTheAttackCurveAndClosesAfterHoldAndRelease)
{
    struct Case {
        const char* name;
        // Lengths in samples, in the order in which the configuration takes them.
        std::uint64_t hold, release, attack;
    };
    const Case cases[] = {
        {"typical lengths", 5, 4, 3},       {"engine lengths at 48 kHz", 4800, 48, 48},         {"no hold", 0, 6, 2},
        {"no attack: snaps open", 3, 4, 0}, {"no release: snaps shut after the hold", 3, 0, 3},
    };
    const vkcl::Factory factory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Follower lengths of 0: the envelope is the magnitude itself, so the timing is exact.
        dynamics::GateGain gateGain({-20.0f, c.hold, c.release, c.attack, engineCurve, 0, 0}, factory);
        // With this coefficient the distance to the target shrinks to exp(curve) after the whole
        // length. For an attack of 3 it is about 0.091, giving gains of 0.909, 0.992 and 0.9993
        // before the jump to 1. A length of 0 makes the quotient minus infinity and the
        // coefficient 0, and the loop that would use it does not run.
        const double attackCoefficient = std::exp(double(engineCurve) / double(c.attack));
        const double releaseCoefficient = std::exp(double(engineCurve) / double(c.release));

        const auto opening = gate(gateGain, constant(c.attack + 10, 0.5f));
        double envelope = 0.0;
        for (std::size_t n = 0; n < c.attack; ++n) {
            envelope = (1.0 - attackCoefficient) + attackCoefficient * envelope;
            EXPECT_NEAR(opening[n], envelope, 1e-5) << "attack sample " << n;
            EXPECT_LT(opening[n], 1.0f);
        }
        EXPECT_EQ(runLength(opening, c.attack, 1.0f), 10u);

        // The silence covers the hold at 1, the release ramp and ten samples that must be exactly
        // 0.
        const auto closing = gate(gateGain, constant(c.hold + c.release + 10, 0.0f));
        EXPECT_EQ(runLength(closing, 0, 1.0f), c.hold);
        for (std::size_t n = c.hold; n < c.hold + c.release; ++n) {
            envelope *= releaseCoefficient;
            EXPECT_NEAR(closing[n], envelope, 1e-5) << "release sample " << n - c.hold;
        }
        EXPECT_EQ(runLength(closing, c.hold + c.release, 0.0f), 10u);
        // The release starts from the envelope's own value, where the attack left it; without an
        // attack that value is still 0. The engine's curve falls by about 62.5 dB before the snap.
        if (c.release > 0 && c.attack > 0) {
            EXPECT_NEAR(20.0 * std::log10(closing[c.hold + c.release - 1]), -62.5, 0.1);
        }
    }
}

TEST(GateGain, HoldsUntilTheFollowersEnvelopeReachesTheThreshold)
{
    const vkcl::Factory factory;
    // Threshold 0.1; after a level of 0.5 the envelope decays as 0.5 exp(-n / 10) and passes
    // the threshold on the 17th silent sample (0.5 exp(-1.6) is still above it).
    dynamics::GateGain gateGain({-20.0f, 5, 4, 0, engineCurve, 0, 10}, factory);
    // With no attack in the gate or the follower, the first loud sample already gives a gain of 1.
    EXPECT_EQ(gate(gateGain, constant(8, 0.5f)), constant(8, 1.0f));
    const auto closing = gate(gateGain, constant(40, 0.0f));
    // Sixteen silent samples are still above the threshold and five more are held, so the gain
    // stays at 1 for 21. Four release samples follow, and the remaining 15 of the 40 are closed.
    EXPECT_EQ(runLength(closing, 0, 1.0f), 16u + 5u);
    EXPECT_EQ(runLength(closing, 21 + 4, 0.0f), 40u - 25u);
}

TEST(GateGain, ReopensDuringTheRelease)
{
    const vkcl::Factory factory;
    dynamics::GateGain gateGain({-20.0f, 0, 8, 4, engineCurve, 0, 0}, factory);
    gate(gateGain, constant(8, 0.5f));
    const auto released = gate(gateGain, constant(3, 0.0f));
    EXPECT_LT(released.back(), released.front());
    // Three of eight release samples bring the gain down to about 0.067. The attack goes on from
    // there, to about 0.85 in its first sample, and still takes its full four samples before the
    // jump to 1 at index 4.
    const auto reopened = gate(gateGain, constant(6, 0.5f));
    EXPECT_GT(reopened[0], released.back());
    EXPECT_LT(reopened[3], 1.0f);
    EXPECT_EQ(reopened[4], 1.0f);
}

TEST(GateGain, SettersActLikeANewConfiguration)
{
    // The two configurations differ in all seven fields, so a setter that did nothing would leave
    // a difference to find.
    const dynamics::GateGainConfig first{-40.0f, 2, 3, 2, -3.0f, 0, 0};
    const dynamics::GateGainConfig second{-12.0f, 7, 5, 6, engineCurve, 3, 9};
    std::vector<float> signal;
    for (int burst = 0; burst < 6; ++burst) {
        // Burst levels cycle through 0, 0.4 and 0.8, and the pauses grow from 15 to 40 samples,
        // long enough for the hold and release to finish.
        signal.insert(signal.end(), 20, 0.4f * float(burst % 3));
        signal.insert(signal.end(), 15 + 5 * burst, 0.0f);
    }

    const vkcl::Factory factory;
    dynamics::GateGain changed(first, factory);
    changed.setThresholdDb(second.thresholdDb);
    changed.setHold(second.hold);
    changed.setRelease(second.release);
    changed.setAttack(second.attack);
    // The curve is set after both lengths, so the coefficients derived from them have to be worked
    // out again here.
    changed.setCurve(second.curve);
    changed.setFollowerAttack(second.followerAttack);
    changed.setFollowerRelease(second.followerRelease);
    dynamics::GateGain fresh(second, factory);
    EXPECT_EQ(gate(changed, signal), gate(fresh, signal));
}

TEST(GateGain, BlocksGiveTheSameGainsAsTheRuleSampleBySample)
{
    // Bursts of uneven lengths and levels around the threshold, cut into uneven blocks, so that
    // the gate opens, holds, releases and reopens at every place of a block.
    std::vector<float> input;
    for (int burst = 0; burst < 12; ++burst) {
        for (int n = 0; n < 9 + 7 * (burst % 4); ++n)
            input.push_back((n % 3 == 0 ? -0.2f : 0.15f) * float(1 + burst % 3));
        // The pauses sit at 0 or 0.001, both below the threshold of about 0.032, and last from 5
        // to 49 samples.
        input.insert(input.end(), std::size_t(5 + 11 * (burst % 5)), 0.001f * float(burst % 2));
    }
    const dynamics::GateGainConfig config{-30.0f, 6, 5, 3, engineCurve, 2, 4};
    const vkcl::Factory factory;

    // The model uses the real follower and envelope, so what this test checks is the gate's own
    // counting and its handling of blocks.
    dynamics::EnvelopeFollower follower(config.followerAttack, config.followerRelease);
    dynamics::GainEnvelope envelope(config.release, config.attack, config.curve);
    const float threshold = vkcl::decibelsToGain(config.thresholdDb);
    float gain = 0.0f;
    std::uint64_t holdCounter = 0, releaseCounter = 0, attackCounter = 0;
    std::vector<float> expected;
    for (const float sample : input) {
        // The comparison is strict: a level equal to the threshold counts as closed.
        const float target = follower.process(sample) > threshold ? 1.0f : 0.0f;
        // When the gain equals its target neither branch runs and the counters keep their values.
        if (gain > target) {
            attackCounter = 0;
            // The hold freezes whatever gain was reached, also one from an unfinished attack, and
            // does not advance the envelope.
            if (holdCounter < config.hold) {
                ++holdCounter;
            } else if (releaseCounter < config.release) {
                ++releaseCounter;
                gain = envelope.processRelease(0.0f);
            } else {
                // The hold counter stays full here, which is harmless to the timing because the
                // next opening sample clears it.
                releaseCounter = 0;
                gain = 0.0f;
            }
        } else if (gain < target) {
            if (attackCounter < config.attack) {
                ++attackCounter;
                gain = envelope.processAttack(1.0f);
            } else {
                attackCounter = 0;
                gain = 1.0f;
            }
            // Opening restarts the hold and the release, so a closing that follows gets both in
            // full.
            holdCounter = 0;
            releaseCounter = 0;
        }
        expected.push_back(gain);
    }

    dynamics::GateGain gateGain(config, factory);
    auto output = input;
    // The block lengths run 1, 8, 57, 34, 56 and so on; adding 1 after the modulo keeps them from
    // 1 to 61, so the loop advances each time.
    for (std::size_t start = 0, length = 1; start < output.size(); start += length, length = length * 7 % 61 + 1)
        gateGain.process(std::span<float>(output).subspan(start, std::min(length, output.size() - start)));
    EXPECT_EQ(output, expected);
}

TEST(GateGain, ReleasesItsEnvelopeWhenTheFollowerCannotBeMade)
{
    // When a constructor throws, the object's destructor does not run; only members already built
    // are destroyed. Anything made before the follower must therefore be owned by such a member.
    struct FailingFactory final : vkcl::testing::TestFactory {
        std::unique_ptr<dynamics::IEnvelopeFollower> createEnvelopeFollower(std::uint64_t, std::uint64_t) const override
        {
            throw std::runtime_error("no follower");
        }
    };
    // The sanitizer build reports the gain envelope if it leaks.
    EXPECT_THROW(dynamics::GateGain({-120.0f, 1, 1, 1, engineCurve, 1, 1}, FailingFactory{}), std::runtime_error);
}

TEST(EnvelopeFollower, RisesWithTheAttackAndFallsWithTheRelease)
{
    struct Case {
        const char* name;
        std::uint64_t attack, release;
        std::vector<float> input;
        std::vector<double> expected;
    };
    // The smoothing coefficients are exp(-1 / length), about 0.607 and 0.779. In the last row the
    // level rises to 2 * 0.393 = 0.787, then falls towards 0.5 and not towards 0, reaching 0.724.
    const double a = std::exp(-1.0 / 2.0);
    const double r = std::exp(-1.0 / 4.0);
    const Case cases[] = {
        {"zero lengths follow the magnitude", 0, 0, {-1, 0.25f, 0, -0.5f}, {1, 0.25, 0, 0.5}},
        {"attack 2, release 4", 2, 4, {1, 1, 0, 0}, {1 - a, 1 - a * a, (1 - a * a) * r, (1 - a * a) * r * r}},
        {"release applies when not below", 2, 4, {-2, 0.5f}, {2 * (1 - a), 2 * (1 - a) * r + 0.5 * (1 - r)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dynamics::EnvelopeFollower follower(c.attack, c.release);
        for (std::size_t n = 0; n < c.input.size(); ++n)
            EXPECT_NEAR(follower.process(c.input[n]), c.expected[n], 1e-6) << n;
    }
}

TEST(EnvelopeFollower, BlockFormGivesTheSameEnvelopeAsSampleBySample)
{
    // Bursts and silences of both signs, so that both coefficients are used; cut into uneven
    // blocks, so that the envelope must carry over from one call to the next.
    std::vector<float> input;
    for (int burst = 0; burst < 5; ++burst) {
        for (int n = 0; n < 23; ++n)
            input.push_back((n % 2 == 0 ? 0.3f : -0.45f) * float(burst + 1));
        input.insert(input.end(), 17 + 4 * burst, 0.0f);
    }
    dynamics::EnvelopeFollower bySample(3, 11);
    dynamics::EnvelopeFollower byBlock(3, 11);
    std::vector<float> expected;
    for (const float sample : input)
        expected.push_back(bySample.process(sample));

    auto output = input;
    for (std::size_t start = 0, length = 1; start < output.size(); start += length, length = length * 2 + 1)
        byBlock.process(std::span<float>(output).subspan(start, std::min(length, output.size() - start)));
    EXPECT_EQ(output, expected);
    // One more sample shows that the envelope was also stored after the last block, which the
    // outputs alone cannot tell.
    EXPECT_EQ(byBlock.process(0.0f), bySample.process(0.0f));
}

TEST(GainEnvelope, MovesBothWaysOnOneValue)
{
    // The release length comes before the attack length here, the reverse of the follower's order.
    dynamics::GainEnvelope envelope(100, 10, engineCurve);
    float value = 0.0f;
    for (int n = 0; n < 10; ++n)
        value = envelope.processAttack(1.0f);
    // An attack is measured by what is left to 1, a release by what is left to 0.
    EXPECT_NEAR(20.0 * std::log10(1.0 - value), -62.5, 0.1);
    for (int n = 0; n < 100; ++n)
        value = envelope.processRelease(0.0f);
    EXPECT_NEAR(20.0 * std::log10(value), -62.5, 0.1);

    // A curve above -2 counts as -2; a length of 0 leaves the value where it is.
    dynamics::GainEnvelope gentle(4, 0, -0.5f);
    EXPECT_EQ(gentle.processAttack(1.0f), 0.0f);
    // The target is an argument, so a release can also rise: four steps from 0 towards 1 reach 1 -
    // exp(-2), about 0.865.
    for (int n = 0; n < 4; ++n)
        value = gentle.processRelease(1.0f);
    EXPECT_NEAR(value, 1.0 - std::exp(-2.0), 1e-6);
    // Changing the curve and the attack keeps the current value. One attack step towards 0 then
    // multiplies 0.865 by about 0.237, giving 0.205.
    gentle.setCurve(engineCurve);
    gentle.setAttack(5);
    EXPECT_NEAR(gentle.processAttack(0.0f), value * std::exp(double(engineCurve) / 5.0), 1e-6);
}
