/*
 * Checks the signal helpers and the synthetic late reverb against values worked out by hand: the
 * lag between the ears, head-relative azimuth, decay per band, coherence and band power. Local
 * helpers build pulses and a two-band reverb, and sum FFT bins to measure energy and coherence.
 * Normalisation is read through bandPower, which has a test of its own on a plain impulse. The
 * reverb's noise is drawn from fixed seeds, so a failure can be reproduced.
 */
#include "tools/dataset/BrirParts.h"
#include "tools/dataset/LateReverb.h"
#include "tools/dataset/SignalTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace dataset = voskar::dataset;

namespace {

// A smooth pulse (a Hann window of width samples) starting at start.
std::vector<float> pulse(std::size_t length, std::size_t start, std::size_t width, float gain)
{
    std::vector<float> samples(length, 0.0f);
    for (std::size_t i = 0; i < width && start + i < length; ++i) {
        // The i + 1 over width + 1 leaves out the window's two zero end points, so sample start is
        // already above zero and the pulse really spans width samples.
        samples[start + i] = gain * static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (i + 1.0) / (width + 1.0)));
    }
    return samples;
}

// Sum of |X|^2 (or of Re X Y*) over the bins of [lowHz, highHz] of the segment [begin, end).
double segmentEnergy(const std::vector<float>& x, std::size_t begin, std::size_t end, int rate, double lowHz, double highHz)
{
    // The caller must keep begin <= end <= x.size(), as the iterators are not checked.
    const std::vector<float> segment(x.begin() + static_cast<std::ptrdiff_t>(begin),
                                     x.begin() + static_cast<std::ptrdiff_t>(end));
    const std::size_t fftLength = dataset::fftLengthFor(segment.size());
    const auto spectrum = dataset::toSpectrum(segment, fftLength);
    double sum = 0.0;
    for (std::size_t k = 0; k < spectrum.size(); ++k) {
        const double f = static_cast<double>(k) * rate / static_cast<double>(fftLength);
        if (f >= lowHz && f <= highHz) {
            sum += std::norm(spectrum[k]);
        }
    }
    return sum;
}

// Normalised by both ears' power, the result lies in [-1, 1]: 1 for identical ears, near 0 for
// unrelated ones. A band without energy in one ear would divide zero by zero.
double bandCoherence(const dataset::EarPair& pair, int rate, double lowHz, double highHz)
{
    const std::size_t fftLength = dataset::fftLengthFor(pair[0].size());
    const auto left = dataset::toSpectrum(pair[0], fftLength);
    const auto right = dataset::toSpectrum(pair[1], fftLength);
    double cross = 0.0, powerLeft = 0.0, powerRight = 0.0;
    for (std::size_t k = 0; k < left.size(); ++k) {
        const double f = static_cast<double>(k) * rate / static_cast<double>(fftLength);
        if (f >= lowHz && f <= highHz) {
            const auto l = left[k];
            const auto r = right[k];
            cross += (l * std::conj(r)).real();
            powerLeft += std::norm(l);
            powerRight += std::norm(r);
        }
    }
    return cross / std::sqrt(powerLeft * powerRight);
}

constexpr int rate = 48000;

// Two decay bands split at 1 kHz, a flat diffuse field.
dataset::LateReverb twoBandReverb(std::size_t length)
{
    // The second band's edge of 1e9 Hz lies above any bin, so that band takes everything over 1
    // kHz. The field has one value per bin of the one-sided spectrum, hence fftLength / 2 + 1.
    const dataset::LateReverbSpec spec{{{1000.0, 0.6}, {1.0e9, 0.2}}, 0.18, 0.005, 0.005};
    return {rate, length, spec, std::vector<double>(dataset::fftLengthFor(length) / 2 + 1, 1.0)};
}

} // namespace

TEST(InterauralTimeDifference, IsTheLagOfTheLaterEarPositiveWhenTheLeftEarLeads)
{
    struct Case {
        int rightMinusLeftSamples;
        float rightGain;
    };
    // The last two rows make the lagging and then the leading ear much quieter, so a measure that
    // followed level instead of time would fail.
    const Case cases[] = {{0, 1.0f}, {7, 1.0f}, {-3, 1.0f}, {30, 0.3f}, {-40, 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rightMinusLeftSamples);
        const std::size_t leftStart = 60;
        const dataset::EarPair pair{
            pulse(256, leftStart, 24, 1.0f),
            pulse(256, static_cast<std::size_t>(static_cast<int>(leftStart) + c.rightMinusLeftSamples), 24, c.rightGain)};
        // A lag of -40 puts the right pulse at sample 20 and the left at 60: the right ear leads
        // and the result is negative.
        EXPECT_EQ(dataset::measureItdSamples(pair, rate), c.rightMinusLeftSamples);
    }
}

TEST(HeadRelativeAzimuth, SubtractsTheHeadOrientationAndWrapsIntoTheOpenHalfTurn)
{
    struct Case {
        float azimuth;
        int orientation;
        float expected;
    };
    // The range is (-180, 180]: -135 - 90 = -225 wraps to 135, and 0 - 180 = -180 is reported as
    // 180.
    const Case cases[] = {{30, 30, 0},    {0, 30, -30},     {-135, 90, 135}, {0, 180, 180},
                          {0, -180, 180}, {135, -90, -135}, {-90, -90, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.azimuth << " seen from " << c.orientation);
        EXPECT_FLOAT_EQ(dataset::headRelativeAzimuth(c.azimuth, c.orientation), c.expected);
    }
}

TEST(LateReverb, DecaysInEachBandAtItsOwnReverberationTime)
{
    const auto reverb = twoBandReverb(static_cast<std::size_t>(0.354 * rate));
    // Level drop between two 50 ms windows 100 ms apart, averaged over ears and seeds so the
    // noise estimate is within a few tenths of a dB; an RT60 of T drops 60 * 0.1 / T dB.
    struct Band {
        double lowHz, highHz, rt60;
    };
    // Both bands keep clear of the 1 kHz split, where the two decays mix. The expected drops are 6
    // / 0.6 = 10 dB and 6 / 0.2 = 30 dB.
    for (const Band band : {Band{100.0, 600.0, 0.6}, Band{3000.0, 12000.0, 0.2}}) {
        SCOPED_TRACE(band.lowHz);
        double early = 0.0, late = 0.0;
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            for (const auto& ear : reverb.generate(seed)) {
                // The windows run from 50 to 100 ms and from 150 to 200 ms, well after the 5 ms
                // fade-in.
                early += segmentEnergy(ear, 2400, 4800, rate, band.lowHz, band.highHz);
                late += segmentEnergy(ear, 7200, 9600, rate, band.lowHz, band.highHz);
            }
        }
        EXPECT_NEAR(10.0 * std::log10(early / late), 6.0 / band.rt60, 1.5);
    }
}

TEST(LateReverb, IsCoherentBetweenTheEarsOnlyAtLowFrequencies)
{
    const auto reverb = twoBandReverb(static_cast<std::size_t>(0.354 * rate));
    const auto pair = reverb.generate(11);
    // sin(kd)/kd with d = 0.18 m: about 1 in the band below 1 kHz (centre 141 Hz), about 0 above.
    EXPECT_GT(bandCoherence(pair, rate, 40.0, 300.0), 0.8);
    // The cross term is signed and noise leaves a small remainder of either sign, so its magnitude
    // is bounded.
    EXPECT_LT(std::abs(bandCoherence(pair, rate, 3000.0, 16000.0)), 0.15);

    const auto mono = reverb.generate(11, true);
    EXPECT_EQ(mono[0], mono[1]);
}

TEST(LateReverb, IsDeterministicPerSeedAndNormalisedToUnitBandPower)
{
    const auto reverb = twoBandReverb(4800);
    const auto first = reverb.generate(5);
    EXPECT_EQ(first, reverb.generate(5));
    EXPECT_NE(first, reverb.generate(6));
    for (const auto& ear : first) {
        EXPECT_NEAR(dataset::bandPower(ear, rate, 20.0, 20000.0), 1.0, 1e-3);
        EXPECT_NEAR(ear.back(), 0.0f, 1e-3f); // faded out, no step at the cut
    }
}

TEST(LateReverb, WithoutFadesStartsAtFullLevelAndStaysFinite)
{
    // The same bands as twoBandReverb, but with both fades zero: a fade gain that divided by its
    // length would show up here as a value that is not finite.
    const dataset::LateReverbSpec spec{{{1000.0, 0.6}, {1.0e9, 0.2}}, 0.18, 0.0, 0.0};
    const dataset::LateReverb reverb(rate, 4800, spec, std::vector<double>(dataset::fftLengthFor(4800) / 2 + 1, 1.0));
    for (const auto& ear : reverb.generate(3)) {
        EXPECT_TRUE(std::all_of(ear.begin(), ear.end(), [](float x) { return std::isfinite(x); }));
        EXPECT_NE(ear.front(), 0.0f);
        EXPECT_NEAR(dataset::bandPower(ear, rate, 20.0, 20000.0), 1.0, 1e-3);
    }
}

TEST(SignalTools, BandPowerIsTheSquaredGainOfAFlatResponseAtEveryRate)
{
    for (const int sampleRate : {44100, 96000}) {
        SCOPED_TRACE(sampleRate);
        std::vector<float> impulse(64, 0.0f);
        // A lone sample of 0.5 has magnitude 0.5 at all frequencies, so its power is 0.25. Its
        // position alters the phase alone.
        impulse[3] = 0.5f;
        EXPECT_NEAR(dataset::bandPower(impulse, sampleRate, 20.0, 20000.0), 0.25, 1e-6);
    }
}
