/*
 * Reads headphone and impulse-response files through the reader library and reports the expected
 * failures as status codes. The two headphone functions open the file, take out what they need and
 * drop the reader within the call. Impulse responses take two steps: pbrir_open yields a handle
 * that keeps the reader, and the three query functions then work on that reader. Those queries
 * share one entry search and one translation of lookup exceptions. Exceptions of types not caught
 * here still reach the caller.
 */
#include "engine/DataFileLayer.h"

#include "datafiles/Exceptions.h"
#include "datafiles/Factory.h"
#include "datafiles/HpcDat.h"
#include "datafiles/PbrirDat.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace voskar::halvix::engine {

namespace {

// The inverse of std::filesystem::path::string(): the narrow name in the active code page.
std::filesystem::path widen(const std::string& narrowPath)
{
    return std::filesystem::path(narrowPath);
}

voskserial::PbrirPosition toPosition(const PbrirQuery& query)
{
    return {query.azimuthOrId, query.elevation, query.distance};
}

const voskserial::Pbrir& findEntry(const voskserial::IPbrirDat& reader, const PbrirQuery& query, std::int32_t sampleRate)
{
    // With byId set, azimuthOrId is the id and the query's elevation and distance play no part;
    // otherwise it is the azimuth of a full position.
    return query.byId ? reader.getPbrir(query.azimuthOrId, sampleRate) : reader.getPbrir(toPosition(query), sampleRate);
}

// Runs one query and turns the readers' lookup exceptions into statuses.
template <typename Result, typename Query>
Result answerQuery(Query&& query)
{
    try {
        return query();
    } catch (const voskserial::FlatbufferDatSampleRateNotFoundException&) {
        // Fills the first member and leaves the others at their defaults, so a Result type must
        // keep its status as the first member.
        return Result{datSampleRateNotFound};
    } catch (const voskserial::FlatBufferDatFilePbrirListenerOrientationNotFoundException&) {
        return Result{datEntryNotFound};
    } catch (const voskserial::FlatBufferDatFilePbrirIdNotFoundException&) {
        return Result{datEntryNotFound};
    } catch (const voskserial::FlatBufferDatFilePbrirPositionNotFoundException&) {
        return Result{datEntryNotFound};
    }
}

} // namespace

HpcNameList hpc_names_read(const std::string& path)
{
    try {
        const voskserial::Factory factory;
        const voskserial::HpcDat reader(widen(path), factory);
        return {datSuccess, reader.getNames()};
    } catch (const voskserial::FlatbufferDatFileNotFoundException&) {
        return {datFileNotFound, {}};
    } catch (const voskserial::FlatbufferDatFileReadableException&) {
        return {datFileNotReadable, {}};
    } catch (const std::range_error&) {
        // The narrow name does not convert back into a file name: no such file.
        return {datFileNotFound, {}};
    }
}

HpcResponse hpc_response_create(const std::string& path, const std::string& modelName, std::int32_t variantType,
                                std::int32_t sampleRate)
{
    // Refused before the file is touched, so this status comes back even when the path is wrong
    // too.
    if (variantType == 2)
        return {datInvalidRequest, {}};
    try {
        const voskserial::Factory factory;
        const voskserial::HpcDat reader(widen(path), factory);
        const auto response = reader.getImpulseResponse(modelName, variantType, sampleRate);
        const auto samples = response->getReadSpan(0, {});
        // Copies the samples while the reader and the response, both local to this block, still
        // exist.
        return {datSuccess, std::vector<float>(samples.begin(), samples.end())};
    } catch (const voskserial::FlatbufferDatFileNotFoundException&) {
        return {datFileNotFound, {}};
    } catch (const voskserial::FlatBufferDatFileHpcNameNotFoundException&) {
        return {datEntryNotFound, {}};
    } catch (const voskserial::FlatbufferDatFileReadableException&) {
        return {datFileNotReadable, {}};
    } catch (const voskserial::FlatbufferDatSampleRateNotFoundException&) {
        return {datSampleRateNotFound, {}};
    } catch (const std::range_error&) {
        return {datFileNotFound, {}};
    }
}

// These members are defined here because the header only forward-declares the reader's interface,
// and destroying the unique_ptr needs the complete type.
PbrirHandle::PbrirHandle() = default;
PbrirHandle::~PbrirHandle() = default;
PbrirHandle::PbrirHandle(PbrirHandle&&) noexcept = default;
PbrirHandle& PbrirHandle::operator=(PbrirHandle&&) noexcept = default;

PbrirHandle pbrir_open(const std::string& path, std::int32_t sampleRate)
{
    PbrirHandle handle;
    try {
        const voskserial::Factory factory;
        // If the constructor throws, the assignment never happens and reader stays null, so the
        // handlers below only have to set the status.
        handle.reader = std::make_unique<voskserial::PbrirDat>(widen(path), factory);
    } catch (const voskserial::FlatbufferDatFileNotFoundException&) {
        handle.status = datFileNotFound;
        return handle;
    } catch (const voskserial::FlatbufferDatFileReadableException&) {
        handle.status = datFileNotReadable;
        return handle;
    } catch (const voskserial::FlatbufferDatSampleRateNotFoundException&) {
        // An entry lacks a rate that the file claims to serve: the file is inconsistent.
        handle.status = datFileNotReadable;
        return handle;
    } catch (const std::range_error&) {
        handle.status = datFileNotFound;
        return handle;
    }

    const auto rates = handle.reader->getSampleRates();
    if (std::find(rates.begin(), rates.end(), sampleRate) == rates.end()) {
        // The reader exists by now, so a failing check has to reset it as well as set the status.
        handle.reader.reset();
        handle.status = datSampleRateNotFound;
        return handle;
    }
    const auto [step0, step1] = handle.reader->getOrientationSteps();
    if (step0 <= 0 || step1 <= 0) {
        // Orientations are snapped to the steps' grids, which needs positive steps.
        handle.reader.reset();
        handle.status = datFileNotReadable;
        return handle;
    }
    // The distance is dropped, so positions that differ only in distance show up as equal pairs.
    for (const auto& position : handle.reader->getPositions())
        handle.positions.emplace_back(position.azimuth, position.elevation);
    if (const auto lfeId = handle.reader->getLfeId()) {
        // The flag tells a real id of 0 from a file without an LFE entry, where lfeId is 0 as
        // well.
        handle.hasLfe = true;
        handle.lfeId = *lfeId;
    }
    // Reached only after every check has passed, with the status still at its initial datSuccess;
    // a failed handle keeps both steps at 0.
    handle.step0 = step0;
    handle.step1 = step1;
    return handle;
}

PbrirIrResult pbrir_get_ir(const voskserial::IPbrirDat& reader, const PbrirQuery& query, std::int32_t part,
                           std::int32_t orientation, std::int32_t sampleRate)
{
    return answerQuery<PbrirIrResult>([&] {
        const auto& response = findEntry(reader, query, sampleRate).getImpulseResponse(part == 0 ? 0 : 1, orientation);
        PbrirIrResult result;
        // The result has room for two channel pointers, so a response with six channels yields its
        // first two. With a single channel, channelCount is 1 and channels[1] stays null.
        result.channelCount = std::min<std::uint64_t>(response.getNumChannels(), 2);
        result.sampleCount = response.getNumSamples().count;
        // The pointers lead straight to the response's samples without a copy, so the reader must
        // outlive their use.
        for (std::uint64_t c = 0; c < result.channelCount; ++c)
            result.channels[c] = response.getReadSpan(c, {}).data();
        return result;
    });
}

PbrirValueResult pbrir_get_itd(const voskserial::IPbrirDat& reader, const PbrirQuery& query, std::int32_t orientation,
                               std::int32_t sampleRate)
{
    return answerQuery<PbrirValueResult>([&] {
        // A failed lookup answers with value 0, so callers must test the status rather than the
        // value.
        return PbrirValueResult{datSuccess, findEntry(reader, query, sampleRate).getItdSamples(orientation)};
    });
}

PbrirValueResult pbrir_get_late_delay(const voskserial::IPbrirDat& reader, const PbrirQuery& query, std::int32_t orientation,
                                      std::int32_t sampleRate)
{
    // The entry search has to run inside the lambda: called outside it, its exceptions would
    // bypass the translation into statuses.
    return answerQuery<PbrirValueResult>([&] {
        return PbrirValueResult{datSuccess, findEntry(reader, query, sampleRate).getLateDelaySamples(orientation)};
    });
}

} // namespace voskar::halvix::engine
