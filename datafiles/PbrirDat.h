#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IPbrirDat.h"
#include "datafiles/VersionedDat.h"

#include <filesystem>
#include <map>
#include <memory>

namespace voskar::voskserial {

namespace schema {
struct PbrirFileT;
struct PbrirEntryT;
struct RateChannelsT;
} // namespace schema

// Reads a loudspeaker impulse-response file ("BRIR") whole at construction and indexes every
// served sample rate. Besides an unreadable file, the constructor rejects files whose content the
// lookups would index past (no entries, no late delays in the first entry, an interaural time
// difference without its late-delay partner or rate, a response with fewer than two channels or
// channels of unequal length) with FlatbufferDatFileReadableException, and a direct or late
// orientation without a served rate with FlatbufferDatSampleRateNotFoundException.
class PbrirDat final : public IVersionedDat, public IPbrirDat {
public:
    PbrirDat(const std::filesystem::path& path, const IFactory& factory);
    ~PbrirDat() override;

    Version getVersion() const override;
    std::optional<std::int32_t> getLfeId() const override;
    const std::vector<PbrirPosition>& getPositions() const override;
    const std::vector<std::int32_t>& getSampleRates() const override;
    std::pair<std::int32_t, std::int32_t> getOrientationSteps() const override;
    const Pbrir& getPbrir(const PbrirPosition& position, std::int32_t sampleRate) const override;
    const Pbrir& getPbrir(std::int32_t id, std::int32_t sampleRate) const override;

private:
    void indexRate(std::int32_t sampleRate);
    Pbrir makePbrir(const schema::PbrirEntryT& entry, std::int32_t sampleRate);
    vktl::AudioBuffer<float> viewOf(const schema::RateChannelsT& response);
    const std::vector<Pbrir>& entriesAt(std::int32_t sampleRate) const;

    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<schema::PbrirFileT> root_;
    Version version_;
    std::optional<std::int32_t> lfeId_;
    std::vector<PbrirPosition> positions_;
    std::vector<std::int32_t> sampleRates_;
    std::map<std::int32_t, std::vector<Pbrir>> entriesByRate_;
    std::pair<std::int32_t, std::int32_t> orientationSteps_;
    // The channel-pointer tables of the response views; each is allocated once and never moves.
    std::vector<std::unique_ptr<float*[]>> channelTables_;
};

} // namespace voskar::voskserial
