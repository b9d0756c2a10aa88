/*
 * Turns the synthesised responses of each sample rate into data files and writes them to one
 * folder. writeDataSet starts one thread per rate, which loads the head responses at that rate,
 * synthesises from them and passes the result through toPbrirFile, datgen::serialize and
 * writeAtomically, while the calling thread builds and writes the headphone file. The threads
 * share the progress callback, which a mutex guards. The marker is removed before any data file is
 * written and put back once every thread has ended without an exception.
 */
#include "tools/dataset/DataSetFiles.h"

#include "tools/dataset/HeadphoneModels.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <mutex>
#include <numeric>
#include <vector>

namespace voskar::dataset {

namespace {

namespace schema = datgen::schema;

// Takes the pairs by value so that the sample buffers of both ears can be moved into the file's
// objects instead of copied.
std::vector<std::unique_ptr<schema::OrientationResponsesT>> toOrientationResponses(std::vector<OrientationPair> pairs,
                                                                                   std::int32_t sampleRate)
{
    std::vector<std::unique_ptr<schema::OrientationResponsesT>> list;
    for (auto& pair : pairs) {
        std::vector<std::vector<float>> channels{std::move(pair.channels[0]), std::move(pair.channels[1])};
        list.push_back(datgen::makeOrientationResponses(
            pair.orientation, datgen::makeList(datgen::makeRateChannels(sampleRate, std::move(channels)))));
    }
    return list;
}

// Written beside the target and renamed over it, so no reader ever sees half a file.
void writeAtomically(const std::filesystem::path& path, const datgen::Bytes& bytes)
{
    // Appending to the whole name keeps the temporary file in the target's folder, such as
    // "48000_pbrir.dat.partial", so the rename stays within one file system. An existing target is
    // replaced only after writeFile has returned.
    auto partial = path;
    partial += ".partial";
    datgen::writeFile(partial, bytes);
    std::filesystem::rename(partial, path);
}

} // namespace

datgen::schema::PbrirFileT toPbrirFile(RateResponses responses, const DataSetSpec& spec)
{
    schema::PbrirFileT file;
    file.version = datgen::makeVersion(1, 0, 0);
    file.orientationStep0 = spec.directStepDeg;
    file.orientationStep1 = spec.lateStepDeg;
    const auto rate = responses.sampleRate;
    // The entries are emptied while they are walked: direct and late are moved out, while the
    // loudspeaker and the values are only read. The summary needs the direct parts, so it has to
    // be written before this conversion.
    for (auto& responsesOfEntry : responses.entries) {
        const auto& loudspeaker = responsesOfEntry.loudspeaker;
        auto entry = datgen::makePbrirEntry(loudspeaker.id, loudspeaker.azimuthDeg, loudspeaker.elevationDeg, loudspeaker.lfe);
        entry->direct = toOrientationResponses(std::move(responsesOfEntry.direct), rate);
        entry->late = toOrientationResponses(std::move(responsesOfEntry.late), rate);
        for (const auto& value : responsesOfEntry.values) {
            entry->itd.push_back(datgen::makeOrientationValues(value.orientation, {{rate, value.itdSamples}}));
            entry->lateDelay.push_back(datgen::makeOrientationValues(value.orientation, {{rate, value.lateDelaySamples}}));
        }
        file.entries.push_back(std::move(entry));
    }
    return file;
}

datgen::schema::HpcFileT makeHpcFile(const DataSetSpec& spec)
{
    schema::HpcFileT file;
    file.version = datgen::makeVersion(1, 0, 0);
    for (const auto& model : headphoneModels()) {
        auto entry = std::make_unique<schema::HpcEntryT>();
        entry->key = model.key;
        entry->name = model.name;
        // The engine asks for the variant with the flag clear.
        auto variant = std::make_unique<schema::HpcVariantT>();
        variant->flag = false;
        for (const auto rate : spec.sampleRates) {
            // Each rate gets its own length, so the response covers the same time at every rate; a
            // fraction of a sample is dropped.
            const auto length = static_cast<std::size_t>(spec.hpcSeconds * rate);
            variant->rates.push_back(datgen::makeRateChannels(rate, {compensationResponse(model, rate, length)}));
        }
        entry->variants.push_back(std::move(variant));
        file.entries.push_back(std::move(entry));
    }
    return file;
}

void writeLocalisationSummary(const std::filesystem::path& path, const RateResponses& responses)
{
    std::ofstream out(path);
    out << "label,azimuth_deg,elevation_deg,itd_ms,ild_direct_part_db,ild_first_2_5_ms_db\n";
    // At 44100 Hz this is 110.25, cut to 110 samples.
    const auto headSamples = static_cast<std::size_t>(0.0025 * responses.sampleRate);
    for (const auto& entry : responses.entries) {
        const auto front =
            std::find_if(entry.direct.begin(), entry.direct.end(), [](const auto& p) { return p.orientation == 0; });
        const auto values =
            std::find_if(entry.values.begin(), entry.values.end(), [](const auto& v) { return v.orientation == 0; });
        // A loudspeaker without both a response and values at orientation 0 gets no line.
        if (front == entry.direct.end() || values == entry.values.end()) {
            continue;
        }
        // Ten times the logarithm of channel 0's energy over channel 1's: four times the energy
        // gives about +6 dB. The length is cut to what each channel holds, and the 0.0 start value
        // makes the sum run in double precision.
        const auto levelDifferenceDb = [&](std::size_t length) {
            const auto energy = [length](const std::vector<float>& x) {
                const auto end = x.begin() + static_cast<std::ptrdiff_t>(std::min(length, x.size()));
                return std::inner_product(x.begin(), end, x.begin(), 0.0);
            };
            return 10.0 * std::log10(energy(front->channels[0]) / energy(front->channels[1]));
        };
        const auto& loudspeaker = entry.loudspeaker;
        // The time difference goes from samples to milliseconds: 24 samples at 48000 Hz are 0.5
        // ms.
        out << loudspeaker.label << ',' << loudspeaker.azimuthDeg << ',' << loudspeaker.elevationDeg << ','
            << 1000.0 * values->itdSamples / responses.sampleRate << ',' << levelDifferenceDb(front->channels[0].size()) << ','
            << levelDifferenceDb(headSamples) << '\n';
    }
    // Once opening or an insertion fails, the stream stays failed and ignores later insertions, so
    // one check after the loop is enough for them.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string pbrirFileName(std::int32_t sampleRate)
{
    return std::to_string(sampleRate) + "_pbrir.dat";
}

void writeDataSet(const std::filesystem::path& folder, const DataSetSpec& spec, const std::filesystem::path& sofaFile,
                  const std::function<void(const std::string&)>& progress)
{
    std::filesystem::create_directories(folder);
    // Goes first, so that a run which stops halfway over an older data set does not leave the old
    // marker beside mixed files.
    std::filesystem::remove(folder / completeMarkerName);
    std::mutex progressMutex;
    const auto report = [&](const std::string& line) {
        const std::lock_guard lock(progressMutex);
        progress(line);
    };

    std::vector<std::future<void>> rates;
    for (const auto rate : spec.sampleRates) {
        // Only the rate is copied; the rest is captured by reference. That holds because a future
        // from std::async waits for its thread when destroyed, and the vector of futures is
        // declared after the mutex and report, so it is destroyed before them, even when an
        // exception leaves the function.
        rates.push_back(std::async(std::launch::async, [&, rate] {
            const HrirSet hrirs(sofaFile, rate);
            const auto path = folder / pbrirFileName(rate);
            auto responses = synthesizeRate(spec, hrirs);
            // One thread alone writes the summary, and it must do so before the responses are
            // moved away below.
            if (rate == spec.sampleRates.front()) {
                writeLocalisationSummary(folder / localisationSummaryName, responses);
            }
            writeAtomically(path, datgen::serialize(toPbrirFile(std::move(responses), spec)));
            report(path.string());
        }));
    }
    const auto hpcPath = folder / hpcFileName;
    writeAtomically(hpcPath, datgen::serialize(makeHpcFile(spec)));
    report(hpcPath.string());
    // A failure surfaces here and skips the marker; the remaining threads are still waited for as
    // the futures are destroyed.
    for (auto& rate : rates) {
        rate.get(); // rethrows a rate's failure
    }
    std::ofstream(folder / completeMarkerName) << sofaFile.string() << '\n';
}

} // namespace voskar::dataset
