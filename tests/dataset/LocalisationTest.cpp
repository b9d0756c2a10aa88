// What a listener would localise, measured on the engine's output for a burst on one loudspeaker
// at a time, rendered at 48000 Hz from the generated data set with the flat headphone model.
#include "datafiles/Factory.h"
#include "datafiles/IPbrirDat.h"
#include "dsp/Units.h"
#include "tests/dataset/EngineRender.h"
#include "tests/dataset/GeneratedDataSet.h"
#include "tools/dataset/BrirParts.h"
#include "tools/dataset/DataSetFiles.h"
#include "tools/dataset/EngineRender.h"
#include "tools/dataset/SignalTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace dataset = voskar::dataset;
namespace engine = voskar::halvix::engine;
namespace voskserial = voskar::voskserial;

namespace {

constexpr std::int32_t rate = 48000;
constexpr double samplesPerMs = rate / 1000.0;

const engine::LoudspeakerSetup& setup()
{
    return dataset::engineSetup("7_1_4");
}

const voskserial::IPbrirDat& file()
{
    static const auto dat =
        voskserial::Factory{}.createPbrirDat(dataset::testing::generatedDataSetFolder() / dataset::pbrirFileName(rate));
    return *dat;
}

const voskserial::Pbrir& entryOf(const engine::Loudspeaker& loudspeaker)
{
    return file().getPbrir(voskserial::PbrirPosition{loudspeaker.azimuth, loudspeaker.elevation, 1}, rate);
}

double energy(std::span<const float> samples)
{
    double sum = 0.0;
    for (const float x : samples) {
        sum += static_cast<double>(x) * x;
    }
    return sum;
}

double levelDifferenceDb(const dataset::EarPair& pair)
{
    return 10.0 * std::log10(energy(pair[0]) / energy(pair[1]));
}

// White noise through a response gives each ear the response's energy: direct plus late part
// (they overlap only where the decorrelated tail starts, so their energies add).
double expectedLevelDifferenceDb(const voskserial::Pbrir& entry, std::int32_t orientation)
{
    const auto& direct = entry.getImpulseResponse(0, orientation);
    const auto& late = entry.getImpulseResponse(1, voskar::vkcl::quantizeAngle(orientation, file().getOrientationSteps().second));
    const double left = energy(direct.getReadSpan(0, {})) + energy(late.getReadSpan(0, {}));
    const double right = energy(direct.getReadSpan(1, {})) + energy(late.getReadSpan(1, {}));
    return 10.0 * std::log10(left / right);
}

// The lateral component of a direction for a spherical head (positive to the left): the
// interaural time difference grows with it.
double lateral(double azimuthDeg, double elevationDeg)
{
    const double toRadians = std::numbers::pi / 180.0;
    return -std::sin(azimuthDeg * toRadians) * std::cos(elevationDeg * toRadians);
}

std::size_t channelOf(const std::string& label)
{
    const auto& loudspeakers = setup().loudspeakers;
    const auto found = std::find_if(loudspeakers.begin(), loudspeakers.end(), [&](const auto& l) { return l.label == label; });
    EXPECT_NE(found, loudspeakers.end()) << label;
    return static_cast<std::size_t>(found - loudspeakers.begin());
}

// The engine's output for one loudspeaker alone, the head turned to yaw. The signal follows
// 50 ms of silence, so the new yaw's 1 ms crossfade is over before it starts.
dataset::EarPair renderAlone(std::size_t channel, int yaw, std::vector<float> signal, double seconds)
{
    const auto engine = dataset::testing::makeEngine(rate, setup());
    engine->setYaw(yaw);
    signal.insert(signal.begin(), static_cast<std::size_t>(0.05 * rate), 0.0f);
    return dataset::renderChannel(*engine, setup().loudspeakers.size(), channel, signal,
                                  static_cast<std::size_t>(seconds * rate));
}

// The direct sound of a response: from 0.5 ms before its onset (where either ear first reaches a
// tenth of the peak) to 2.5 ms after, before the first reflection (the floor's, 3.5 ms later).
dataset::EarPair directSound(const dataset::EarPair& response)
{
    float peak = 0.0f;
    for (const auto& ear : response) {
        for (const float x : ear) {
            peak = std::max(peak, std::abs(x));
        }
    }
    std::size_t onset = response[0].size();
    for (const auto& ear : response) {
        const auto first = std::find_if(ear.begin(), ear.end(), [peak](float x) { return std::abs(x) > 0.1f * peak; });
        onset = std::min(onset, static_cast<std::size_t>(first - ear.begin()));
    }
    const auto start = static_cast<std::ptrdiff_t>(onset - std::min(onset, static_cast<std::size_t>(0.0005 * rate)));
    const auto end = std::min(static_cast<std::ptrdiff_t>(onset + static_cast<std::size_t>(0.0025 * rate)),
                              static_cast<std::ptrdiff_t>(response[0].size()));
    return {std::vector<float>(response[0].begin() + start, response[0].begin() + end),
            std::vector<float>(response[1].begin() + start, response[1].begin() + end)};
}

struct Heard {
    std::int32_t itdSamples; // of the direct sound
    double directIldDb;      // of the direct sound
    double ildDb;            // of a whole noise burst, room included
};

// What the ears get from one loudspeaker: a click's direct sound, where the time and level
// differences that localise a source come from, and a 250 ms noise burst with all of the room.
Heard listen(std::size_t channel, int yaw)
{
    const auto click = directSound(renderAlone(channel, yaw, {1.0f}, 0.1));
    const auto burst =
        renderAlone(channel, yaw, dataset::testing::noiseBurst(static_cast<std::size_t>(0.25 * rate), rate, 17), 0.75);
    return {dataset::measureItdSamples(click, rate), levelDifferenceDb(click), levelDifferenceDb(burst)};
}

} // namespace

// The direct sound's time difference is the file's (seen: exactly, at every loudspeaker and both
// yaws); one sample (21 us) is allowed. Over the 250 ms burst the noise's own spectrum weighs the
// ears' responses a little differently, so the level difference comes within 1 dB of what the
// responses' energies predict (seen: 0.45 dB at most).
constexpr std::int32_t itdToleranceSamples = 1;
constexpr double ildToleranceDb = 1.0;

TEST(Localisation, EachLoudspeakerAloneIsHeardFromItsDirection)
{
    for (std::size_t channel = 0; channel < setup().loudspeakers.size(); ++channel) {
        const auto& loudspeaker = setup().loudspeakers[channel];
        SCOPED_TRACE(loudspeaker.label);
        const auto heard = listen(channel, 0);
        if (loudspeaker.type == engine::Loudspeaker::lfeType) {
            EXPECT_EQ(heard.itdSamples, 0);
            EXPECT_NEAR(heard.directIldDb, 0.0, 1e-3); // the same response at both ears
            EXPECT_NEAR(heard.ildDb, 0.0, 1e-3);
            continue;
        }
        const auto& entry = entryOf(loudspeaker);
        EXPECT_NEAR(heard.itdSamples, entry.getItdSamples(0), itdToleranceSamples);
        EXPECT_NEAR(heard.ildDb, expectedLevelDifferenceDb(entry, 0), ildToleranceDb);
        // Left loudspeakers lead at the left ear by at least the 0.25 ms of L at -30 degrees and
        // are louder there: by 6 dB and more in the direct sound (seen: 7.5 to 11.9 dB, the head
        // shading the far ear), by at least 1 dB over a burst, whose reflections from every side
        // even the ears out (seen: 1.7 to 3.3 dB).
        if (loudspeaker.azimuth < 0) {
            EXPECT_GT(heard.itdSamples, 0.25 * samplesPerMs);
            EXPECT_GT(heard.directIldDb, 6.0);
            EXPECT_GT(heard.ildDb, 1.0);
        } else if (loudspeaker.azimuth > 0) {
            EXPECT_LT(heard.itdSamples, -0.25 * samplesPerMs);
            EXPECT_LT(heard.directIldDb, -6.0);
            EXPECT_LT(heard.ildDb, -1.0);
        } else {
            EXPECT_LE(std::abs(heard.itdSamples), 1);
            EXPECT_NEAR(heard.directIldDb, 0.0, 0.5);
            EXPECT_NEAR(heard.ildDb, 0.0, 0.5);
        }
    }
    // The side loudspeakers have the largest difference, about 0.65 ms for a KEMAR head.
    EXPECT_NEAR(listen(channelOf("LS"), 0).itdSamples, 0.7 * samplesPerMs, 0.1 * samplesPerMs);
}

TEST(Localisation, TurningTheHeadMovesEachSourceAsARealHeadTurnWould)
{
    constexpr int yaw = 30; // to the right
    for (std::size_t channel = 0; channel < setup().loudspeakers.size(); ++channel) {
        const auto& loudspeaker = setup().loudspeakers[channel];
        if (loudspeaker.type == engine::Loudspeaker::lfeType) {
            continue;
        }
        SCOPED_TRACE(loudspeaker.label);
        const auto ahead = listen(channel, 0);
        const auto turned = listen(channel, yaw);
        EXPECT_NEAR(turned.itdSamples, entryOf(loudspeaker).getItdSamples(yaw), itdToleranceSamples);
        // The source moves 30 degrees to the left of the head: its lateral component, and with
        // it the time difference, grows where the model says so and shrinks where it says so.
        const double change =
            lateral(loudspeaker.azimuth - yaw, loudspeaker.elevation) - lateral(loudspeaker.azimuth, loudspeaker.elevation);
        if (std::abs(change) > 0.1) {
            EXPECT_EQ(turned.itdSamples > ahead.itdSamples, change > 0.0) << ahead.itdSamples << " -> " << turned.itdSamples;
        }
    }
    // The centre moves to where L was; R comes to the front.
    EXPECT_NEAR(listen(channelOf("C"), yaw).itdSamples, listen(channelOf("L"), 0).itdSamples, itdToleranceSamples);
    EXPECT_LE(std::abs(listen(channelOf("R"), yaw).itdSamples), 1);
}

namespace {

// Levels of third-octave bands from 4 to 14 kHz of one ear's direct sound.
std::vector<double> bandLevelsDb(const std::vector<float>& ear)
{
    const std::size_t fftLength = 4096;
    const auto spectrum = dataset::toSpectrum(ear, fftLength);
    std::vector<double> bands;
    for (double centre = 4000.0; centre <= 14000.0; centre *= std::pow(2.0, 1.0 / 3.0)) {
        double sum = 0.0;
        for (std::size_t k = 0; k < spectrum.size(); ++k) {
            const double f = static_cast<double>(k) * rate / fftLength;
            if (f >= centre * std::pow(2.0, -1.0 / 6.0) && f < centre * std::pow(2.0, 1.0 / 6.0)) {
                sum += std::norm(spectrum[k]);
            }
        }
        bands.push_back(10.0 * std::log10(sum));
    }
    return bands;
}

double rmsDifferenceDb(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return std::sqrt(sum / static_cast<double>(a.size()));
}

dataset::EarPair directSoundOf(const std::string& label)
{
    return directSound(renderAlone(channelOf(label), 0, {1.0f}, 0.1));
}

} // namespace

TEST(Localisation, HeightLoudspeakersDifferFromTheirHorizontalNeighbours)
{
    // LTF (-45/45) and L (-30/0) lie on nearly the same cone of confusion (lateral angles of 30
    // and 30 degrees), so their time differences agree; the pinna's colouring of the direct sound
    // tells them apart. The control, L's left ear against R's right ear, shows that the measure
    // itself reads the same direction as the same (the head is symmetric): seen 0.0 dB there and
    // 8 to 9.6 dB between the heights and their neighbours; 3 dB are asked for.
    const auto left = directSoundOf("L");
    const auto right = directSoundOf("R");
    const auto controlDb = rmsDifferenceDb(bandLevelsDb(left[0]), bandLevelsDb(right[1]));
    EXPECT_LT(controlDb, 0.5);

    struct Pair {
        const char* height;
        const char* neighbour;
        std::size_t ear; // the ear facing both
    };
    for (const Pair pair : {Pair{"LTF", "L", 0}, Pair{"RTF", "R", 1}, Pair{"LTR", "LRS", 0}, Pair{"RTR", "RRS", 1}}) {
        SCOPED_TRACE(pair.height);
        const auto height = directSoundOf(pair.height);
        const auto neighbour = directSoundOf(pair.neighbour);
        EXPECT_GT(rmsDifferenceDb(bandLevelsDb(height[pair.ear]), bandLevelsDb(neighbour[pair.ear])), 3.0);
    }
    // Raised, a loudspeaker is nearer the median plane than the side loudspeaker below it.
    EXPECT_LT(std::abs(listen(channelOf("LTF"), 0).itdSamples), std::abs(listen(channelOf("LS"), 0).itdSamples));
}
