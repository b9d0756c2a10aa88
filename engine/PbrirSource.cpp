/*
 * Opens one impulse-response file in the constructor and answers queries for responses, interaural
 * delays and late delays from it. Each query first checks that the file opened, then passes on
 * either a position or the file's LFE id, together with the sample rate given at construction. The
 * reader is dereferenced only after that check.
 */
#include "engine/PbrirSource.h"

namespace voskar::halvix::engine {

namespace {

PbrirQuery byPosition(std::int32_t azimuth, std::int32_t elevation)
{
    return {azimuth, elevation, 1, false};
}

// The id travels in the field that otherwise holds the azimuth; the last flag tells the two kinds
// of query apart.
PbrirQuery byId(std::int32_t id)
{
    return {id, 0, 1, true};
}

} // namespace

PbrirSource::PbrirSource(const std::string& path, std::int32_t sampleRate)
    : handle_(pbrir_open(path, sampleRate)), sampleRate_(sampleRate)
{
}

// The open status is tested first, so a missing LFE entry is reported only for a file that opened.
// Whatever made opening fail, queries answer datFileNotFound; getStatus keeps the actual cause.
DatStatus PbrirSource::lfeQueryStatus() const
{
    if (handle_.status != datSuccess)
        return datFileNotFound;
    return handle_.hasLfe ? datSuccess : datEntryNotFound;
}

PbrirIrResult PbrirSource::getIrByPosition(std::int32_t azimuth, std::int32_t elevation, std::int32_t part,
                                           std::int32_t orientation) const
{
    if (handle_.status != datSuccess)
        return {datFileNotFound};
    return pbrir_get_ir(*handle_.reader, byPosition(azimuth, elevation), part, orientation, sampleRate_);
}

PbrirIrResult PbrirSource::getIrByLfe(std::int32_t part, std::int32_t orientation) const
{
    // Must precede the call below, which uses both the reader and lfeId.
    if (const auto status = lfeQueryStatus(); status != datSuccess)
        return {status};
    return pbrir_get_ir(*handle_.reader, byId(handle_.lfeId), part, orientation, sampleRate_);
}

PbrirValueResult PbrirSource::getItdByPosition(std::int32_t azimuth, std::int32_t elevation, std::int32_t orientation) const
{
    if (handle_.status != datSuccess)
        return {datFileNotFound};
    return pbrir_get_itd(*handle_.reader, byPosition(azimuth, elevation), orientation, sampleRate_);
}

PbrirValueResult PbrirSource::getItdByLfe(std::int32_t orientation) const
{
    if (const auto status = lfeQueryStatus(); status != datSuccess)
        return {status};
    return pbrir_get_itd(*handle_.reader, byId(handle_.lfeId), orientation, sampleRate_);
}

PbrirValueResult PbrirSource::getLateDelayByPosition(std::int32_t azimuth, std::int32_t elevation, std::int32_t orientation) const
{
    if (handle_.status != datSuccess)
        return {datFileNotFound};
    return pbrir_get_late_delay(*handle_.reader, byPosition(azimuth, elevation), orientation, sampleRate_);
}

PbrirValueResult PbrirSource::getLateDelayByLfe(std::int32_t orientation) const
{
    if (const auto status = lfeQueryStatus(); status != datSuccess)
        return {status};
    return pbrir_get_late_delay(*handle_.reader, byId(handle_.lfeId), orientation, sampleRate_);
}

} // namespace voskar::halvix::engine
