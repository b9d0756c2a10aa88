// How the data set sounds: the head-related responses it is made from once equalised, and what
// the engine makes of the generated folder with the flat headphone model.
#include "datafiles/Factory.h"
#include "datafiles/IPbrirDat.h"
#include "tests/dataset/EngineRender.h"
#include "tests/dataset/GeneratedDataSet.h"
#include "tools/dataset/BrirParts.h"
#include "tools/dataset/DataSetFiles.h"
#include "tools/dataset/EngineRender.h"
#include "tools/dataset/HeadEqualisation.h"
#include "tools/dataset/SignalTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace dataset = voskar::dataset;
namespace voskserial = voskar::voskserial;

namespace {

constexpr int rate = 48000;

const dataset::HrirSet& measured()
{
    static const dataset::HrirSet set(dataset::findSofaFile(), rate);
    return set;
}

const dataset::BassExtendedHrirs& extended()
{
    static const dataset::BassExtendedHrirs set(measured());
    return set;
}

const dataset::DiffuseFieldEqualiser& equaliser()
{
    static const dataset::DiffuseFieldEqualiser equaliser(extended(), measured().measuredDirections());
    return equaliser;
}

// A head response as the data set is made from it.
dataset::EarPair equalised(float azimuthDeg, float elevationDeg)
{
    return equaliser().apply(extended().at(azimuthDeg, elevationDeg));
}

double decibels(double powerRatio)
{
    return 10.0 * std::log10(powerRatio);
}

std::size_t indexOf(const std::vector<double>& centres, double hz)
{
    return static_cast<std::size_t>(std::min_element(centres.begin(), centres.end(),
                                                     [hz](double a, double b) { return std::abs(a - hz) < std::abs(b - hz); }) -
                                    centres.begin());
}

} // namespace

TEST(HeadEqualisation, TheDiffuseFieldAverageIsFlatFrom50HzTo12kHz)
{
    // The measured average runs from -22 dB at 50 Hz to +16 dB at 2.5 kHz (re 1 kHz).
    const auto centres = dataset::thirdOctaveCentresHz(50.0, 12500.0);
    std::vector<double> average(centres.size(), 0.0);
    for (const auto& direction : measured().measuredDirections()) {
        for (const auto& ear : equalised(direction.azimuthDeg, direction.elevationDeg)) {
            const auto powers = dataset::thirdOctavePowers(ear, rate, centres);
            std::transform(average.begin(), average.end(), powers.begin(), average.begin(), std::plus<>());
        }
    }
    const double reference = average[indexOf(centres, 1000.0)];
    for (std::size_t band = 0; band < centres.size(); ++band) {
        EXPECT_NEAR(decibels(average[band] / reference), 0.0, 1.5) << centres[band] << " Hz";
    }
}

TEST(HeadEqualisation, ExtendsTheBassFlatWithoutRingingBeforeTheOnset)
{
    const double crossover = extended().getExtension().getCrossoverHz();
    EXPECT_GE(crossover, 150.0);
    EXPECT_LE(crossover, 300.0);
    const auto centres = dataset::thirdOctaveCentresHz(31.5, 2.0 * crossover);
    for (const auto& [azimuth, elevation] : {std::pair{0.0f, 0.0f}, {-90.0f, 0.0f}, {135.0f, 45.0f}, {30.0f, -30.0f}}) {
        SCOPED_TRACE(testing::Message() << azimuth << "/" << elevation);
        const auto original = measured().at(azimuth, elevation);
        const auto pair = extended().at(azimuth, elevation);
        // The bass alone reaches the ears as far apart as the measured response does.
        auto bass = pair;
        for (auto& ear : bass) {
            dataset::butterworthLowPass4(ear, rate, 0.5 * crossover);
        }
        EXPECT_NEAR(dataset::measureItdSamples(bass, rate), dataset::measureItdSamples(original, rate), 1);
        for (std::size_t ear = 0; ear < 2; ++ear) {
            SCOPED_TRACE(ear);
            // Flat below the crossover, at the level of the octave above it (the measurement had
            // lost 20 dB and more at 31.5 Hz); at the crossover itself the halves' phases differ
            // a little, which the diffuse-field equaliser smooths over.
            const auto powers = dataset::thirdOctavePowers(pair[ear], rate, centres);
            const double above = dataset::bandPower(pair[ear], rate, crossover, 2.0 * crossover);
            for (std::size_t band = 0; centres[band] < 0.5 * crossover; ++band) {
                EXPECT_NEAR(decibels(powers[band] / above), 0.0, 1.5) << centres[band] << " Hz";
            }
            // Nothing arrives before the measured response starts.
            const auto onset = dataset::onsetSample(original[ear]);
            double before = 0.0, total = 0.0;
            for (std::size_t n = 0; n < pair[ear].size(); ++n) {
                const double x2 = static_cast<double>(pair[ear][n]) * pair[ear][n];
                total += x2;
                before += n + 2 < onset ? x2 : 0.0;
            }
            EXPECT_LT(before, 1e-4 * total);
        }
    }
}

namespace {

// Measures of the interaural differences that a filter common to both ears leaves alone, so that
// they tell whether the equalisation touched the ears apart. The time difference: the peak of the
// phase-transformed cross-correlation below 1.5 kHz; positive when the left ear leads.
double interauralDelayMs(const dataset::EarPair& pair)
{
    const std::size_t fftLength = 8192;
    const auto left = dataset::toSpectrum(pair[0], fftLength);
    const auto right = dataset::toSpectrum(pair[1], fftLength);
    dataset::Spectrum cross(left.size());
    for (std::size_t k = 1; k < cross.size(); ++k) {
        const auto product = right[k] * std::conj(left[k]);
        const double hz = static_cast<double>(k) * rate / fftLength;
        cross[k] = hz <= 1500.0 && std::abs(product) > 0.0 ? product / std::abs(product) : 0.0;
    }
    const auto correlation = dataset::toSignal(cross, fftLength, fftLength);
    const int maxLag = rate / 1000;
    int best = 0;
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        const auto at = [&](int l) {
            return correlation[static_cast<std::size_t>((l + static_cast<int>(fftLength)) % static_cast<int>(fftLength))];
        };
        best = at(lag) > at(best) ? lag : best;
    }
    return 1000.0 * best / rate;
}

// The level difference: the mean over the bins from 1 to 4 kHz of their level differences in dB;
// positive when the left ear is louder.
double interauralLevelDb(const dataset::EarPair& pair)
{
    const std::size_t fftLength = 8192;
    const auto left = dataset::toSpectrum(pair[0], fftLength);
    const auto right = dataset::toSpectrum(pair[1], fftLength);
    double sum = 0.0;
    int count = 0;
    for (std::size_t k = 0; k < left.size(); ++k) {
        const double hz = static_cast<double>(k) * rate / fftLength;
        if (hz >= 1000.0 && hz <= 4000.0) {
            sum += decibels(std::norm(left[k]) / std::norm(right[k]));
            ++count;
        }
    }
    return sum / count;
}

} // namespace

TEST(HeadEqualisation, KeepsEveryLoudspeakersInterauralDifferences)
{
    // Measured on the unequalised responses the data set was made from before.
    struct Case {
        const char* label;
        float azimuthDeg, elevationDeg;
        double itdMs, ildDb;
    };
    const Case cases[] = {
        {"L", -30, 0, 0.292, 7.60},      {"R", 30, 0, -0.292, -7.60},      {"C", 0, 0, 0.000, 0.00},
        {"LS", -90, 0, 0.708, 7.28},     {"RS", 90, 0, -0.708, -7.28},     {"LRS", -135, 0, 0.417, 9.09},
        {"RRS", 135, 0, -0.417, -9.09},  {"LTF", -45, 45, 0.354, 11.22},   {"RTF", 45, 45, -0.354, -11.22},
        {"LTR", -135, 45, 0.333, 11.17}, {"RTR", 135, 45, -0.333, -11.17},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto pair = equalised(c.azimuthDeg, c.elevationDeg);
        EXPECT_NEAR(interauralDelayMs(pair), c.itdMs, 0.02);
        EXPECT_NEAR(interauralLevelDb(pair), c.ildDb, 0.5);
    }
}

namespace {

const voskar::halvix::engine::LoudspeakerSetup& setup()
{
    return dataset::engineSetup("7_1_4");
}

std::size_t channelOf(const std::string& label)
{
    const auto& loudspeakers = setup().loudspeakers;
    const auto found = std::find_if(loudspeakers.begin(), loudspeakers.end(), [&](const auto& l) { return l.label == label; });
    EXPECT_NE(found, loudspeakers.end()) << label;
    return static_cast<std::size_t>(found - loudspeakers.begin());
}

// The mean power over both ears of the last half second of a 1.5 s warble tone around hz (its
// frequency swept over the third of an octave around it, as rooms are measured, so that the
// room's fine structure at one frequency does not decide), once the room's tail has built up.
double warblePower(const std::string& label, double hz, bool lfeBoost)
{
    const auto engine = dataset::testing::makeEngine(rate, setup());
    engine->setLfeLevelBoost(lfeBoost);
    const auto length = static_cast<std::size_t>(1.5 * rate);
    std::vector<float> tone(length);
    const double low = hz * std::pow(2.0, -1.0 / 6.0);
    const double high = hz * std::pow(2.0, 1.0 / 6.0);
    double phase = 0.0;
    for (std::size_t n = 0; n < length; ++n) {
        // Up and down the band at an even pace, four times a second.
        const double sweep = std::abs(std::fmod(8.0 * static_cast<double>(n) / rate, 2.0) - 1.0);
        phase += 2.0 * std::numbers::pi * (low + sweep * (high - low)) / rate;
        tone[n] = static_cast<float>(0.25 * std::sin(phase));
    }
    const auto output = dataset::renderChannel(*engine, setup().loudspeakers.size(), channelOf(label), tone, length);
    double sum = 0.0;
    for (const auto& ear : output) {
        for (std::size_t n = length - static_cast<std::size_t>(0.5 * rate); n < length; ++n) {
            sum += static_cast<double>(ear[n]) * ear[n];
        }
    }
    return sum / static_cast<double>(rate);
}

} // namespace

TEST(GeneratedTone, AnLfeToneComesOutAsLoudAsOnTheLeftLoudspeakerPlusTheLfeGain)
{
    const double left = warblePower("L", 50.0, false);
    EXPECT_NEAR(decibels(warblePower("LFE", 50.0, false) / left), 5.0, 1.5);
    EXPECT_NEAR(decibels(warblePower("LFE", 50.0, true) / left), 15.0, 1.5);
}

TEST(GeneratedTone, TheLatePartHasTheSameSpectrumAsTheDiffuseField)
{
    // The tail is diffuse sound, so with the set equalised it is flat too, apart from what its
    // decay times make of it: its energy grows with the reverberation time, 0.42 s in the bass
    // and 0.21 s at the top against 0.31 s at 1 kHz (+1.3 and -1.7 dB).
    const auto file =
        voskserial::Factory{}.createPbrirDat(dataset::testing::generatedDataSetFolder() / dataset::pbrirFileName(rate));
    const auto centres = dataset::thirdOctaveCentresHz(50.0, 12500.0);
    std::vector<double> average(centres.size(), 0.0);
    for (const auto& position : file->getPositions()) {
        const auto& late = file->getPbrir(position, rate).getImpulseResponse(1, 0);
        for (std::uint64_t ear = 0; ear < 2; ++ear) {
            const auto powers = dataset::thirdOctavePowers(late.getReadSpan(ear, {}), rate, centres);
            std::transform(average.begin(), average.end(), powers.begin(), average.begin(), std::plus<>());
        }
    }
    const double reference = average[indexOf(centres, 1000.0)];
    for (std::size_t band = 0; band < centres.size(); ++band) {
        EXPECT_NEAR(decibels(average[band] / reference), 0.0, 3.0) << centres[band] << " Hz";
    }
}

TEST(GeneratedTone, TheCentreLoudspeakerIsWithin4dBOfIts1kHzLevelFrom40HzTo8kHz)
{
    // An impulse on "C", head to the front, through the whole engine (direct and late part, the
    // flat headphone model), in third-octave bands at each ear.
    const auto engine = dataset::testing::makeEngine(rate, setup());
    const auto output = dataset::renderChannel(*engine, setup().loudspeakers.size(), channelOf("C"), {1.0f}, rate / 2);
    const auto centres = dataset::thirdOctaveCentresHz(40.0, 8000.0);
    for (std::size_t ear = 0; ear < 2; ++ear) {
        SCOPED_TRACE(ear);
        const auto powers = dataset::thirdOctavePowers(output[ear], rate, centres);
        const double reference = powers[indexOf(centres, 1000.0)];
        for (std::size_t band = 0; band < centres.size(); ++band) {
            EXPECT_NEAR(decibels(powers[band] / reference), 0.0, 4.0) << centres[band] << " Hz";
        }
    }
}
