#pragma once

#include "dsp/ChannelProcessor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// Second-order IIR filtering in two halves: a generator turns filter type, rate, frequency,
// gain and Q into normalised coefficients (through one converter per type), and a processor
// filters one channel in place with the coefficients it was last given.
namespace voskar::vkcl {

class IFactory;

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2). The default passes the signal through.
struct BiquadCoefficients {
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;

    friend bool operator==(const BiquadCoefficients&, const BiquadCoefficients&) = default;
};

// The filter types as the integers the coefficient generator takes.
struct BiquadFilterType {
    static constexpr std::int32_t Peak = 1;
    static constexpr std::int32_t Highpass = 2;
    static constexpr std::int32_t Lowpass = 3;
    static constexpr std::int32_t Bandpass = 4;
    static constexpr std::int32_t HighShelf = 5;
    static constexpr std::int32_t LowShelf = 6;
    static constexpr std::int32_t Allpass = 7;
};

// One filter formula, without state. All arithmetic is single precision.
class IBiquadCoefficientConverter {
public:
    virtual ~IBiquadCoefficientConverter() = default;
    // normalizedFrequency is f / fs; q is the shelf slope S for the two shelves and ignored by the allpass.
    virtual BiquadCoefficients convert(float normalizedFrequency, float gainDb, float q) const = 0;
};

class PeakCoefficientConverter final : public IBiquadCoefficientConverter {
public:
    BiquadCoefficients convert(float normalizedFrequency, float gainDb, float q) const override;
};

class HighpassCoefficientConverter final : public IBiquadCoefficientConverter {
public:
    BiquadCoefficients convert(float normalizedFrequency, float gainDb, float q) const override;
};

class LowpassCoefficientConverter final : public IBiquadCoefficientConverter {
public:
    BiquadCoefficients convert(float normalizedFrequency, float gainDb, float q) const override;
};

class BandpassCoefficientConverter final : public IBiquadCoefficientConverter {
public:
    BiquadCoefficients convert(float normalizedFrequency, float gainDb, float q) const override;
};

class HighShelfCoefficientConverter final : public IBiquadCoefficientConverter {
public:
    BiquadCoefficients convert(float normalizedFrequency, float gainDb, float q) const override;
};

class LowShelfCoefficientConverter final : public IBiquadCoefficientConverter {
public:
    BiquadCoefficients convert(float normalizedFrequency, float gainDb, float q) const override;
};

// Second-order allpass with Q = 1/sqrt(2); gain and q are ignored.
class AllpassCoefficientConverter final : public IBiquadCoefficientConverter {
public:
    BiquadCoefficients convert(float normalizedFrequency, float gainDb, float q) const override;
};

// Keeps the parameters of one filter; the setters only store, getCoefficients computes.
// Meant for parameter changes, not per sample (it calls tan, and for shelves sin, cos and pow).
class IBiquadCoefficientGenerator {
public:
    virtual ~IBiquadCoefficientGenerator() = default;
    virtual void setFrequency(float frequencyHz) = 0;
    virtual void setGainDb(float gainDb) = 0;
    virtual void setQ(float q) = 0;
    virtual BiquadCoefficients getCoefficients() const = 0;
};

class BiquadCoefficientGenerator final : public IBiquadCoefficientGenerator {
public:
    // filterType is one of BiquadFilterType; any other value throws std::out_of_range.
    // The factory is used only while the constructor runs.
    BiquadCoefficientGenerator(std::int32_t filterType, std::int32_t sampleRate, float frequencyHz, float gainDb, float q,
                               const IFactory& factory);

    void setFrequency(float frequencyHz) override { frequencyHz_ = frequencyHz; }
    void setGainDb(float gainDb) override { gainDb_ = gainDb; }
    void setQ(float q) override { q_ = q; }
    // The frequency is clamped to [0, 0.458] of the rate, below the Nyquist singularity of tan
    // (NaN counts as 0), and q to at least 0.0001.
    BiquadCoefficients getCoefficients() const override;

private:
    std::unique_ptr<IBiquadCoefficientConverter> converter_;
    std::int32_t sampleRate_;
    float frequencyHz_;
    float gainDb_;
    float q_;
};

// A biquad that filters one channel in place. process() and setCoefficients() are real-time safe.
class IBiquadProcessor : public IInPlaceChannelProcessor {
public:
    // Takes effect at the next sample; the filter state is kept, so there is no reset click.
    virtual void setCoefficients(const BiquadCoefficients& coefficients) = 0;
};

// Transposed direct form II in single precision.
class BiquadProcessor final : public IBiquadProcessor {
public:
    explicit BiquadProcessor(const BiquadCoefficients& coefficients) : coefficients_(coefficients) {}

    void process(std::span<float> samples) override;
    void setCoefficients(const BiquadCoefficients& coefficients) override { coefficients_ = coefficients; }

private:
    BiquadCoefficients coefficients_;
    float s1_ = 0.0f;
    float s2_ = 0.0f;
};

// Two biquads in series on one channel (the second filters what the first gives) in one loop, so
// that the two recursions overlap instead of running one after the other. The arithmetic is that
// of two BiquadProcessors in series, and so are the results, bit for bit.
class BiquadCascade final {
public:
    // Real-time safe. stage 0 is the first filter, 1 the second; the state is kept. Both start
    // with the pass-through coefficients and a zero state.
    void setCoefficients(std::size_t stage, const BiquadCoefficients& coefficients);

    // Real-time safe. Filters in place.
    void process(std::span<float> samples);

private:
    std::array<BiquadCoefficients, 2> coefficients_{};
    std::array<float, 2> s1_{};
    std::array<float, 2> s2_{};
};

// Four independent biquads, each filtering its own channel in place, run side by side in the lanes
// of one vector loop: one recursion's dependency chain then carries four filters. Each lane does
// exactly the arithmetic of a BiquadProcessor, so every channel comes out as from one, bit for bit.
class QuadBiquadProcessor final {
public:
    static constexpr std::size_t lanes = 4;

    // Every lane starts with the pass-through coefficients and a zero state.
    QuadBiquadProcessor();

    // Real-time safe. Takes effect at the next sample; the lane's state is kept.
    void setCoefficients(std::size_t lane, const BiquadCoefficients& coefficients);

    // Real-time safe. Filters channel i with lane i; all channels have one length and do not overlap.
    void process(const std::array<std::span<float>, lanes>& channels);

private:
    using Lane = std::array<float, lanes>;
    Lane b0_, b1_, b2_, a1_, a2_;
    Lane s1_{}, s2_{};
};

} // namespace voskar::vkcl
