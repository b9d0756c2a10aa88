// Offline demo of the DSP library: runs generated signals through the engine's filters, gate,
// ramps and delays and prints what it measures next to what the design says.
#include "dsp/BiquadFilter.h"
#include "dsp/DelayProcessor.h"
#include "dsp/Factory.h"
#include "dsp/LevelDetectors.h"
#include "dsp/RampGenerator.h"
#include "dsp/Units.h"
#include "dsp/dynamics/GateGain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <vector>

namespace vkcl = voskar::vkcl;

namespace {

constexpr std::int32_t sampleRate = 48000;

// Computes each phase from the sample index instead of adding up steps, so rounding errors do not
// build up over a long signal. The phase starts at zero.
std::vector<float> sine(float frequencyHz, float amplitude, std::size_t count)
{
    std::vector<float> signal(count);
    // Radians per sample: 1000 Hz at 48000 Hz gives about 0.1309, which is 48 samples per period.
    const double step = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    for (std::size_t n = 0; n < count; ++n)
        signal[n] = amplitude * static_cast<float>(std::sin(step * static_cast<double>(n)));
    return signal;
}

float rmsOf(std::span<float> samples)
{
    vkcl::RmsDetector detector(samples.size());
    detector.process(samples);
    return detector.getRms();
}

// Evaluates the biquad's transfer function on the unit circle at the given frequency. The
// coefficients count as normalised, with a leading denominator term of 1, and a1 and a2 are added,
// so a generator with the opposite sign convention would give wrong figures here.
double designGainDb(const vkcl::BiquadCoefficients& c, float frequencyHz)
{
    // This is z to the power of -1. At 12 kHz, a quarter of the rate, the angle is -pi/2 and the
    // value is -i.
    const auto z1 = std::polar(1.0, -2.0 * std::numbers::pi * frequencyHz / sampleRate);
    const auto h =
        (double(c.b0) + double(c.b1) * z1 + double(c.b2) * z1 * z1) / (1.0 + double(c.a1) * z1 + double(c.a2) * z1 * z1);
    return 20.0 * std::log10(std::abs(h));
}

// Both figures in a column come from the same coefficients, so their agreement tests the processor
// and not whether the generator designed the right filter.
void showFilters(const vkcl::IFactory& factory)
{
    struct Filter {
        const char* name;
        std::int32_t type;
        float frequencyHz, gainDb, q;
    };
    const Filter filters[] = {
        {"channel-strip low shelf 150 Hz, +3 dB, slope 0.5", vkcl::BiquadFilterType::LowShelf, 150.0f, 3.0f, 0.5f},
        {"headphone low shelf 200 Hz, +4 dB, slope 2.5", vkcl::BiquadFilterType::LowShelf, 200.0f, 4.0f, 2.5f},
        {"headphone high shelf 8 kHz, -4 dB, slope 0.75", vkcl::BiquadFilterType::HighShelf, 8000.0f, -4.0f, 0.75f},
        {"peak 1 kHz, -9 dB, Q 1.4", vkcl::BiquadFilterType::Peak, 1000.0f, -9.0f, 1.4f},
        {"lowpass 2 kHz, Q 0.707", vkcl::BiquadFilterType::Lowpass, 2000.0f, 0.0f, 0.7071f},
    };
    const float probesHz[] = {40.0f, 150.0f, 1000.0f, 4000.0f, 16000.0f};

    std::printf("Biquads at %d Hz: gain of a sine after 0.5 s, measured (designed) in dB\n", sampleRate);
    std::printf("  %-50s", "filter");
    for (const float probe : probesHz)
        std::printf(" %14.0f Hz", probe);
    std::printf("\n");
    for (const auto& filter : filters) {
        const auto generator =
            factory.createBiquadCoefficientGenerator(filter.type, sampleRate, filter.frequencyHz, filter.gainDb, filter.q);
        // Read once per filter and used both for the processors and for the designed gain.
        const auto coefficients = generator->getCoefficients();
        std::printf("  %-50s", filter.name);
        for (const float probe : probesHz) {
            // A new processor for each probe keeps the filter state of one frequency out of the
            // next measurement.
            auto processor = factory.createBiquadProcessor(coefficients);
            auto signal = sine(probe, 0.5f, sampleRate);
            // A view into the signal, not a copy. It covers the last 24000 of 48000 samples, which
            // leaves the filter half a second to settle before the measurement.
            const auto tail = std::span(signal).subspan(signal.size() / 2);
            // Must be taken before the filter runs, because processing overwrites the samples that
            // the view shows.
            const float inputRms = rmsOf(tail);
            processor->process(signal);
            const float measuredDb = vkcl::gainToDecibels(rmsOf(tail) / inputRms, -150.0f);
            std::printf("  %+6.2f (%+6.2f)", measuredDb, designGainDb(coefficients, probe));
        }
        std::printf("\n");
    }
}

// The time of the first sample at which the gain equals `value`, from `from` on.
double firstMs(const std::vector<float>& gains, std::size_t from, float value)
{
    // Compares floats exactly, so the gain has to land on the value itself. Without a match the
    // result is the time from the starting point to the end of the buffer, for example 250 ms when
    // 12000 samples remain.
    const auto found = std::find(gains.begin() + static_cast<std::ptrdiff_t>(from), gains.end(), value);
    return 1000.0 * static_cast<double>(found - gains.begin() - static_cast<std::ptrdiff_t>(from)) / sampleRate;
}

void showGate(const vkcl::IFactory& factory)
{
    // The engine's gate: threshold -120 dB, hold 100 ms, release and attack 1 ms, follower 1 and 2 ms.
    const auto samples = [](float ms) { return vkcl::msToSamples(ms, sampleRate); };
    const vkcl::dynamics::GateGainConfig config{-120.0f,     samples(100.0f), samples(1.0f), samples(1.0f),
                                                -7.1972246f, samples(1.0f),   samples(2.0f)};
    const auto gate = factory.createGateGain(config);

    // 250 ms of a 440 Hz tone at -20 dBFS, then 250 ms of digital silence.
    auto gains = sine(440.0f, 0.1f, sampleRate / 4);
    // The buffer now holds 24000 samples, with the tone in the first 12000. The gate reads this
    // signal and leaves its gains in the same place.
    gains.resize(sampleRate / 2, 0.0f);
    gate->process(gains);

    std::printf("\nGate (engine settings) on 250 ms of tone, then silence:\n");
    std::printf("  fully open after %.3f ms of tone\n", firstMs(gains, 0, 1.0f));
    const std::size_t silenceStart = sampleRate / 4;
    // Searches for the same sample as the closing time printed below, but keeps the iterator to
    // reach the gain just before it.
    const auto closed = std::find(gains.begin() + static_cast<std::ptrdiff_t>(silenceStart), gains.end(), 0.0f);
    std::printf("  closed %.3f ms after the tone ends (hold 100 ms + follower decay + release 1 ms)\n",
                firstMs(gains, silenceStart, 0.0f));
    // If the gain never reaches 0 there is no such sample and the line is left out. Stepping back
    // by one is valid even for a match at the start of the silence, since the tone's gains come
    // before it.
    if (closed != gains.end())
        std::printf("  last gain of the release before the snap to 0: %.2f dB\n", vkcl::gainToDecibels(*(closed - 1), -150.0f));
}

void showRamp()
{
    vkcl::RampGenerator ramp(std::chrono::milliseconds(200), 1.0f, sampleRate);
    const float target = vkcl::decibelsToGain(-7.0f);
    ramp.setTarget(target);
    // Ten samples more than the ramp needs, so the buffer runs on past its end.
    std::vector<float> gains(ramp.getRampSamples() + 10);
    ramp.process(gains);
    // Sample counts become indices by subtracting one: for a ramp of 9600 samples, half way is
    // index 4799 and the last ramp sample is index 9599.
    std::printf("\nRamp 200 ms from 0 dB to -7 dB: %llu samples; at half way %.3f dB; last ramp sample %.3f dB "
                "(target %.3f dB)\n",
                static_cast<unsigned long long>(ramp.getRampSamples()),
                vkcl::gainToDecibels(gains[ramp.getRampSamples() / 2 - 1], -150.0f),
                vkcl::gainToDecibels(gains[ramp.getRampSamples() - 1], -150.0f), vkcl::gainToDecibels(target, -150.0f));
}

// Returns the first of several equal maxima, and 0 for an empty signal.
std::size_t peakIndex(const std::vector<float>& signal)
{
    return static_cast<std::size_t>(std::max_element(signal.begin(), signal.end()) - signal.begin());
}

void showDelays()
{
    // The interaural base delay: trunc(rate * 0.00028 + 1) samples, at most 120.
    const auto baseDelay = static_cast<std::uint64_t>(sampleRate * 0.00028 + 1.0);
    // At 48000 Hz the base delay is trunc(13.44 + 1) = 14 samples, so the impulse at 10 should
    // come out at 24.
    vkcl::DelayProcessor delay(120, baseDelay);
    std::vector<float> impulse(256, 0.0f);
    impulse[10] = 1.0f;
    delay.process(impulse);
    std::printf("\nDelayProcessor(120, %llu): an impulse at sample 10 comes out at sample %zu\n",
                static_cast<unsigned long long>(baseDelay), peakIndex(impulse));

    // A per-sample delay that slides from 30 to 40 samples: impulses come out later and later.
    vkcl::DelayLine line(120);
    std::vector<float> clicks(480, 0.0f);
    std::vector<float> delays(clicks.size());
    for (std::size_t n = 0; n < clicks.size(); ++n) {
        // Places clicks at 0, 96, 192, 288 and 384. The delay at those samples is 30, 32, 34, 36
        // and 38, and it stays just below 40 at the last sample, 479.
        clicks[n] = n % 96 == 0 ? 1.0f : 0.0f;
        delays[n] = 30.0f + 10.0f * static_cast<float>(n) / static_cast<float>(clicks.size());
    }
    line.process(clicks, delays);
    std::printf("DelayLine with delays sliding from 30 to 40 samples: clicks every 96 samples come out at");
    // The input was replaced by the output, so this lists output positions. The exact comparison
    // finds only clicks that come out at full height.
    for (std::size_t n = 0; n < clicks.size(); ++n)
        if (clicks[n] == 1.0f)
            std::printf(" %zu", n);
    std::printf("\n");
}

} // namespace

int main()
{
    const vkcl::Factory factory;
    showFilters(factory);
    showGate(factory);
    showRamp();
    showDelays();
    return 0;
}
