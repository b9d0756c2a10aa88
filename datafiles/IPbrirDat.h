#pragma once

#include "datafiles/Pbrir.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace voskar::voskserial {

// Binaural room impulse responses by loudspeaker position or entry id, sample rate and listener
// orientation. Every query is read-only and allocates nothing (a miss throws); a finished reader
// may be queried from one thread at a time.
class IPbrirDat {
public:
    virtual ~IPbrirDat() = default;
    // The id of the first entry flagged as LFE, if any.
    virtual std::optional<std::int32_t> getLfeId() const = 0;
    // The positions of the entries without the LFE flag, in file order.
    virtual const std::vector<PbrirPosition>& getPositions() const = 0;
    // The rates the file serves: those of the first entry's first late-delay list.
    virtual const std::vector<std::int32_t>& getSampleRates() const = 0;
    // The orientation grid steps in degrees of the direct (first) and late (second) parts.
    virtual std::pair<std::int32_t, std::int32_t> getOrientationSteps() const = 0;
    // The first entry at exactly that position whose id is not the LFE id.
    // Raises FlatbufferDatSampleRateNotFoundException or FlatBufferDatFilePbrirPositionNotFoundException.
    virtual const Pbrir& getPbrir(const PbrirPosition& position, std::int32_t sampleRate) const = 0;
    // The first entry with that id, the LFE entry included.
    // Raises FlatbufferDatSampleRateNotFoundException or FlatBufferDatFilePbrirIdNotFoundException.
    virtual const Pbrir& getPbrir(std::int32_t id, std::int32_t sampleRate) const = 0;
};

} // namespace voskar::voskserial
