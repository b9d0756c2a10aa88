/*
 * Tests the biquad chain from filter parameters to filtered samples. A generator clamps the
 * parameters and has a converter per filter type turn them into coefficients, which the processors
 * then run over blocks in place. The coefficients are compared with analog prototypes computed in
 * double precision, and the single processor with the steady state and recurrence that follow from
 * its coefficients. The four-lane and cascaded processors are then held to the single one bit for
 * bit. Filter state must survive block boundaries and coefficient changes throughout, so many
 * tests split their signal into uneven blocks.
 */
#include "dsp/BiquadFilter.h"

#include "dsp/Factory.h"
#include "tests/support/SameBits.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace vkcl = voskar::vkcl;
using Type = vkcl::BiquadFilterType;

namespace {

using Complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

// Uniform noise in [-1, 1) from a linear congruential generator.
std::vector<float> noise(std::size_t n, std::uint32_t& state)
{
    // The state is the caller's and moves on with each value, so successive calls give fresh noise
    // while the same start value repeats the whole sequence.
    std::vector<float> values(n);
    for (auto& x : values) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly. Divided by 2^23 they cover 0 to just under 2, and
        // subtracting 1 centres them.
        x = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
    return values;
}

// The transfer function at z = e^(j omega). The leading denominator coefficient is taken as 1 and
// a1, a2 are added here, so the matching recurrence subtracts them.
Complex digitalResponse(const vkcl::BiquadCoefficients& c, double omega)
{
    const Complex z1 = std::polar(1.0, -omega);
    return (double(c.b0) + double(c.b1) * z1 + double(c.b2) * z1 * z1) / (1.0 + double(c.a1) * z1 + double(c.a2) * z1 * z1);
}

// The analog prototype of each type, evaluated on the bilinear transform's warped axis
// s = j tan(omega / 2) / tan(pi fn): an independent double-precision reference.
Complex analogResponse(std::int32_t type, double fn, double gainDb, double q, double omega)
{
    // At omega = 2 pi fn the two tangents cancel and s = j, which puts the corner exactly at the
    // requested frequency in spite of the warping. The lowpass then has magnitude q there, for
    // example 4 for the resonant case.
    const Complex s{0.0, std::tan(omega / 2.0) / std::tan(pi * fn)};
    const Complex s2 = s * s;
    switch (type) {
    case Type::Lowpass:
        return 1.0 / (s2 + s / q + 1.0);
    case Type::Highpass:
        return s2 / (s2 + s / q + 1.0);
    case Type::Bandpass:
        return (s / q) / (s2 + s / q + 1.0);
    case Type::Peak: {
        // At the centre s2 + 1 vanishes and the boost is exactly v, about 2.82 for 9 dB. A cut is
        // the reciprocal of the boost of the same size, so the two undo each other.
        const double v = std::pow(10.0, std::abs(gainDb) / 20.0);
        const Complex boost = (s2 + s * v / q + 1.0) / (s2 + s / q + 1.0);
        return gainDb >= 0.0 ? boost : 1.0 / boost;
    }
    case Type::Allpass:
        // The damping is fixed at sqrt(2); q and gain play no part in this type.
        return (s2 - std::sqrt(2.0) * s + 1.0) / (s2 + std::sqrt(2.0) * s + 1.0);
    case Type::LowShelf:
    case Type::HighShelf: {
        // The square root of the linear gain, because the formulas below apply it twice: the low
        // shelf tends to a * a at zero frequency and to 1 at high frequencies, and the high shelf
        // the other way round.
        const double a = std::sqrt(std::pow(10.0, gainDb / 20.0));
        // For shelves q acts as a slope. Steep slopes with large gains drive the radicand below
        // zero, so it is floored; slope 50 at 24 dB would give about -2.1. The response cases stay
        // above the floor, the smallest being about 0.67 for -8 dB and slope 2.5.
        const double slopeTerm = std::sqrt(std::max((1.0 / q - 1.0) * (a + 1.0 / a) + 2.0, 1e-6));
        const Complex mid = std::sqrt(a) * slopeTerm * s;
        if (type == Type::LowShelf)
            return a * (s2 + mid + a) / (a * s2 + mid + 1.0);
        return a * (a * s2 + mid + 1.0) / (s2 + mid + a);
    }
    }
    // An unknown type yields a zero response, which would not match a working filter.
    return {};
}

// One filter setting for the response tests. The numbers are floats like the generator's
// arguments, so the reference starts from the same rounded values; for the shelf types q is the
// slope.
struct ResponseCase {
    const char* name;
    std::int32_t type;
    int sampleRate;
    float frequencyHz;
    float gainDb;
    float q;
};

// The allpass row carries a gain and a q on purpose as far as the reference goes: it ignores both,
// so a converter that used them would fail.
const ResponseCase responseCases[] = {
    {"lowpass 1 kHz", Type::Lowpass, 48000, 1000.0f, 0.0f, 0.7071f},
    {"lowpass 10 kHz resonant", Type::Lowpass, 44100, 10000.0f, 0.0f, 4.0f},
    {"highpass 300 Hz", Type::Highpass, 48000, 300.0f, 0.0f, 0.7071f},
    {"highpass 5 kHz", Type::Highpass, 96000, 5000.0f, 0.0f, 2.0f},
    {"bandpass 2 kHz", Type::Bandpass, 48000, 2000.0f, 0.0f, 1.5f},
    {"peak boost", Type::Peak, 48000, 3000.0f, 9.0f, 1.2f},
    {"peak cut", Type::Peak, 48000, 700.0f, -12.0f, 0.8f},
    {"allpass 1.5 kHz", Type::Allpass, 48000, 1500.0f, 5.0f, 3.0f},
    {"strip low shelf", Type::LowShelf, 48000, 150.0f, 6.0f, 0.5f},
    {"headphone low shelf", Type::LowShelf, 48000, 200.0f, -8.0f, 2.5f},
    {"headphone low shelf at its highest gain", Type::LowShelf, 44100, 200.0f, 4.0f, 2.5f},
    {"headphone high shelf", Type::HighShelf, 48000, 8000.0f, 4.5f, 0.75f},
    {"high shelf cut", Type::HighShelf, 96000, 12000.0f, -10.0f, 1.0f},
};

vkcl::BiquadCoefficientGenerator makeGenerator(const ResponseCase& c, const vkcl::IFactory& factory)
{
    return {c.type, c.sampleRate, c.frequencyHz, c.gainDb, c.q, factory};
}

} // namespace

TEST(BiquadCoefficientGenerator, MatchesTheAnalogPrototypeThroughTheBilinearTransform)
{
    const vkcl::Factory factory;
    for (const auto& c : responseCases) {
        SCOPED_TRACE(c.name);
        const auto coefficients = makeGenerator(c, factory).getCoefficients();
        // The corner as a fraction of the sample rate, which is the form the converters take.
        const double fn = double(c.frequencyHz) / c.sampleRate;
        for (const double ratio : {0.05, 0.3, 0.7, 1.0, 1.4, 3.0, 8.0}) {
            const double omega = 2.0 * pi * fn * ratio;
            // Close to half the sample rate the reference's tangent grows without bound, and
            // beyond it the ratio has no meaning. For 10 kHz at 44100 Hz, three times the corner
            // is already past that point and is skipped.
            if (omega >= 0.98 * pi)
                continue;
            SCOPED_TRACE(testing::Message() << "at " << ratio << " x the corner");
            const Complex expected = analogResponse(c.type, fn, c.gainDb, c.q, omega);
            const Complex actual = digitalResponse(coefficients, omega);
            // The tolerance is relative where the response exceeds 1 and absolute below, so deep
            // stop bands do not demand precision that float coefficients lack.
            EXPECT_LT(std::abs(actual - expected), 1e-3 * std::max(1.0, std::abs(expected))) << actual << " vs " << expected;
        }
    }
}

TEST(BiquadProcessor, FiltersASineToTheAnalyticSteadyState)
{
    const vkcl::Factory factory;
    for (const auto& c : responseCases) {
        SCOPED_TRACE(c.name);
        const auto coefficients = makeGenerator(c, factory).getCoefficients();
        vkcl::BiquadProcessor processor(coefficients);
        const double omega = 2.0 * pi * 997.0 / c.sampleRate;
        // The expected sine is derived from the coefficients in use, so this test judges the
        // processor alone; the coefficients have their own test above.
        const Complex h = digitalResponse(coefficients, omega);

        // Half a second of signal, long enough for the start-up transient to die away before the
        // last 2000 samples are compared.
        std::vector<float> signal(c.sampleRate / 2);
        for (std::size_t n = 0; n < signal.size(); ++n)
            signal[n] = float(std::sin(omega * double(n)));
        // Two blocks of different sizes: the state must carry over the seam.
        processor.process(std::span(signal).first(1001));
        processor.process(std::span(signal).subspan(1001));

        double worst = 0.0;
        // In the steady state a sine comes out scaled by |h| and shifted by its argument. The
        // largest error is gathered first so that a failure is reported once and not 2000 times.
        for (std::size_t n = signal.size() - 2000; n < signal.size(); ++n)
            worst = std::max(worst, std::abs(double(signal[n]) - std::abs(h) * std::sin(omega * double(n) + std::arg(h))));
        EXPECT_LT(worst, 1e-3);
    }
}

TEST(BiquadCoefficientGenerator, RejectsUnknownFilterTypes)
{
    const vkcl::Factory factory;
    // The valid types are 1 to 7, so 0 and 8 are the nearest values outside and -1 covers the
    // negative side.
    for (const std::int32_t type : {0, 8, -1}) {
        SCOPED_TRACE(type);
        try {
            // The constructor itself must throw: an invalid type is reported before anyone asks
            // for coefficients.
            vkcl::BiquadCoefficientGenerator(type, 48000, 1000.0f, 0.0f, 1.0f, factory);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "BiquadCoefficientGenerator: no such filter type");
        }
    }
    for (std::int32_t type = 1; type <= 7; ++type)
        EXPECT_NO_THROW(vkcl::BiquadCoefficientGenerator(type, 48000, 1000.0f, 0.0f, 1.0f, factory)) << type;
}

TEST(BiquadCoefficientGenerator, ClampsFrequencyAndQBeforeConverting)
{
    const vkcl::Factory factory;
    const vkcl::PeakCoefficientConverter peak;
    struct Case {
        float frequencyHz, q, expectedFn, expectedQ;
    };
    // The normalised frequency is kept within 0 to 0.458 and q at 0.0001 or more. A NaN frequency
    // must end up at 0: comparisons with NaN are false, so reordering the clamp's comparisons can
    // let it through into the coefficients.
    const Case cases[] = {
        {30000.0f, 1.0f, 0.458f, 1.0f}, // above the clamp: 21984 Hz at 48 kHz
        {-50.0f, 1.0f, 0.0f, 1.0f},
        {1000.0f, 0.0f, 1000.0f / 48000.0f, 0.0001f},
        {1000.0f, -2.0f, 1000.0f / 48000.0f, 0.0001f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequencyHz << " Hz, q " << c.q);
        const auto coefficients =
            vkcl::BiquadCoefficientGenerator(Type::Peak, 48000, c.frequencyHz, 6.0f, c.q, factory).getCoefficients();
        // Compared exactly with the converter fed the clamped values, which shows that clamping
        // happens before the conversion and that nothing else alters the parameters.
        EXPECT_EQ(coefficients, peak.convert(c.expectedFn, 6.0f, c.expectedQ));
        for (const float value : {coefficients.b0, coefficients.b1, coefficients.b2, coefficients.a1, coefficients.a2})
            EXPECT_TRUE(std::isfinite(value));
    }
}

TEST(BiquadCoefficientGenerator, SettersTakeEffectAtTheNextComputation)
{
    const vkcl::Factory factory;
    vkcl::BiquadCoefficientGenerator generator(Type::LowShelf, 48000, 100.0f, 3.0f, 1.0f, factory);
    // The three setters must leave the generator equal to one built with the new values, whatever
    // it was constructed with. Different old values make a forgotten update visible.
    generator.setFrequency(150.0f);
    generator.setGainDb(-6.0f);
    generator.setQ(0.5f);
    EXPECT_EQ(generator.getCoefficients(),
              vkcl::BiquadCoefficientGenerator(Type::LowShelf, 48000, 150.0f, -6.0f, 0.5f, factory).getCoefficients());
}

TEST(BiquadCoefficientConverters, ZeroGainShelvesAndPeakPassTheSignal)
{
    const vkcl::PeakCoefficientConverter peak;
    const vkcl::LowShelfCoefficientConverter lowShelf;
    const vkcl::HighShelfCoefficientConverter highShelf;
    const vkcl::IBiquadCoefficientConverter* converters[] = {&peak, &lowShelf, &highShelf};
    for (const auto* converter : converters) {
        for (const float fn : {0.001f, 0.1f, 0.45f}) {
            SCOPED_TRACE(testing::Message() << "fn " << fn);
            const auto c = converter->convert(fn, 0.0f, 0.7f);
            // With b0 = 1, b1 = a1 and b2 = a2 the numerator equals the denominator, so the
            // response is 1 at all frequencies.
            EXPECT_NEAR(c.b0, 1.0f, 1e-6f);
            EXPECT_NEAR(c.b1, c.a1, 1e-6f);
            EXPECT_NEAR(c.b2, c.a2, 1e-6f);
        }
    }
}

TEST(BiquadCoefficientConverters, ShelvesStayFiniteAtExtremeGainsAndSlopes)
{
    const vkcl::LowShelfCoefficientConverter lowShelf;
    const vkcl::HighShelfCoefficientConverter highShelf;
    const vkcl::IBiquadCoefficientConverter* converters[] = {&lowShelf, &highShelf};
    for (const auto* converter : converters) {
        for (const float gainDb : {-120.0f, -24.0f, 24.0f, 120.0f}) {
            // The converters are called directly, without the generator's lower limit on q, so
            // slope 0 reaches the division by the slope. Slope 50 is the other extreme, where the
            // radicand in the shelf formula turns negative at large gains.
            for (const float slope : {0.0f, 2.5f, 50.0f}) {
                SCOPED_TRACE(testing::Message() << gainDb << " dB, slope " << slope);
                const auto c = converter->convert(0.01f, gainDb, slope);
                for (const float value : {c.b0, c.b1, c.b2, c.a1, c.a2})
                    EXPECT_TRUE(std::isfinite(value));
            }
        }
    }
}

TEST(BiquadCoefficientConverters, PeakBoostAndCutAreInverses)
{
    const vkcl::PeakCoefficientConverter peak;
    for (const float gainDb : {1.0f, 6.0f, 15.0f}) {
        SCOPED_TRACE(gainDb);
        const auto boost = peak.convert(0.05f, gainDb, 1.4f);
        const auto cut = peak.convert(0.05f, -gainDb, 1.4f);
        // The centre is at 2 pi * 0.05, about 0.3142, so the third value sits almost on the peak,
        // where boost and cut are strongest. The complex product is compared, so phase has to
        // cancel too.
        for (const double omega : {0.01, 0.2, 0.3141, 1.0, 3.0})
            EXPECT_NEAR(std::abs(digitalResponse(boost, omega) * digitalResponse(cut, omega) - 1.0), 0.0, 1e-5) << omega;
    }
}

TEST(BiquadCoefficientConverters, AllpassAtZeroFrequencyIsAFinitePassThrough)
{
    const auto c = vkcl::AllpassCoefficientConverter().convert(0.0f, 0.0f, 1.0f);
    // Numerator and denominator are both 1 - 2 z^-1 + z^-2, with a double pole on the unit circle.
    // The output is right only because the terms cancel exactly.
    EXPECT_EQ(c, (vkcl::BiquadCoefficients{1.0f, -2.0f, 1.0f, -2.0f, 1.0f}));
    vkcl::BiquadProcessor processor(c);
    std::vector<float> samples{1.0f, -0.5f, 0.25f, 0.0f, 0.75f};
    const auto input = samples;
    processor.process(samples);
    // For an input of 1 the first state is -2 * 1 + 2 * 1 = 0 and the second 1 - 1 = 0, so no
    // state builds up and the samples come back unchanged.
    EXPECT_EQ(samples, input);
}

TEST(BiquadProcessor, DefaultCoefficientsPassTheSignalThrough)
{
    vkcl::BiquadProcessor processor(vkcl::BiquadCoefficients{1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    // The values include one far above 1 and a very small one: the comparison below is exact, so
    // clipping or flushing small values to zero would fail it.
    std::vector<float> samples{0.3f, -1.0f, 7.5f, 0.0f, 1e-20f};
    const auto input = samples;
    processor.process(samples);
    // An empty block is allowed and must not disturb anything.
    processor.process({});
    EXPECT_EQ(samples, input);
}

TEST(BiquadProcessor, KeepsItsStateWhenTheCoefficientsChange)
{
    const vkcl::BiquadCoefficients first{0.2f, 0.4f, 0.2f, -0.6f, 0.3f};
    const vkcl::BiquadCoefficients second{0.9f, -0.1f, 0.05f, 0.2f, -0.1f};
    std::vector<float> samples(16);
    for (std::size_t n = 0; n < samples.size(); ++n)
        samples[n] = float(n % 5) - 1.5f;

    // The transposed direct form in double: after the change the stored state, built with the
    // old coefficients, still feeds the next two outputs. A reset would lose it.
    std::vector<double> expected(samples.size());
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t n = 0; n < samples.size(); ++n) {
        // The switch falls after sample 6, matching the blocks of 7 and 9 samples that the
        // processor gets below.
        const auto& c = n < 7 ? first : second;
        const double x = samples[n];
        expected[n] = c.b0 * x + s1;
        // The new state uses the output just computed, and s1 needs s2 from the previous sample,
        // so these two assignments cannot be swapped.
        s1 = c.b1 * x + s2 - c.a1 * expected[n];
        s2 = c.b2 * x - c.a2 * expected[n];
    }

    vkcl::BiquadProcessor processor(first);
    processor.process(std::span(samples).first(7));
    // This has to come between the two blocks, since new coefficients apply from the next sample
    // processed.
    processor.setCoefficients(second);
    processor.process(std::span(samples).subspan(7));
    for (std::size_t n = 0; n < samples.size(); ++n)
        EXPECT_NEAR(samples[n], expected[n], 1e-5) << n;
}

TEST(QuadBiquadProcessor, EveryLaneMatchesItsOwnBiquadProcessorBitForBit)
{
    // A boost, a cut, a resonance and the pass-through; blocks that are and are not whole groups of
    // four samples; one lane's coefficients change mid-stream.
    const vkcl::BiquadCoefficients lanes[] = {
        vkcl::LowShelfCoefficientConverter().convert(150.0f / 96000.0f, 6.0f, 0.5f),
        vkcl::HighShelfCoefficientConverter().convert(8000.0f / 48000.0f, -9.0f, 0.75f),
        vkcl::PeakCoefficientConverter().convert(0.01f, 12.0f, 8.0f),
        vkcl::BiquadCoefficients{},
    };
    const auto changed = vkcl::LowpassCoefficientConverter().convert(0.2f, 0.0f, 0.7f);
    // Lengths of 4 and 64 are whole groups, the others leave a remainder or are shorter than one
    // group; the empty block comes in mid-stream, so the state has to pass through it.
    const std::size_t blockLengths[] = {1, 3, 4, 7, 64, 5, 0, 33};

    vkcl::QuadBiquadProcessor quad;
    std::vector<vkcl::BiquadProcessor> singles;
    for (std::size_t lane = 0; lane < 4; ++lane) {
        quad.setCoefficients(lane, lanes[lane]);
        singles.emplace_back(lanes[lane]);
    }
    // One generator state feeds all the lanes, so each gets different noise and an exchange of
    // lanes would be noticed.
    std::uint32_t state = 12345;
    for (std::size_t b = 0; b < std::size(blockLengths); ++b) {
        SCOPED_TRACE(b);
        // After 1 + 3 + 4 + 7 = 15 samples, lane 2 changes in both versions at the same block
        // boundary. The other lanes must go on undisturbed, and lane 2 must keep its state.
        if (b == 4) {
            quad.setCoefficients(2, changed);
            singles[2].setCoefficients(changed);
        }
        std::array<std::vector<float>, 4> channels;
        for (auto& channel : channels)
            channel = noise(blockLengths[b], state);
        // Copied before processing, because both versions overwrite their input.
        auto expected = channels;
        for (std::size_t lane = 0; lane < 4; ++lane)
            singles[lane].process(expected[lane]);
        quad.process({channels[0], channels[1], channels[2], channels[3]});
        // Bits are compared, not values within a tolerance, so the quad version must do the same
        // operations in the same order as the single one. The test stops at the first difference,
        // as the states have then parted and later blocks would differ too.
        for (std::size_t lane = 0; lane < 4; ++lane)
            ASSERT_TRUE(voskar::testsupport::sameBits(channels[lane], expected[lane])) << "lane " << lane;
    }
}

TEST(BiquadCascade, MatchesTwoBiquadProcessorsInSeriesBitForBit)
{
    const auto low = vkcl::LowShelfCoefficientConverter().convert(200.0f / 96000.0f, 5.0f, 2.5f);
    const auto high = vkcl::HighShelfCoefficientConverter().convert(8000.0f / 96000.0f, -4.0f, 0.75f);
    const auto changedHigh = vkcl::HighShelfCoefficientConverter().convert(8000.0f / 96000.0f, 9.0f, 0.75f);
    vkcl::BiquadCascade cascade;
    // Stage 0 runs first. In exact arithmetic the order of two linear filters would not matter,
    // but the rounding differs, so a bitwise comparison notices exchanged stages.
    cascade.setCoefficients(0, low);
    cascade.setCoefficients(1, high);
    vkcl::BiquadProcessor first(low), second(high);

    std::uint32_t state = 777;
    // The zero doubles as the moment of change: the second stage gets new coefficients, an empty
    // block follows, and the last 31 samples show whether the state of both stages survived.
    for (const std::size_t n : {5u, 64u, 0u, 31u}) {
        SCOPED_TRACE(n);
        if (n == 0) {
            cascade.setCoefficients(1, changedHigh);
            second.setCoefficients(changedHigh);
        }
        auto samples = noise(n, state);
        auto expected = samples;
        // The reference runs the whole block through one filter and then the other. Each stage
        // depends only on its own past input, so the cascade may equally work sample by sample and
        // still produce the same bits.
        first.process(expected);
        second.process(expected);
        cascade.process(samples);
        ASSERT_TRUE(voskar::testsupport::sameBits(samples, expected));
    }
}
