#include "tools/dataset/DataSet.h"

#include "dsp/EmbeddedSetupDocuments.h"
#include "dsp/LoudspeakerSetups.h"
#include "tools/dataset/BrirParts.h"
#include "tools/dataset/HeadEqualisation.h"
#include "tools/dataset/SignalTools.h"
#include "tools/datgen/DataFolder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voskar::dataset {

namespace {

constexpr double fullBandLowHz = 20.0;
constexpr double fullBandHighHz = 20000.0;

// splitmix64: well-spread seeds from small, similar inputs.
std::uint64_t mixSeed(std::uint64_t value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

std::uint64_t lateSeed(std::int32_t sampleRate, std::int32_t id, std::int16_t orientation)
{
    return mixSeed(mixSeed(mixSeed(static_cast<std::uint64_t>(sampleRate)) ^ static_cast<std::uint64_t>(id)) ^
                   static_cast<std::uint64_t>(orientation + 360));
}

double meanBandPower(const EarPair& pair, int sampleRate, double lowHz, double highHz)
{
    return 0.5 * (bandPower(pair[0], sampleRate, lowHz, highHz) + bandPower(pair[1], sampleRate, lowHz, highHz));
}

void scale(EarPair& pair, double gain)
{
    for (auto& ear : pair) {
        std::transform(ear.begin(), ear.end(), ear.begin(), [gain](float x) { return static_cast<float>(x * gain); });
    }
}

// Late-to-direct power ratio of a diffuse field (Sabine) at the loudspeaker distance, counting
// only the energy that arrives after the late part's start.
double lateToDirectPowerRatio(const DataSetSpec& spec)
{
    const auto& room = spec.room;
    const double volume = static_cast<double>(room.dimensionsM[0]) * room.dimensionsM[1] * room.dimensionsM[2];
    // The band that holds 1 kHz stands for the room's nominal reverberation time.
    const auto mid =
        std::find_if(spec.late.bands.begin(), spec.late.bands.end(), [](const DecayBand& b) { return b.upperHz >= 1000.0; });
    const double rt60 = mid == spec.late.bands.end() ? spec.late.bands.back().rt60Seconds : mid->rt60Seconds;
    const double absorptionArea = 0.161 * volume / rt60;
    const double distance = room.loudspeakerDistanceM;
    const double decayed = std::pow(LateReverb::decayEnvelope(rt60, spec.lateDelaySeconds), 2.0);
    return 16.0 * std::numbers::pi * distance * distance / absorptionArea * decayed;
}

// An entry's pair for the head turned to the front.
const EarPair& atFront(const std::vector<OrientationPair>& pairs)
{
    const auto front = std::find_if(pairs.begin(), pairs.end(), [](const OrientationPair& p) { return p.orientation == 0; });
    return front == pairs.end() ? pairs.front().channels : front->channels;
}

// The power gain over both ears of an entry, head to the front, in the third of an octave
// around hz: the direct part and the late part, which the engine delays by lateDelay samples, as
// one response. A band rather than one frequency, so the room's fine structure (a late part's
// chance dip at exactly that frequency) does not set the level.
double bandPowerAround(const EntryResponses& entry, int sampleRate, double hz, std::int32_t lateDelay)
{
    const auto& direct = atFront(entry.direct);
    const auto& late = atFront(entry.late);
    const double halfBand = std::pow(2.0, 1.0 / 6.0);
    double power = 0.0;
    for (std::size_t ear = 0; ear < 2; ++ear) {
        std::vector<float> whole(std::max(direct[ear].size(), late[ear].size() + static_cast<std::size_t>(lateDelay)), 0.0f);
        std::copy(direct[ear].begin(), direct[ear].end(), whole.begin());
        for (std::size_t n = 0; n < late[ear].size(); ++n) {
            whole[n + static_cast<std::size_t>(lateDelay)] += late[ear][n];
        }
        power += 0.5 * bandPower(whole, sampleRate, hz / halfBand, hz * halfBand);
    }
    return power;
}

// The power a loudspeaker gives the ears, per bin of an FFT of fftLength: its direct part and its
// late part (of unit band power, latePower in the room), which add up in power.
std::vector<double> inRoomPower(const EarPair& direct, const EarPair& late, double latePower, std::size_t fftLength)
{
    std::vector<double> power(fftLength / 2 + 1, 0.0);
    for (std::size_t ear = 0; ear < 2; ++ear) {
        const auto directSpectrum = toSpectrum(direct[ear], fftLength);
        const auto lateSpectrum = toSpectrum(late[ear], fftLength);
        for (std::size_t k = 0; k < power.size(); ++k) {
            power[k] += 0.5 * (std::norm(directSpectrum[k]) + latePower * std::norm(lateSpectrum[k]));
        }
    }
    return power;
}

const DataSetLoudspeaker& centreLoudspeaker(const DataSetSpec& spec)
{
    const auto centre = std::find_if(spec.loudspeakers.begin(), spec.loudspeakers.end(), [](const DataSetLoudspeaker& l) {
        return !l.lfe && l.azimuthDeg == 0 && l.elevationDeg == 0;
    });
    return centre == spec.loudspeakers.end() ? spec.loudspeakers.front() : *centre;
}

} // namespace

std::vector<DataSetLoudspeaker> setupDocumentLoudspeakers()
{
    const auto setups = vkcl::parseLoudspeakerSetups(std::string(vkcl::getEmbeddedSetupDocument("speaker_setups.yml")));
    std::vector<DataSetLoudspeaker> loudspeakers;
    for (const auto& setup : setups.setups) {
        for (const auto& loudspeaker : setup.loudspeakers) {
            const auto azimuth = static_cast<std::int16_t>(std::lround(loudspeaker.azimuth));
            const auto elevation = static_cast<std::int16_t>(std::lround(loudspeaker.elevation));
            const bool known = std::any_of(loudspeakers.begin(), loudspeakers.end(), [&](const DataSetLoudspeaker& l) {
                return l.lfe == loudspeaker.isLfe && (l.lfe || (l.azimuthDeg == azimuth && l.elevationDeg == elevation));
            });
            if (!known) {
                const auto id = static_cast<std::int32_t>(loudspeakers.size() + 1);
                loudspeakers.push_back({loudspeaker.label, id, azimuth, elevation, loudspeaker.isLfe});
            }
        }
    }
    return loudspeakers;
}

DataSetSpec controlRoomDataSet()
{
    return {
        .sampleRates = {44100, 48000, 96000},
        .loudspeakers = setupDocumentLoudspeakers(),
        .directStepDeg = 5,
        .lateStepDeg = 30,
        .directSeconds = 0.072f,
        .lateSeconds = 0.354f,
        .lateDelaySeconds = 0.025,
        .directFadeOutSeconds = 0.008,
        .wallCutoffHz = 7000.0,
        .lfeCutoffHz = 120.0,
        .lfeReferenceLabel = "L",
        .lfeReferenceHz = 50.0,
        .centreLevelDb = -4.0,
        // The listening spot sits 0.6 m behind the room's centre at an ear height of 1.2 m.
        .room = {.dimensionsM = {6.4f, 5.2f, 3.2f},
                 .listenerM = {-0.6f, 0.0f, -0.4f},
                 .loudspeakerDistanceM = 1.8f,
                 // front wall, back wall (diffuser), left and right walls, ceiling (absorber cloud), floor
                 .wallReflectance = {0.75, 0.6, 0.7, 0.7, 0.55, 0.85},
                 .maxOrder = 3},
        .late = {.bands = {{250.0, 0.42}, {500.0, 0.36}, {1000.0, 0.31}, {2000.0, 0.30}, {4000.0, 0.27}, {1.0e9, 0.21}},
                 .earDistanceM = 0.18,
                 .onsetSeconds = 0.010,
                 .fadeOutSeconds = 0.010},
        .hpcSeconds = 0.05,
    };
}

std::size_t partLength(float seconds, std::int32_t sampleRate)
{
    return static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
}

RateResponses synthesizeRate(const DataSetSpec& spec, const HrirSet& hrirs)
{
    const int rate = hrirs.getSampleRate();
    const std::size_t directLength = partLength(spec.directSeconds, rate);
    const std::size_t lateLength = partLength(spec.lateSeconds, rate);
    const auto lateDelay = static_cast<std::int32_t>(spec.lateDelaySeconds * rate);
    const ControlRoom room(spec.room);
    // Every response is built from the bass-extended measurements and equalised as a whole, so
    // the room's reflections carry the same equalisation as the direct sound.
    const BassExtendedHrirs extended(hrirs);
    const DiffuseFieldEqualiser equaliser(extended, hrirs.measuredDirections());
    const DirectPartBuilder diffuseBuilder(hrirs, directLength, spec.directFadeOutSeconds, spec.wallCutoffHz,
                                           {extended.getExtension(), equaliser.getFilter()});
    const std::size_t lateFftLength = fftLengthFor(lateLength);
    const LateReverb lateReverb(rate, lateLength, spec.late, equaliser.equalisedPower(lateFftLength));
    const auto directGrid = datgen::orientationGrid(spec.directStepDeg);
    const auto lateGrid = datgen::orientationGrid(spec.lateStepDeg);

    // The late part's power stands to the direct sound's as the room says.
    const auto frontal = equaliser.apply(extended.at(0.0f, 0.0f));
    const double directPower = meanBandPower(frontal, rate, fullBandLowHz, fullBandHighHz);
    const double latePower = directPower * lateToDirectPowerRatio(spec);

    // Each loudspeaker calibrated at the listening spot, head to the front, from what its direct
    // and late part give the ears through the diffuse-field equaliser.
    std::vector<DiffuseFieldEqualiser> calibrations;
    for (const auto& loudspeaker : spec.loudspeakers) {
        if (loudspeaker.lfe) {
            calibrations.push_back(equaliser);
            continue;
        }
        const auto direct = diffuseBuilder.build(loudspeaker.azimuthDeg, loudspeaker.elevationDeg,
                                                 room.reflections(loudspeaker.azimuthDeg, loudspeaker.elevationDeg), 0);
        const auto late = lateReverb.generate(lateSeed(rate, loudspeaker.id, 0));
        calibrations.push_back(equaliser.calibrated(inRoomPower(direct, late, latePower, lateFftLength), lateFftLength));
    }
    const auto builderFor = [&](std::size_t index) {
        return DirectPartBuilder(hrirs, directLength, spec.directFadeOutSeconds, spec.wallCutoffHz,
                                 {extended.getExtension(), calibrations[index].getFilter()});
    };

    // One gain for the whole rate, so the centre loudspeaker reaches centreLevelDb.
    const auto& centre = centreLoudspeaker(spec);
    const auto centreDirect =
        builderFor(static_cast<std::size_t>(&centre - spec.loudspeakers.data()))
            .build(centre.azimuthDeg, centre.elevationDeg, room.reflections(centre.azimuthDeg, centre.elevationDeg), 0);
    const double centrePower = meanBandPower(centreDirect, rate, fullBandLowHz, fullBandHighHz) + latePower;
    const double gain = std::sqrt(std::pow(10.0, spec.centreLevelDb / 10.0) / centrePower);
    const double lateGain = gain * std::sqrt(latePower);

    RateResponses result{rate, {}};
    for (std::size_t index = 0; index < spec.loudspeakers.size(); ++index) {
        const auto& loudspeaker = spec.loudspeakers[index];
        EntryResponses entry{loudspeaker, {}, {}, {}};
        if (loudspeaker.lfe) {
            // Filled in below, once the reference loudspeaker is built.
            result.entries.push_back(std::move(entry));
            continue;
        }
        const auto& calibration = calibrations[index];
        const auto directBuilder = builderFor(index);
        const LateReverb loudspeakerLate(rate, lateLength, spec.late, calibration.equalisedPower(lateFftLength));
        const auto reflections = room.reflections(loudspeaker.azimuthDeg, loudspeaker.elevationDeg);
        for (const auto orientation : directGrid) {
            auto direct = directBuilder.build(loudspeaker.azimuthDeg, loudspeaker.elevationDeg, reflections, orientation);
            scale(direct, gain);
            // The time difference of the head response equalised as the part holds it (before the
            // loudspeaker's own calibration, so one direction has one value): the one a listener
            // hears, which the engine rescales.
            const auto hrir =
                equaliser.apply(extended.at(headRelativeAzimuth(loudspeaker.azimuthDeg, orientation), loudspeaker.elevationDeg));
            entry.values.push_back({orientation, measureItdSamples(hrir, rate), lateDelay});
            entry.direct.push_back({orientation, std::move(direct)});
        }
        for (const auto orientation : lateGrid) {
            auto tail = loudspeakerLate.generate(lateSeed(rate, loudspeaker.id, orientation));
            scale(tail, lateGain);
            entry.late.push_back({orientation, std::move(tail)});
        }
        result.entries.push_back(std::move(entry));
    }

    for (auto& entry : result.entries) {
        if (!entry.loudspeaker.lfe) {
            continue;
        }
        // The LFE channel has no direction and does not turn with the head: the centre
        // loudspeaker's calibrated response in the room, head to the front, the mean of both ears
        // low-passed, the same at both ears and every orientation; scaled so that the third of an
        // octave around the reference frequency comes out as loud as from the reference
        // loudspeaker (the engine adds the LFE channel's own gain on top).
        const auto source = std::find_if(result.entries.begin(), result.entries.end(), [&](const EntryResponses& e) {
            return !e.loudspeaker.lfe && e.loudspeaker.id == centre.id;
        });
        const auto lowPassedMean = [&](const EarPair& pair, double fadeOutSeconds) {
            std::vector<float> mono(pair[0].size());
            std::transform(pair[0].begin(), pair[0].end(), pair[1].begin(), mono.begin(),
                           [](float l, float r) { return 0.5f * (l + r); });
            butterworthLowPass4(mono, rate, spec.lfeCutoffHz);
            fadeOutTail(mono, static_cast<std::size_t>(fadeOutSeconds * rate));
            return EarPair{mono, mono};
        };
        const auto lfeDirect = lowPassedMean(atFront(source->direct), spec.directFadeOutSeconds);
        const auto lfeLate = lowPassedMean(atFront(source->late), spec.late.fadeOutSeconds);
        for (const auto orientation : directGrid) {
            entry.direct.push_back({orientation, lfeDirect});
            entry.values.push_back({orientation, 0, lateDelay});
        }
        for (const auto orientation : lateGrid) {
            entry.late.push_back({orientation, lfeLate});
        }
        const auto reference = std::find_if(result.entries.begin(), result.entries.end(), [&](const EntryResponses& e) {
            return !e.loudspeaker.lfe && e.loudspeaker.label == spec.lfeReferenceLabel;
        });
        if (reference != result.entries.end()) {
            const double toneGain = std::sqrt(bandPowerAround(*reference, rate, spec.lfeReferenceHz, lateDelay) /
                                              bandPowerAround(entry, rate, spec.lfeReferenceHz, lateDelay));
            for (auto& part : {&entry.direct, &entry.late}) {
                for (auto& pair : *part) {
                    scale(pair.channels, toneGain);
                }
            }
        }
    }
    return result;
}

} // namespace voskar::dataset
