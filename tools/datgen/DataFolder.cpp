/*
 * Computes a complete synthetic data folder from a small specification. writeDataFolder writes one
 * compensation file that covers all rates, then one impulse-response file per rate. Levels and
 * delays follow from the loudspeaker's angle to the turned head, and the tails are noise whose
 * seed is mixed from the values that identify the response. Nothing depends on time or on earlier
 * calls, so a single channel can be recomputed alone and compared with the file, given the same
 * standard library, whose noise distribution may differ from another's.
 */
#include "tools/datgen/DataFolder.h"

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

namespace voskar::datgen {
namespace {

constexpr std::int32_t referenceRate = 48000;
// Largest interaural delay of the synthetic head, in seconds.
constexpr double maximumItdSeconds = 0.00066;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// A decaying tail drawn from a generator seeded by everything the samples stand for.
void addTail(std::vector<float>& samples, std::size_t first, float level, std::uint32_t seed)
{
    // A multiplicative generator cannot leave state 0, so seed 0 is replaced by 1.
    std::minstd_rand random(seed == 0 ? 1 : seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    // The decay constant is a quarter of the whole response, and at least 1. With 8 samples it is
    // 2, so sample 2 is scaled by about 0.37. Changing the length therefore changes the sample
    // values too.
    const auto decaySamples = std::max<double>(1.0, static_cast<double>(samples.size()) / 4.0);
    for (std::size_t n = first; n < samples.size(); ++n)
        samples[n] += level * static_cast<float>(std::exp(-static_cast<double>(n) / decaySamples)) * noise(random);
}

std::uint32_t seedOf(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e)
{
    std::uint32_t seed = 2166136261u;
    // Unsigned arithmetic wraps around by definition, so the result is the same everywhere. The
    // order of the values matters, and changing it alters every generated tail.
    for (const auto value : {a, b, c, d, e})
        seed = (seed ^ static_cast<std::uint32_t>(value)) * 16777619u;
    return seed;
}

// How far the source lies towards the listener's left ear, from 1 (fully left) to -1 (fully right),
// for a head turned to the orientation.
double leftSideOf(const SynthLoudspeaker& loudspeaker, std::int32_t orientation)
{
    // Negative azimuths lie to the left, hence the minus sign. L at -30 gives 0.5 for a head at 0,
    // and 0 once the head has turned to -30. Elevation pulls the value towards 0.
    return -std::sin(radians(loudspeaker.azimuth - orientation)) * std::cos(radians(loudspeaker.elevation));
}

} // namespace

const std::vector<SynthLoudspeaker>& setupLoudspeakers()
{
    static const std::vector<SynthLoudspeaker> loudspeakers{
        {"L", 1, -30, 0, false},    {"R", 2, 30, 0, false},     {"C", 3, 0, 0, false},        {"LFE", 4, 0, 0, true},
        {"LS", 5, -90, 0, false},   {"RS", 6, 90, 0, false},    {"LRS", 7, -135, 0, false},   {"RRS", 8, 135, 0, false},
        {"LTF", 9, -45, 45, false}, {"RTF", 10, 45, 45, false}, {"LTR", 11, -135, 45, false}, {"RTR", 12, 135, 45, false},
    };
    return loudspeakers;
}

DataFolderSpec tinyDataFolder()
{
    // In field order, the last two numbers are a late delay of 4 samples and a compensation length
    // of 8.
    return {{44100, 48000}, 30, 90, 8, 16, 4, 8};
}

DataFolderSpec mediumDataFolder()
{
    return {{44100, 48000, 96000}, 5, 30, 384, 2400, 192, 512};
}

std::size_t scaledLength(std::size_t samplesAt48k, std::int32_t sampleRate)
{
    // Computed in floating point and rounded: 8 samples become 7 at 44100 Hz (7.35), and 384
    // become 768 at 96000 Hz. The lower bound keeps responses from being empty, so 0 also becomes
    // 1.
    const auto scaled = std::llround(static_cast<double>(samplesAt48k) * sampleRate / referenceRate);
    return static_cast<std::size_t>(std::max<long long>(scaled, 1));
}

std::vector<std::int16_t> orientationGrid(std::int16_t stepDegrees)
{
    // A step of 0 would never end the loop below.
    if (stepDegrees <= 0)
        throw std::invalid_argument("an orientation grid needs a positive step");
    std::vector<std::int16_t> grid;
    // A step of 90 gives 0, 90, 180, -90, so the grid is not in ascending order. The count is an
    // int because k runs up to 359 before it is shifted.
    for (int k = 0; k < 360; k += stepDegrees)
        grid.push_back(static_cast<std::int16_t>(k <= 180 ? k : k - 360));
    return grid;
}

std::int32_t synthesizeItd(const SynthLoudspeaker& loudspeaker, std::int32_t orientation, std::int32_t sampleRate)
{
    if (loudspeaker.lfe)
        return 0;
    // L at orientation 0 and 48000 Hz gives 0.5 * 0.00066 * 48000 = 15.84, rounded to 16; R gives
    // -16.
    return static_cast<std::int32_t>(std::lround(leftSideOf(loudspeaker, orientation) * maximumItdSeconds * sampleRate));
}

std::vector<float> synthesizeChannel(const SynthLoudspeaker& loudspeaker, std::int32_t part, std::int32_t orientation,
                                     std::int32_t channel, std::int32_t sampleRate, std::size_t length)
{
    std::vector<float> samples(length, 0.0f);
    // The impulse below writes sample 0, which an empty response does not have.
    if (length == 0)
        return samples;
    // The channel is part of the seed, so the two ears get different noise.
    const auto seed = seedOf(loudspeaker.id, part, orientation, channel, sampleRate);
    if (part == 0) {
        // The ear on the source's side hears it louder.
        const auto side = leftSideOf(loudspeaker, orientation);
        // The level stays between 0.1 and 0.9. For L at orientation 0 the left ear gets 0.7 and
        // the right 0.3. The tail starts at sample 1, so this value stays exact.
        samples[0] = static_cast<float>(0.5 + 0.4 * (channel == 0 ? side : -side));
        addTail(samples, 1, 0.1f, seed);
    } else {
        addTail(samples, 0, 0.05f, seed);
    }
    return samples;
}

schema::PbrirFileT synthesizePbrirFile(const DataFolderSpec& spec, std::int32_t sampleRate)
{
    schema::PbrirFileT file;
    file.version = makeVersion(1, 0, 0);
    file.orientationStep0 = spec.directStepDegrees;
    file.orientationStep1 = spec.lateStepDegrees;
    const auto directLength = scaledLength(spec.directSamplesAt48k, sampleRate);
    const auto lateLength = scaledLength(spec.lateSamplesAt48k, sampleRate);
    const auto lateDelay = static_cast<std::int32_t>(scaledLength(spec.lateDelaySamplesAt48k, sampleRate));

    // Appends one response per grid orientation, each with a single rate and the channels in the
    // order left, right.
    const auto addPart = [&](std::vector<std::unique_ptr<schema::OrientationResponsesT>>& list,
                             const SynthLoudspeaker& loudspeaker, std::int32_t part, std::int16_t step, std::size_t length) {
        for (const auto orientation : orientationGrid(step)) {
            std::vector<std::unique_ptr<schema::RateChannelsT>> rates;
            rates.push_back(
                makeRateChannels(sampleRate, {synthesizeChannel(loudspeaker, part, orientation, 0, sampleRate, length),
                                              synthesizeChannel(loudspeaker, part, orientation, 1, sampleRate, length)}));
            list.push_back(makeOrientationResponses(orientation, std::move(rates)));
        }
    };

    for (const auto& loudspeaker : setupLoudspeakers()) {
        auto entry = makePbrirEntry(loudspeaker.id, loudspeaker.azimuth, loudspeaker.elevation, loudspeaker.lfe);
        // Parts 0 and 1 must match the meaning synthesizeChannel gives them, and each goes with
        // its own step and length.
        addPart(entry->direct, loudspeaker, 0, spec.directStepDegrees, directLength);
        addPart(entry->late, loudspeaker, 1, spec.lateStepDegrees, lateLength);
        // The engine reads both values at the direct part's orientation.
        for (const auto orientation : orientationGrid(spec.directStepDegrees)) {
            entry->itd.push_back(
                makeOrientationValues(orientation, {{sampleRate, synthesizeItd(loudspeaker, orientation, sampleRate)}}));
            // The delay is the same for every loudspeaker and orientation; only the rate scales
            // it.
            entry->lateDelay.push_back(makeOrientationValues(orientation, {{sampleRate, lateDelay}}));
        }
        file.entries.push_back(std::move(entry));
    }
    return file;
}

const std::vector<SynthHeadphone>& headphoneModels()
{
    // Key 1 has a meaning: synthesizeHpcChannel leaves out the tail for it.
    static const std::vector<SynthHeadphone> models{{1, "Flat Reference"}, {2, "Closed Back Studio"}, {3, "Open Back Studio"}};
    return models;
}

std::vector<float> synthesizeHpcChannel(const SynthHeadphone& model, bool flag, std::int32_t sampleRate, std::size_t length)
{
    std::vector<float> samples(length, 0.0f);
    if (length == 0)
        return samples;
    samples[0] = flag ? 0.5f : 1.0f;
    // Only model 1 with a clear flag stays a pure unit impulse. Every other combination gets a
    // tail after sample 0, with the flag in the seed so that both variants differ.
    if (model.key != 1 || flag)
        addTail(samples, 1, 0.05f, seedOf(model.key, flag ? 1 : 0, sampleRate, 0, 0));
    return samples;
}

schema::HpcFileT synthesizeHpcFile(const DataFolderSpec& spec)
{
    schema::HpcFileT file;
    file.version = makeVersion(1, 0, 0);
    for (const auto& model : headphoneModels()) {
        auto entry = std::make_unique<schema::HpcEntryT>();
        entry->key = model.key;
        entry->name = model.name;
        for (const bool flag : {false, true}) {
            auto variant = std::make_unique<schema::HpcVariantT>();
            variant->flag = flag;
            // All rates go into this one file, each with a single channel scaled to its rate.
            for (const auto rate : spec.sampleRates)
                variant->rates.push_back(
                    makeRateChannels(rate, {synthesizeHpcChannel(model, flag, rate, scaledLength(spec.hpcSamplesAt48k, rate))}));
            entry->variants.push_back(std::move(variant));
        }
        file.entries.push_back(std::move(entry));
    }
    return file;
}

void writeDataFolder(const std::filesystem::path& folder, const DataFolderSpec& spec)
{
    // writeFile creates the folder on this first call. A failure throws and leaves the files
    // written so far in place.
    writeFile(folder / "hpc.dat", serialize(synthesizeHpcFile(spec)));
    for (const auto rate : spec.sampleRates)
        writeFile(folder / (std::to_string(rate) + "_pbrir.dat"), serialize(synthesizePbrirFile(spec, rate)));
}

} // namespace voskar::datgen
