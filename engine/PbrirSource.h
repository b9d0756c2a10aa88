#pragma once

#include "engine/DataFileLayer.h"

#include <cstdint>
#include <string>

namespace voskar::halvix::engine {

// The impulse-response file of the engine's sample rate, queried by loudspeaker position or
// for the LFE entry, at a listener orientation. Every query on a file that could not be opened
// answers 1; a query for the LFE entry of a file without one answers 3.
class PbrirSource final {
public:
    // path: narrow string in the active code page. Never fails for a missing or unusable file:
    // the status says so.
    PbrirSource(const std::string& path, std::int32_t sampleRate);

    DatStatus getStatus() const { return handle_.status; }
    std::int32_t getDirectStep() const { return handle_.step0; }
    std::int32_t getLateStep() const { return handle_.step1; }

    // part 0 (direct) or 1 (late) of the loudspeaker at {azimuth, elevation}.
    PbrirIrResult getIrByPosition(std::int32_t azimuth, std::int32_t elevation, std::int32_t part,
                                  std::int32_t orientation) const;
    PbrirIrResult getIrByLfe(std::int32_t part, std::int32_t orientation) const;
    PbrirValueResult getItdByPosition(std::int32_t azimuth, std::int32_t elevation, std::int32_t orientation) const;
    PbrirValueResult getItdByLfe(std::int32_t orientation) const;
    PbrirValueResult getLateDelayByPosition(std::int32_t azimuth, std::int32_t elevation, std::int32_t orientation) const;
    PbrirValueResult getLateDelayByLfe(std::int32_t orientation) const;

private:
    DatStatus lfeQueryStatus() const;

    PbrirHandle handle_;
    std::int32_t sampleRate_;
};

} // namespace voskar::halvix::engine
