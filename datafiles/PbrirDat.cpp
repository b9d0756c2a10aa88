/*
 * Turns a file marked "BRIR" into one vector of Pbrir entries for each distinct sample rate. The
 * constructor checks the content, records the positions and the rates, and then builds all the
 * vectors, so later lookups only search. The entries hold views instead of copies: a view uses a
 * pointer table kept in channelTables_, and that table points at samples inside root_.
 */
#include "datafiles/PbrirDat.h"

#include "datafiles/internal/DatBuffer.h"
#include "datafiles/internal/Responses.h"
#include "datafiles/schema/Pbrir_generated.h"

#include <algorithm>

namespace voskar::voskserial {
namespace {

// The engine reads a left and a right channel from every response.
constexpr std::size_t minimumChannels = 2;

// Returns the first match, still owned by the list, or null when the orientation is absent.
const schema::OrientationValuesT* findOrientation(const std::vector<std::unique_ptr<schema::OrientationValuesT>>& list,
                                                  std::int32_t orientation)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& values) { return values->orientation == orientation; });
    return found == list.end() ? nullptr : found->get();
}

} // namespace

PbrirDat::PbrirDat(const std::filesystem::path& path, const IFactory& factory)
    : bytes_(internal::readWholeFile(path, factory)), root_(internal::unpack<schema::PbrirFile>(bytes_, "BRIR")),
      version_(internal::toVersion(root_->version.get())), orientationSteps_(root_->orientationStep0, root_->orientationStep1)
{
    const auto& entries = root_->entries;
    // Each test guards the front() call in the next one, and together they guard the rate loop
    // below.
    if (entries.empty() || entries.front()->lateDelay.empty() || entries.front()->lateDelay.front()->values.empty())
        throw FlatbufferDatFileReadableException();

    for (const auto& entry : entries) {
        // Checked for all entries before any rate is indexed, because makePbrir dereferences the
        // position.
        if (!entry->position)
            throw FlatbufferDatFileReadableException();
        if (entry->lfe) {
            // The first lfe entry gives the id; later ones leave it unchanged but stay out of
            // positions_ too.
            if (!lfeId_)
                lfeId_ = entry->id;
        } else {
            positions_.push_back({entry->position->azimuth, entry->position->elevation, 1});
        }
    }

    // File order and repeats are kept. With 48000, 44100, 48000 the list has three items, but the
    // check below indexes 48000 only once.
    for (const auto& rate : entries.front()->lateDelay.front()->values)
        sampleRates_.push_back(rate->sampleRate);
    for (const auto rate : sampleRates_)
        if (!entriesByRate_.contains(rate))
            indexRate(rate);
}

PbrirDat::~PbrirDat() = default;

// Covers lfe entries as well, so a lookup by id can find them although positions_ omits them.
void PbrirDat::indexRate(std::int32_t sampleRate)
{
    std::vector<Pbrir> pbrirs;
    pbrirs.reserve(root_->entries.size());
    for (const auto& entry : root_->entries)
        pbrirs.push_back(makePbrir(*entry, sampleRate));
    entriesByRate_.emplace(sampleRate, std::move(pbrirs));
}

Pbrir PbrirDat::makePbrir(const schema::PbrirEntryT& entry, std::int32_t sampleRate)
{
    Pbrir pbrir(entry.id, {entry.position->azimuth, entry.position->elevation, 1});

    const auto addPart = [&](std::int32_t part, const std::vector<std::unique_ptr<schema::OrientationResponsesT>>& list) {
        for (const auto& responses : list) {
            // The served rates come from the first entry alone, so any other list may lack one of
            // them.
            const auto* response = internal::findRate(responses->rates, sampleRate);
            if (response == nullptr)
                throw FlatbufferDatSampleRateNotFoundException();
            pbrir.addImpulseResponse(part, responses->orientation, viewOf(*response));
        }
    };
    addPart(0, entry.direct);
    addPart(1, entry.late);

    // The itd list drives the pairing. With itd at 0 and 30 and late delays at 0, 30 and 60,
    // values are stored for 0 and 30, and the late delay at 60 is ignored.
    for (const auto& itd : entry.itd) {
        const auto* itdValue = internal::findRate(itd->values, sampleRate);
        const auto* partner = findOrientation(entry.lateDelay, itd->orientation);
        const auto* lateDelayValue = partner == nullptr ? nullptr : internal::findRate(partner->values, sampleRate);
        if (itdValue == nullptr || lateDelayValue == nullptr)
            throw FlatbufferDatFileReadableException();
        pbrir.addValues(itd->orientation, itdValue->value, lateDelayValue->value);
    }
    return pbrir;
}

vktl::AudioBuffer<float> PbrirDat::viewOf(const schema::RateChannelsT& response)
{
    const auto& channels = response.channels;
    if (channels.size() < minimumChannels)
        throw FlatbufferDatFileReadableException();
    // The view carries a single length for all channels, so a shorter channel would be read past
    // its end.
    const auto length = channels.front()->samples.size();
    if (std::any_of(channels.begin(), channels.end(), [&](const auto& channel) { return channel->samples.size() != length; }))
        throw FlatbufferDatFileReadableException();

    auto table = std::make_unique<float*[]>(channels.size());
    for (std::size_t c = 0; c < channels.size(); ++c)
        table[c] = channels[c]->samples.data();
    vktl::AudioBuffer<float> view(table.get(), channels.size(), vktl::SampleCount(length, 0));
    // Moving the unique_ptr passes on ownership without moving the array, so the address given to
    // the view stays valid, also when channelTables_ grows.
    channelTables_.push_back(std::move(table));
    return view;
}

Version PbrirDat::getVersion() const
{
    return version_;
}

std::optional<std::int32_t> PbrirDat::getLfeId() const
{
    return lfeId_;
}

const std::vector<PbrirPosition>& PbrirDat::getPositions() const
{
    return positions_;
}

const std::vector<std::int32_t>& PbrirDat::getSampleRates() const
{
    return sampleRates_;
}

std::pair<std::int32_t, std::int32_t> PbrirDat::getOrientationSteps() const
{
    return orientationSteps_;
}

const std::vector<Pbrir>& PbrirDat::entriesAt(std::int32_t sampleRate) const
{
    const auto found = entriesByRate_.find(sampleRate);
    if (found == entriesByRate_.end())
        throw FlatbufferDatSampleRateNotFoundException();
    return found->second;
}

const Pbrir& PbrirDat::getPbrir(const PbrirPosition& position, std::int32_t sampleRate) const
{
    // Equality includes the distance, which is 1 in all stored entries, so a query with distance 2
    // finds nothing. An entry with the lfe id is skipped even if its position matches.
    for (const auto& pbrir : entriesAt(sampleRate))
        if (pbrir.getPosition() == position && (!lfeId_ || pbrir.getId() != *lfeId_))
            return pbrir;
    throw FlatBufferDatFilePbrirPositionNotFoundException();
}

// If ids repeat, the first entry in file order wins.
const Pbrir& PbrirDat::getPbrir(std::int32_t id, std::int32_t sampleRate) const
{
    for (const auto& pbrir : entriesAt(sampleRate))
        if (pbrir.getId() == id)
            return pbrir;
    throw FlatBufferDatFilePbrirIdNotFoundException();
}

} // namespace voskar::voskserial
