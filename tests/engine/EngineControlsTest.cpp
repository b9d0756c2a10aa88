#include "engine/EngineInterfaces.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

// The user's controls measured through the whole engine: the headphone shelves, ambience, the
// strips' gate and ramps, and the meters. Each control is compared with an engine left at its
// default over the same input, so that the rest of the chain cancels out.
namespace voskar::halvix::engine {
namespace {

using namespace testing;

constexpr std::int32_t rate = 48000;
constexpr std::size_t blockSize = 256;
constexpr double pi = std::numbers::pi;

std::unique_ptr<IEngine> makeStereoEngine(const std::filesystem::path& folder)
{
    return createEngine(rate, blockSize, tools::FolderPath(folder), loudspeakersOf(stereoLabels()), "Flat Reference");
}

std::filesystem::path tinyFolder(const std::function<void(datgen::schema::PbrirFileT&)>& edit = {})
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder(), edit);
    return folder;
}

// Both loudspeakers of a stereo setup playing the same sine.
std::vector<std::vector<float>> sineInput(double frequencyHz, std::size_t frames, float amplitude = 0.1f)
{
    std::vector<float> samples(frames);
    for (std::size_t k = 0; k < frames; ++k)
        samples[k] = amplitude * static_cast<float>(std::sin(2.0 * pi * frequencyHz * static_cast<double>(k) / rate));
    return {samples, samples};
}

double rms(const std::vector<float>& samples, std::size_t begin, std::size_t end)
{
    double sum = 0.0;
    for (std::size_t k = begin; k < end; ++k)
        sum += static_cast<double>(samples[k]) * samples[k];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

double ratioDb(double a, double b)
{
    return 20.0 * std::log10(a / b);
}

// The magnitude in dB at frequencyHz of the Audio EQ Cookbook shelf, with its slope S.
double shelfGainDb(bool high, double cornerHz, double gainDb, double slope, double frequencyHz)
{
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2.0 * pi * cornerHz / rate;
    const double cosW = std::cos(w0);
    const double alpha2 = 2.0 * std::sqrt(a) * std::sin(w0) / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / slope - 1.0) + 2.0);
    const double sign = high ? -1.0 : 1.0;
    const double b0 = a * ((a + 1.0) - sign * (a - 1.0) * cosW + alpha2);
    const double b1 = sign * 2.0 * a * ((a - 1.0) - sign * (a + 1.0) * cosW);
    const double b2 = a * ((a + 1.0) - sign * (a - 1.0) * cosW - alpha2);
    const double a0 = (a + 1.0) + sign * (a - 1.0) * cosW + alpha2;
    const double a1 = -sign * 2.0 * ((a - 1.0) + sign * (a + 1.0) * cosW);
    const double a2 = (a + 1.0) + sign * (a - 1.0) * cosW - alpha2;
    const auto z = std::polar(1.0, -2.0 * pi * frequencyHz / rate); // z^-1
    const auto response = (b0 + b1 * z + b2 * z * z) / (a0 + a1 * z + a2 * z * z);
    return 20.0 * std::log10(std::abs(response));
}

// Every direct (part 0) or every late (part 1) response of the file silenced, so that the other
// part alone reaches the ears.
std::function<void(datgen::schema::PbrirFileT&)> silencing(int part)
{
    return [part](datgen::schema::PbrirFileT& file) {
        for (auto& entry : file.entries)
            for (auto& orientation : part == 0 ? entry->direct : entry->late)
                for (auto& perRate : orientation->rates)
                    for (auto& channel : perRate->channels)
                        std::fill(channel->samples.begin(), channel->samples.end(), 0.0f);
    };
}

TEST(EngineControls, HeadphoneShelvesShapeBothEarsAtTheirCornersWhileSwitchedIn)
{
    struct Case {
        float lowDb;
        float highDb;
        bool filterOn;
    };
    const Case cases[] = {{12.0f, 0.0f, true}, {0.0f, 12.0f, true}, {-9.0f, -6.0f, true}, {12.0f, 12.0f, false}};
    const double frequencies[] = {50.0, 1000.0, 12000.0};
    const auto folder = tinyFolder();
    constexpr std::size_t frames = rate / 2;
    constexpr std::size_t measureFrom = frames - rate / 10; // whole periods of every frequency
    for (const auto& c : cases) {
        for (const double f : frequencies) {
            SCOPED_TRACE(::testing::Message() << "low " << c.lowDb << " dB, high " << c.highDb << " dB, "
                                              << (c.filterOn ? "in" : "out") << ", " << f << " Hz");
            const auto flat = makeStereoEngine(folder);
            const auto shelved = makeStereoEngine(folder);
            shelved->setHpcLowShelfGain(c.lowDb);
            shelved->setHpcHighShelfGain(c.highDb);
            shelved->setHpcFilterEnabled(c.filterOn);
            const auto input = sineInput(f, frames);
            const auto reference = renderThrough(*flat, input, blockSize);
            const auto output = renderThrough(*shelved, input, blockSize);
            const double expected = c.filterOn ? shelfGainDb(false, 200.0, c.lowDb, 2.5, f) + shelfGainDb(true, 8000.0, c.highDb, 0.75, f)
                                               : 0.0;
            for (std::size_t ear = 0; ear < 2; ++ear) {
                SCOPED_TRACE(ear == 0 ? "left" : "right");
                EXPECT_NEAR(ratioDb(rms(output[ear], measureFrom, frames), rms(reference[ear], measureFrom, frames)), expected, 0.2);
            }
        }
    }
}

// Ambience sets the direct shelves, the late gains and the late shelves of every strip, both ears:
// measured with the late or the direct parts alone.
TEST(EngineControls, AmbienceShapesTheDirectAndTheLatePartsOfBothEars)
{
    struct Case {
        int percent;
        int part; // the part that sounds
    };
    const Case cases[] = {{100, 1}, {-100, 1}, {50, 1}, {100, 0}, {-100, 0}, {-50, 0}};
    const double frequencies[] = {50.0, 2000.0};
    constexpr std::size_t frames = rate / 2; // the late gain ramp of 200 ms has run
    constexpr std::size_t measureFrom = frames - rate / 10;
    for (const auto& c : cases) {
        const auto folder = tinyFolder(silencing(1 - c.part));
        for (const double f : frequencies) {
            SCOPED_TRACE(::testing::Message() << c.percent << " %, " << (c.part == 0 ? "direct" : "late") << ", " << f << " Hz");
            const auto neutral = makeStereoEngine(folder);
            const auto changed = makeStereoEngine(folder);
            changed->setAmbience(c.percent);
            const auto input = sineInput(f, frames);
            const auto reference = renderThrough(*neutral, input, blockSize);
            const auto output = renderThrough(*changed, input, blockSize);
            const double q = c.percent / 100.0;
            const double expected = c.part == 1 ? 7.0 * q + shelfGainDb(false, 150.0, -6.0 * std::max(0.0, q), 0.5, f)
                                                : shelfGainDb(false, 150.0, c.percent < 0 ? -0.03 * c.percent : 0.0, 0.5, f);
            for (std::size_t ear = 0; ear < 2; ++ear) {
                SCOPED_TRACE(ear == 0 ? "left" : "right");
                EXPECT_NEAR(ratioDb(rms(output[ear], measureFrom, frames), rms(reference[ear], measureFrom, frames)), expected, 0.2);
            }
        }
    }
}

// The input through the engine in blocks, with `change` made on the engine between the blocks
// before and from input sample `at`.
std::vector<std::vector<float>> renderWithChangeAt(IEngine& engine, const std::vector<std::vector<float>>& input, std::size_t at,
                                                   const std::function<void(IEngine&)>& change)
{
    std::vector<std::vector<float>> output(input.size());
    renderRange(engine, input, 0, at, blockSize, output);
    change(engine);
    renderRange(engine, input, at, input.front().size(), blockSize, output);
    return output;
}

// Gain of `changed` against `reference` over 2 ms windows of both ears, in dB, after a change made
// at input sample `at`: the change reaches the output one engine block later.
double gainDbAfter(const std::vector<std::vector<float>>& changed, const std::vector<std::vector<float>>& reference,
                   std::size_t at, double afterMs, std::size_t ear)
{
    const auto centre = at + blockSize + static_cast<std::size_t>(afterMs * rate / 1000.0);
    const std::size_t half = rate / 1000;
    return ratioDb(rms(changed[ear], centre - half, centre + half), rms(reference[ear], centre - half, centre + half));
}

// A muted channel fades out over 200 ms; ambience moves the late gain over 200 ms too.
TEST(EngineControls, OnOffAndLateGainRampsRunTwoHundredMilliseconds)
{
    constexpr std::size_t changeAt = 40 * blockSize;
    constexpr std::size_t frames = changeAt + rate / 2;
    {
        SCOPED_TRACE("mute");
        const auto folder = tinyFolder();
        const auto input = noiseChannels(2, frames, 7);
        const auto steady = makeStereoEngine(folder);
        const auto muted = makeStereoEngine(folder);
        const auto reference = renderThrough(*steady, input, blockSize);
        const auto output = renderWithChangeAt(*muted, input, changeAt, [](IEngine& engine) {
            engine.setChannelState(0, ChannelState::Mute);
            engine.setChannelState(1, ChannelState::Mute);
        });
        for (const double ms : {50.0, 100.0, 150.0})
            for (std::size_t ear = 0; ear < 2; ++ear) {
                SCOPED_TRACE(::testing::Message() << ms << " ms, ear " << ear);
                EXPECT_NEAR(std::pow(10.0, gainDbAfter(output, reference, changeAt, ms, ear) / 20.0), 1.0 - ms / 200.0, 0.03);
            }
    }
    {
        SCOPED_TRACE("late gain");
        const auto folder = tinyFolder(silencing(0));
        const auto input = sineInput(2000.0, frames);
        const auto steady = makeStereoEngine(folder);
        const auto louder = makeStereoEngine(folder);
        const auto reference = renderThrough(*steady, input, blockSize);
        const auto output = renderWithChangeAt(*louder, input, changeAt, [](IEngine& engine) { engine.setAmbience(100); });
        const double shelfDb = shelfGainDb(false, 150.0, -6.0, 0.5, 2000.0); // at once
        const double fullGain = std::pow(10.0, 7.0 / 20.0);
        for (const double ms : {50.0, 100.0, 150.0, 300.0})
            for (std::size_t ear = 0; ear < 2; ++ear) {
                SCOPED_TRACE(::testing::Message() << ms << " ms, ear " << ear);
                const double ramp = 1.0 + std::min(ms / 200.0, 1.0) * (fullGain - 1.0);
                EXPECT_NEAR(gainDbAfter(output, reference, changeAt, ms, ear), 20.0 * std::log10(ramp) + shelfDb, 0.2);
            }
    }
}

// The gate passes nothing below -120 dB: a quieter input leaves the ears silent, while the same
// input 100 dB louder sounds.
TEST(EngineControls, TheGateSilencesAnInputBelowItsThreshold)
{
    const auto folder = tinyFolder();
    constexpr std::size_t frames = rate / 4;
    const auto loud = noiseChannels(2, frames, 3); // about -30 dBFS
    auto quiet = loud;
    for (auto& channel : quiet)
        for (auto& sample : channel)
            sample *= 1e-5f; // about -130 dBFS
    const auto loudEngine = makeStereoEngine(folder);
    const auto quietEngine = makeStereoEngine(folder);
    const auto loudOutput = renderThrough(*loudEngine, loud, blockSize);
    const auto quietOutput = renderThrough(*quietEngine, quiet, blockSize);
    for (std::size_t ear = 0; ear < 2; ++ear) {
        SCOPED_TRACE(ear);
        EXPECT_GT(rms(loudOutput[ear], rate / 10, frames), 1e-3);
        EXPECT_EQ(rms(quietOutput[ear], 0, frames), 0.0);
    }
}

// After a head turn the strips reach the new responses within their 1 ms crossfade: from 2 ms on
// the output is that of an engine that had the new yaw from the start.
TEST(EngineControls, AHeadTurnCrossfadesToTheNewResponsesWithinAMillisecond)
{
    const auto folder = tinyFolder();
    constexpr std::size_t turnAt = 40 * blockSize;
    constexpr std::size_t frames = turnAt + 4 * blockSize;
    const auto input = noiseChannels(2, frames, 11);
    const auto turnedFromStart = makeStereoEngine(folder);
    turnedFromStart->setYaw(90);
    const auto turning = makeStereoEngine(folder);
    const auto reference = renderThrough(*turnedFromStart, input, blockSize);
    const auto output = renderWithChangeAt(*turning, input, turnAt, [](IEngine& engine) { engine.setYaw(90); });
    const auto from = turnAt + blockSize + 2 * rate / 1000;
    const auto to = turnAt + blockSize + 10 * rate / 1000;
    for (std::size_t ear = 0; ear < 2; ++ear) {
        SCOPED_TRACE(ear);
        double error = 0.0;
        double energy = 0.0;
        for (std::size_t k = from; k < to; ++k) {
            error += std::pow(static_cast<double>(output[ear][k]) - reference[ear][k], 2.0);
            energy += std::pow(static_cast<double>(reference[ear][k]), 2.0);
        }
        EXPECT_LT(10.0 * std::log10(error / energy), -80.0);
    }
}

// The input meters hold a peak for 3 s and measure RMS over windows of 200 ms.
TEST(EngineControls, MetersHoldPeaksForThreeSecondsAndAverageOverTwoHundredMilliseconds)
{
    const auto folder = tinyFolder();
    const auto engine = makeStereoEngine(folder);
    // 100 ms at 0.5, then 0.05 for the rest.
    constexpr std::size_t burst = rate / 10;
    constexpr std::size_t frames = 600 * blockSize;
    std::vector<std::vector<float>> input(2, std::vector<float>(frames, 0.05f));
    for (auto& channel : input)
        std::fill_n(channel.begin(), burst, 0.5f);
    std::vector<std::vector<float>> output(2);
    const auto levelAfter = [&](std::size_t blocks) {
        renderRange(*engine, input, output.front().size(), blocks * blockSize, blockSize, output);
        return engine->getInputLevels().front();
    };
    // The first window, [0, 200 ms), is complete within block 38: half at 0.5, half at 0.05.
    EXPECT_NEAR(levelAfter(38).rms, 10.0 * std::log10((0.25 + 0.0025) / 2.0), 0.01);
    // The peak of 0.5 holds until 3 s after its last sample (3.1 s), then the current one shows.
    EXPECT_NEAR(levelAfter(540).peak, 20.0 * std::log10(0.5), 0.01); // 2.88 s
    EXPECT_NEAR(levelAfter(600).peak, 20.0 * std::log10(0.05), 0.01); // 3.2 s
}

// The late delay comes with the direct part's orientation (the late grid is coarser): a head turn
// that moves only the direct orientation moves the late part by the file's difference.
TEST(EngineControls, TheLateDelayFollowsTheDirectOrientation)
{
    // 200 samples plus the orientation in degrees, at every rate.
    const auto folder = tinyFolder([](datgen::schema::PbrirFileT& file) {
        silencing(0)(file);
        for (auto& entry : file.entries)
            for (auto& orientation : entry->lateDelay)
                for (auto& value : orientation->values)
                    value->value = 200 + orientation->orientation;
    });
    constexpr std::size_t frames = 8 * blockSize;
    const auto input = noiseChannels(2, frames, 5);
    std::size_t onsets[2] = {};
    for (const int yaw : {0, 30}) { // direct orientations 0 and 30, late orientation 0 for both
        const auto engine = makeStereoEngine(folder);
        engine->setYaw(yaw);
        onsets[yaw == 0 ? 0 : 1] = onset(renderThrough(*engine, input, blockSize)[0]);
    }
    EXPECT_EQ(onsets[1] - onsets[0], 30u);
}

} // namespace
} // namespace voskar::halvix::engine
