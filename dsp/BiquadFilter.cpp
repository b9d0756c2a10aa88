/*
 * Computes normalised biquad coefficients from filter parameters and runs the recursions they
 * describe on one channel, on two stages in series or on four channels at once. A generator picks
 * its formula once, through the factory, and evaluates it with limited inputs whenever
 * coefficients are requested; the caller then hands them to a processor. The processors share one
 * section template: each call copies coefficients and state into it, filters the block, and stores
 * the state back so that the next block continues without a break.
 */
#include "dsp/BiquadFilter.h"

#include "dsp/IFactory.h"
#include "dsp/VectorLanes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace voskar::vkcl {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float sqrt2 = std::numbers::sqrt2_v<float>;

// The shared denominator of the lowpass, highpass and bandpass: a1 and a2 for K = tan(pi fn).
struct SecondOrderPoles {
    float norm;
    float a1;
    float a2;
};

SecondOrderPoles secondOrderPoles(float k, float q)
{
    // Dividing by the z^0 term makes a0 equal 1, and q must not be 0. With k = 1 and q = 1, norm
    // is 1/3, a1 is 0 and a2 is 1/3.
    const float norm = 1.0f / (1.0f + k / q + k * k);
    return {norm, 2.0f * (k * k - 1.0f) * norm, (1.0f - k / q + k * k) * norm};
}

// The Audio EQ Cookbook shelf terms, with q as the slope S.
struct ShelfTerms {
    float a;
    float cosW;
    float alpha2;
};

ShelfTerms shelfTerms(float normalizedFrequency, float gainDb, float q)
{
    // This is 10^(dB/40), the square root of the shelf's linear gain; at 0 dB it is 1 and both
    // shelves have equal numerator and denominator.
    const float a = std::sqrt(std::pow(10.0f, gainDb / 20.0f));
    const float w = 2.0f * pi * normalizedFrequency;
    const float slope = std::max(q, 1e-6f);
    // A slope above 1 can push the sum below zero, and the floor keeps the later square root real:
    // a = 2 and slope 10 give -0.9 * 2.5 + 2 = -0.25, which becomes 1e-6.
    const float t = std::max((1.0f / slope - 1.0f) * (a + 1.0f / a) + 2.0f, 1e-6f);
    return {a, std::cos(w), 2.0f * std::sqrt(a) * (std::sin(w) / 2.0f) * std::sqrt(t)};
}

std::unique_ptr<IBiquadCoefficientConverter> createConverter(std::int32_t filterType, const IFactory& factory)
{
    switch (filterType) {
    case BiquadFilterType::Peak:
        return factory.createPeakCoefficientConverter();
    case BiquadFilterType::Highpass:
        return factory.createHighpassCoefficientConverter();
    case BiquadFilterType::Lowpass:
        return factory.createLowpassCoefficientConverter();
    case BiquadFilterType::Bandpass:
        return factory.createBandpassCoefficientConverter();
    case BiquadFilterType::HighShelf:
        return factory.createHighShelfCoefficientConverter();
    case BiquadFilterType::LowShelf:
        return factory.createLowShelfCoefficientConverter();
    case BiquadFilterType::Allpass:
        return factory.createAllpassCoefficientConverter();
    default:
        throw std::out_of_range("BiquadCoefficientGenerator: no such filter type");
    }
}

using Lanes4 = internal::Lanes<4>;
using Float4 = Lanes4::Float;

// Four samples of each of four channels become the four lanes of each of four samples; the same
// shuffle turns them back.
[[gnu::always_inline]] inline void transpose(std::array<Float4, 4>& rows)
{
    constexpr auto low = Lanes4::interleaveLow, high = Lanes4::interleaveHigh;
    // Indices 4 to 7 select from the second operand, so {0, 1, 4, 5} joins the lower pairs of both
    // inputs and {2, 3, 6, 7} the upper pairs.
    constexpr Lanes4::Int lowHalves{0, 1, 4, 5}, highHalves{2, 3, 6, 7};
    const Float4 t0 = __builtin_shuffle(rows[0], rows[1], low), t1 = __builtin_shuffle(rows[2], rows[3], low);
    const Float4 t2 = __builtin_shuffle(rows[0], rows[1], high), t3 = __builtin_shuffle(rows[2], rows[3], high);
    rows = {__builtin_shuffle(t0, t1, lowHalves), __builtin_shuffle(t0, t1, highHalves), __builtin_shuffle(t2, t3, lowHalves),
            __builtin_shuffle(t2, t3, highHalves)};
}

Float4 toLanes(const std::array<float, 4>& values)
{
    return Float4{values[0], values[1], values[2], values[3]};
}

// One transposed direct form II section on values of type T (a float, or the lanes of four
// independent filters): every form filters with these operations in this order.
template <typename T>
struct Section {
    T b0, b1, b2, a1, a2;
    T s1, s2;

    [[gnu::always_inline]] T operator()(T x)
    {
        const T y = b0 * x + s1;
        // s1 has to be updated before s2 because it needs the s2 of the previous sample. With b0 =
        // 1, a1 = -0.5 and the rest 0, an impulse of 1 gives 1, 0.5, 0.25 and so on.
        s1 = b1 * x + s2 - a1 * y;
        s2 = b2 * x - a2 * y;
        return y;
    }
};

Section<float> section(const BiquadCoefficients& c, float s1, float s2)
{
    return {c.b0, c.b1, c.b2, c.a1, c.a2, s1, s2};
}

} // namespace

BiquadCoefficients PeakCoefficientConverter::convert(float normalizedFrequency, float gainDb, float q) const
{
    // Relies on getCoefficients for its range: tan grows without bound towards a normalised
    // frequency of 0.5, and q is a divisor below.
    const float k = std::tan(pi * normalizedFrequency);
    const float v = std::pow(10.0f, std::abs(gainDb) / 20.0f);
    // A cut swaps the roles of numerator and denominator, so +g and -g are exact inverses.
    const float zeroWidth = gainDb >= 0.0f ? v * k / q : k / q;
    const float poleWidth = gainDb >= 0.0f ? k / q : v * k / q;
    // For k = 1, q = 1 and v = 2 (about +6 dB) the widths are 2 and 1, so b0 = 4/3, b2 = 0 and a2
    // = 1/3; the gain at the centre is (4/3) / (2/3) = 2.
    const float norm = 1.0f / (1.0f + poleWidth + k * k);
    // The z^-1 term contains neither width, so one value serves as both b1 and a1.
    const float b1 = 2.0f * (k * k - 1.0f) * norm;
    return {(1.0f + zeroWidth + k * k) * norm, b1, (1.0f - zeroWidth + k * k) * norm, b1, (1.0f - poleWidth + k * k) * norm};
}

BiquadCoefficients HighpassCoefficientConverter::convert(float normalizedFrequency, float, float q) const
{
    const auto poles = secondOrderPoles(std::tan(pi * normalizedFrequency), q);
    // The numerator 1, -2, 1 sums to zero, which blocks DC; the shared norm gives a gain of 1 at
    // Nyquist.
    return {poles.norm, -2.0f * poles.norm, poles.norm, poles.a1, poles.a2};
}

BiquadCoefficients LowpassCoefficientConverter::convert(float normalizedFrequency, float, float q) const
{
    const float k = std::tan(pi * normalizedFrequency);
    const auto poles = secondOrderPoles(k, q);
    // For k above 0, numerator and denominator both sum to 4 * k^2 * norm at DC, so the gain there
    // is 1.
    const float b0 = k * k * poles.norm;
    return {b0, 2.0f * b0, b0, poles.a1, poles.a2};
}

BiquadCoefficients BandpassCoefficientConverter::convert(float normalizedFrequency, float, float q) const
{
    const float k = std::tan(pi * normalizedFrequency);
    const auto poles = secondOrderPoles(k, q);
    // With b1 = 0 and b2 = -b0 the response is zero at DC and at Nyquist, while the gain at the
    // centre frequency is 1 whatever q is.
    const float b0 = k / q * poles.norm;
    return {b0, 0.0f, -b0, poles.a1, poles.a2};
}

BiquadCoefficients HighShelfCoefficientConverter::convert(float normalizedFrequency, float gainDb, float q) const
{
    const auto [a, cosW, alpha2] = shelfTerms(normalizedFrequency, gainDb, q);
    // Every coefficient is divided by a0. Without alpha2 the sum lies between 2 and 2a, so the
    // floor matters only for extreme cuts.
    const float a0 = std::max(std::abs((a + 1.0f) - (a - 1.0f) * cosW + alpha2), 1e-6f);
    return {a * ((a + 1.0f) + (a - 1.0f) * cosW + alpha2) / a0, -2.0f * a * ((a - 1.0f) + (a + 1.0f) * cosW) / a0,
            a * ((a + 1.0f) + (a - 1.0f) * cosW - alpha2) / a0, 2.0f * ((a - 1.0f) - (a + 1.0f) * cosW) / a0,
            ((a + 1.0f) - (a - 1.0f) * cosW - alpha2) / a0};
}

BiquadCoefficients LowShelfCoefficientConverter::convert(float normalizedFrequency, float gainDb, float q) const
{
    const auto [a, cosW, alpha2] = shelfTerms(normalizedFrequency, gainDb, q);
    // The high shelf with the sign of cosW and of both z^-1 coefficients flipped, which exchanges
    // the low and high ends of the spectrum; a change to one shelf normally needs its mirror in
    // the other.
    const float a0 = std::max(std::abs((a + 1.0f) + (a - 1.0f) * cosW + alpha2), 1e-6f);
    return {a * ((a + 1.0f) - (a - 1.0f) * cosW + alpha2) / a0, 2.0f * a * ((a - 1.0f) - (a + 1.0f) * cosW) / a0,
            a * ((a + 1.0f) - (a - 1.0f) * cosW - alpha2) / a0, -2.0f * ((a - 1.0f) + (a + 1.0f) * cosW) / a0,
            ((a + 1.0f) + (a - 1.0f) * cosW - alpha2) / a0};
}

BiquadCoefficients AllpassCoefficientConverter::convert(float normalizedFrequency, float, float) const
{
    // The usual form with C = 1 / tan(pi fn), multiplied through by K^2 = tan^2(pi fn): the same
    // filter, but finite at fn = 0, where it degenerates to a pass-through instead of NaNs.
    const float k = std::tan(pi * normalizedFrequency);
    const float norm = 1.0f / (k * k + sqrt2 * k + 1.0f);
    const float b0 = (k * k - sqrt2 * k + 1.0f) * norm;
    const float b1 = 2.0f * (k * k - 1.0f) * norm;
    // The numerator is the denominator in reverse order, which is what keeps the magnitude at 1;
    // only the phase changes.
    return {b0, b1, 1.0f, b1, b0};
}

BiquadCoefficientGenerator::BiquadCoefficientGenerator(std::int32_t filterType, std::int32_t sampleRate, float frequencyHz,
                                                       float gainDb, float q, const IFactory& factory)
    : converter_(createConverter(filterType, factory)), sampleRate_(sampleRate), frequencyHz_(frequencyHz), gainDb_(gainDb), q_(q)
{
}

BiquadCoefficients BiquadCoefficientGenerator::getCoefficients() const
{
    // Written so that a NaN ratio (0 Hz at a rate of 0) also lands on 0 instead of poisoning the filter state.
    const float ratio = frequencyHz_ / static_cast<float>(sampleRate_);
    // At a rate of 48000, 30000 Hz gives 0.625 and is limited to 0.458, which is 21984 Hz; a
    // negative ratio becomes 0.
    const float normalizedFrequency = ratio > 0.0f ? std::min(ratio, 0.458f) : 0.0f;
    // The comparison is false for NaN, so a NaN q also becomes 0.0001.
    const float q = q_ >= 0.0001f ? q_ : 0.0001f;
    return converter_->convert(normalizedFrequency, gainDb_, q);
}

void BiquadProcessor::process(std::span<float> samples)
{
    // The loop works on a local copy, so the state must be written back afterwards; an empty span
    // leaves it as it was.
    auto filter = section(coefficients_, s1_, s2_);
    for (float& sample : samples)
        sample = filter(sample);
    s1_ = filter.s1;
    s2_ = filter.s2;
}

void BiquadCascade::setCoefficients(std::size_t stage, const BiquadCoefficients& coefficients)
{
    // stage indexes a two-element array, so it must be 0 or 1.
    coefficients_[stage] = coefficients;
}

void BiquadCascade::process(std::span<float> samples)
{
    auto first = section(coefficients_[0], s1_[0], s2_[0]);
    auto second = section(coefficients_[1], s1_[1], s2_[1]);
    // Each stage depends only on its own past and its input, so nesting the calls per sample
    // equals two complete passes.
    for (float& sample : samples)
        sample = second(first(sample));
    s1_ = {first.s1, second.s1};
    s2_ = {first.s2, second.s2};
}

QuadBiquadProcessor::QuadBiquadProcessor()
{
    // The coefficient arrays have no initialisers of their own, so this loop gives them their
    // first values.
    for (std::size_t lane = 0; lane < lanes; ++lane)
        setCoefficients(lane, BiquadCoefficients{});
}

void QuadBiquadProcessor::setCoefficients(std::size_t lane, const BiquadCoefficients& coefficients)
{
    // Coefficients are stored by kind rather than by filter, so that process can load each kind as
    // one vector.
    b0_[lane] = coefficients.b0;
    b1_[lane] = coefficients.b1;
    b2_[lane] = coefficients.b2;
    a1_[lane] = coefficients.a1;
    a2_[lane] = coefficients.a2;
}

void QuadBiquadProcessor::process(const std::array<std::span<float>, lanes>& channels)
{
    Section<Float4> filter{toLanes(b0_), toLanes(b1_), toLanes(b2_), toLanes(a1_), toLanes(a2_), toLanes(s1_), toLanes(s2_)};

    // Channel 0 sets the length for all four, so no other channel may be shorter.
    const std::size_t n = channels[0].size();
    std::size_t k = 0;
    // The lane loops are unrolled so that the four rows stay in registers (-O2 would keep them in memory).
    for (; k + 4 <= n; k += 4) {
        std::array<Float4, 4> rows;
#pragma GCC unroll 4
        for (std::size_t c = 0; c < lanes; ++c)
            internal::loadLanes<4>(channels[c].data() + k, rows[c]);
        // From here rows[i] holds sample k + i of all four channels, and the filter must take the
        // rows in that order because each step uses the state left by the last.
        transpose(rows);
#pragma GCC unroll 4
        for (auto& samples : rows)
            samples = filter(samples);
        transpose(rows);
#pragma GCC unroll 4
        for (std::size_t c = 0; c < lanes; ++c)
            internal::storeLanes<4>(channels[c].data() + k, rows[c]);
    }
    // Handles the last n % 4 samples with the same filter object, so the state runs on: for n = 10
    // the vector loop covers 0 to 7 and this one 8 and 9.
    for (; k < n; ++k) {
        const Float4 y = filter(Float4{channels[0][k], channels[1][k], channels[2][k], channels[3][k]});
#pragma GCC unroll 4
        for (std::size_t c = 0; c < lanes; ++c)
            channels[c][k] = y[c];
    }
    for (std::size_t c = 0; c < lanes; ++c) {
        s1_[c] = filter.s1[c];
        s2_[c] = filter.s2[c];
    }
}

} // namespace voskar::vkcl
