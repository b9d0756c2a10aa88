/*
 * Checks the loudness measurement in two layers. A channel pre-processor filters a block in place
 * and returns its summed energy, and a calculator runs that over a buffer's channels and adds the
 * energies, weighted by loudspeaker position. The pre-processor tested first then serves as the
 * reference for the calculator. Its filters keep state between calls, so comparisons need fresh
 * objects and the same order of blocks.
 */
#include "dsp/lufs/WeightedSumCalculator.h"
#include "dsp/Factory.h"
#include "dsp/lufs/ChannelPreProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vkcl = voskar::vkcl;
namespace lufs = voskar::vkcl::lufs;

namespace {

constexpr int sampleRate = 48000;

std::vector<float> sine(double frequencyHz, std::size_t length)
{
    std::vector<float> samples(length);
    for (std::size_t n = 0; n < length; ++n) {
        // The product is already a double when it reaches the division, so the integer sample rate
        // does not truncate it.
        samples[n] = static_cast<float>(std::sin(2.0 * std::numbers::pi * frequencyHz * n / sampleRate));
    }
    return samples;
}

double energy(const std::vector<float>& samples)
{
    // Summing in double keeps rounding over 48000 samples well below the relative tolerance of
    // 1e-5 used with it.
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return sum;
}

} // namespace

TEST(ChannelPreProcessor, ReturnsTheSummedEnergyOfTheWeightedSignal)
{
    const vkcl::Factory factory;
    std::vector<float> silence(4800, 0.0f);
    EXPECT_EQ(lufs::ChannelPreProcessor(sampleRate, factory).process(silence), 0.0f);

    struct Case {
        double frequencyHz;
        double gainDb, toleranceDb;
    };
    // The shelf lifts the top by 4 dB and the midrange passes; at 20 Hz the second-order high-pass of
    // Q 0.5 at 38 Hz gives (f/fc)^4 / ((1 - (f/fc)^2)^2 + (f/(fc Q))^2), -13.3 dB.
    const Case cases[] = {{10000.0, 4.0, 0.2}, {1000.0, 0.6, 0.4}, {300.0, 0.0, 0.2}, {20.0, -13.3, 0.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequencyHz);
        // A new pre-processor per frequency keeps the previous tone out of the filters.
        lufs::ChannelPreProcessor preProcessor(sampleRate, factory);
        // One second settles the filters; the next is measured.
        auto settle = sine(c.frequencyHz, sampleRate);
        preProcessor.process(settle);
        auto measured = sine(c.frequencyHz, 2 * sampleRate);
        // The tones have whole numbers of cycles per second, so the second half continues the
        // settling tone without a jump in phase. This copy stays unfiltered as the input energy
        // for the ratio.
        const std::vector<float> second(measured.begin() + sampleRate, measured.end());
        auto block = second;
        const float result = preProcessor.process(block);
        EXPECT_NEAR(result, energy(block), energy(block) * 1e-5) << "the sum of squares of the filtered block";
        // Energies are powers, hence 10 * log10. At 20 Hz, f/fc is 0.526 and the formula gives
        // 0.0767 / 1.631 = 0.047, which is -13.3 dB.
        EXPECT_NEAR(10.0 * std::log10(result / energy(second)), c.gainDb, c.toleranceDb);
    }

    // The long block has ten times the samples, so a sum grows about tenfold while a mean would
    // stay about the same. The factor 5 leaves room for the filters settling.
    lufs::ChannelPreProcessor a(sampleRate, factory), b(sampleRate, factory);
    auto shortBlock = sine(1000.0, 480);
    auto longBlock = sine(1000.0, 4800);
    EXPECT_GT(b.process(longBlock), 5.0f * a.process(shortBlock)) << "a sum, not a mean";
}

TEST(WeightedSumCalculator, WeighsSurroundsUpAndTheLfeOut)
{
    const vkcl::Factory factory;
    struct Case {
        vkcl::Loudspeaker loudspeaker;
        float weight;
    };
    // Position decides the 1.41: azimuths from 60 to 120 degrees on either side, both ends
    // included, with an elevation below 30. The rows at 121 degrees and at elevation 30 fall just
    // outside. The flag in the last row gives weight 0.
    const Case cases[] = {
        {{"L", -30, 0}, 1.0f},   {{"LS", -90, 0}, 1.41f},  {{"RS", 90, 0}, 1.41f},
        {{"X", 60, -29}, 1.41f}, {{"Y", 120, 0}, 1.41f},   {{"RTS", 90, 30}, 1.0f},
        {{"Z", 121, 0}, 1.0f},   {{"LRS", -135, 0}, 1.0f}, {{"LFE", 0, 0, 0, true}, 0.0f},
    };
    const auto signal = sine(1000.0, 4800);
    lufs::ChannelPreProcessor reference(sampleRate, factory);
    auto filtered = signal;
    const float channelEnergy = reference.process(filtered);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loudspeaker.label);
        vktl::AudioBuffer<float> buffer(1, vktl::SampleCount(signal.size(), 0));
        std::ranges::copy(signal, buffer.getWriteSpan(0, {}).begin());
        // The calculator is new for each row because carried filter state would change the energy.
        const auto calculator = factory.createWeightedSumCalculator(sampleRate);
        EXPECT_FLOAT_EQ(calculator->process(buffer, {c.loudspeaker}), c.weight * channelEnergy);
        // This holds for the weight of 0 too: that channel is filtered although it adds nothing.
        // Sample 100 of the input is sin(30 degrees) = 0.5, not a zero crossing.
        EXPECT_FLOAT_EQ(buffer.getReadSpan(0, {})[100], filtered[100]) << "the channel is filtered in place";
    }
}

TEST(WeightedSumCalculator, SumsOnlyTheChannelsThatHaveALoudspeaker)
{
    const vkcl::Factory factory;
    const auto signal = sine(2000.0, 960);
    vktl::AudioBuffer<float> buffer(3, vktl::SampleCount(signal.size(), 0));
    for (std::uint64_t c = 0; c < 3; ++c) {
        std::ranges::copy(signal, buffer.getWriteSpan(c, {}).begin());
    }
    // By position the first channel weighs 1 and the second 1.41, and the third has no entry.
    const std::vector<vkcl::Loudspeaker> two = {{"L", -30, 0}, {"LS", -90, 0}};
    const float sum = factory.createWeightedSumCalculator(sampleRate)->process(buffer, two);

    // One pre-processor runs through the channels in turn, its state carried from one to the next.
    lufs::ChannelPreProcessor reference(sampleRate, factory);
    auto first = signal;
    auto second = signal;
    const float expected = reference.process(first) + 1.41f * reference.process(second);
    EXPECT_FLOAT_EQ(sum, expected);
    EXPECT_EQ(buffer.getReadSpan(2, {})[100], signal[100]) << "the channel without a loudspeaker is left alone";

    // Here the list is longer than the buffer, and the two entries beyond its three channels must
    // not be used to reach for samples.
    const std::vector<vkcl::Loudspeaker> five(5, vkcl::Loudspeaker{"C", 0, 0});
    vktl::AudioBuffer<float> silent(3, vktl::SampleCount(64, 0));
    EXPECT_EQ(factory.createWeightedSumCalculator(sampleRate)->process(silent, five), 0.0f);
}
