#include "dsp/BiquadFilter.h"

#include "dsp/IFactory.h"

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
    const float a = std::sqrt(std::pow(10.0f, gainDb / 20.0f));
    const float w = 2.0f * pi * normalizedFrequency;
    const float slope = std::max(q, 1e-6f);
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

} // namespace

BiquadCoefficients PeakCoefficientConverter::convert(float normalizedFrequency, float gainDb, float q) const
{
    const float k = std::tan(pi * normalizedFrequency);
    const float v = std::pow(10.0f, std::abs(gainDb) / 20.0f);
    // A cut swaps the roles of numerator and denominator, so +g and -g are exact inverses.
    const float zeroWidth = gainDb >= 0.0f ? v * k / q : k / q;
    const float poleWidth = gainDb >= 0.0f ? k / q : v * k / q;
    const float norm = 1.0f / (1.0f + poleWidth + k * k);
    const float b1 = 2.0f * (k * k - 1.0f) * norm;
    return {(1.0f + zeroWidth + k * k) * norm, b1, (1.0f - zeroWidth + k * k) * norm, b1, (1.0f - poleWidth + k * k) * norm};
}

BiquadCoefficients HighpassCoefficientConverter::convert(float normalizedFrequency, float, float q) const
{
    const auto poles = secondOrderPoles(std::tan(pi * normalizedFrequency), q);
    return {poles.norm, -2.0f * poles.norm, poles.norm, poles.a1, poles.a2};
}

BiquadCoefficients LowpassCoefficientConverter::convert(float normalizedFrequency, float, float q) const
{
    const float k = std::tan(pi * normalizedFrequency);
    const auto poles = secondOrderPoles(k, q);
    const float b0 = k * k * poles.norm;
    return {b0, 2.0f * b0, b0, poles.a1, poles.a2};
}

BiquadCoefficients BandpassCoefficientConverter::convert(float normalizedFrequency, float, float q) const
{
    const float k = std::tan(pi * normalizedFrequency);
    const auto poles = secondOrderPoles(k, q);
    const float b0 = k / q * poles.norm;
    return {b0, 0.0f, -b0, poles.a1, poles.a2};
}

BiquadCoefficients HighShelfCoefficientConverter::convert(float normalizedFrequency, float gainDb, float q) const
{
    const auto [a, cosW, alpha2] = shelfTerms(normalizedFrequency, gainDb, q);
    const float a0 = std::max(std::abs((a + 1.0f) - (a - 1.0f) * cosW + alpha2), 1e-6f);
    return {a * ((a + 1.0f) + (a - 1.0f) * cosW + alpha2) / a0, -2.0f * a * ((a - 1.0f) + (a + 1.0f) * cosW) / a0,
            a * ((a + 1.0f) + (a - 1.0f) * cosW - alpha2) / a0, 2.0f * ((a - 1.0f) - (a + 1.0f) * cosW) / a0,
            ((a + 1.0f) - (a - 1.0f) * cosW - alpha2) / a0};
}

BiquadCoefficients LowShelfCoefficientConverter::convert(float normalizedFrequency, float gainDb, float q) const
{
    const auto [a, cosW, alpha2] = shelfTerms(normalizedFrequency, gainDb, q);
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
    const float normalizedFrequency = ratio > 0.0f ? std::min(ratio, 0.458f) : 0.0f;
    const float q = q_ >= 0.0001f ? q_ : 0.0001f;
    return converter_->convert(normalizedFrequency, gainDb_, q);
}

void BiquadProcessor::process(std::span<float> samples)
{
    const auto [b0, b1, b2, a1, a2] = coefficients_;
    float s1 = s1_;
    float s2 = s2_;
    for (float& sample : samples) {
        const float x = sample;
        const float y = b0 * x + s1;
        s1 = b1 * x + s2 - a1 * y;
        s2 = b2 * x - a2 * y;
        sample = y;
    }
    s1_ = s1;
    s2_ = s2;
}

} // namespace voskar::vkcl
