/*
 * Serves impulse responses by name or key from a file marked "REIR", along with the sources stored
 * for an entry. The file is read, validated and unpacked once at construction, and later calls
 * look entries up in that tree. Each response is a new buffer with the entry's gain already
 * applied.
 */
#include "datafiles/RirDat.h"

#include "datafiles/internal/DatBuffer.h"
#include "datafiles/internal/Responses.h"
#include "datafiles/schema/Rir_generated.h"

namespace voskar::voskserial {
namespace {

using NotFound = FlatBufferDatFileRirNameNotFoundException;

// Both getImpulseResponse overloads end here, so name and key give the same scaling: with a gain
// of 0.5, a stored 0.8 comes out as 0.4.
std::unique_ptr<vktl::AudioBuffer<float>> scaledResponse(const schema::RirEntryT& entry, std::int32_t sampleRate)
{
    return internal::copyResponseAtRate(entry.rates, sampleRate, entry.gain);
}

} // namespace

// The initialisers rely on the declaration order, since root_ must exist before the version and
// lists are taken from it.
RirDat::RirDat(const std::filesystem::path& path, const IFactory& factory)
    : bytes_(internal::readWholeFile(path, factory)), root_(internal::unpack<schema::RirFile>(bytes_, "REIR")),
      version_(internal::toVersion(root_->version.get())), keys_(internal::collectKeys(root_->entries)),
      names_(internal::collectNames(root_->entries))
{
}

RirDat::~RirDat() = default;

Version RirDat::getVersion() const
{
    return version_;
}

const std::vector<std::int32_t>& RirDat::getKeys() const
{
    return keys_;
}

const std::string& RirDat::getName(std::int32_t key) const
{
    return internal::entryByKey<NotFound>(root_->entries, key).name;
}

const std::vector<std::string>& RirDat::getNames() const
{
    return names_;
}

std::unique_ptr<vktl::AudioBuffer<float>> RirDat::getImpulseResponse(const std::string& name, std::int32_t sampleRate) const
{
    return scaledResponse(entryNamed(name), sampleRate);
}

std::unique_ptr<vktl::AudioBuffer<float>> RirDat::getImpulseResponse(std::int32_t key, std::int32_t sampleRate) const
{
    return scaledResponse(internal::entryByKey<NotFound>(root_->entries, key), sampleRate);
}

RirSources RirDat::getSources(const std::string& name) const
{
    const auto& entry = entryNamed(name);
    RirSources sources;
    // Sources are optional, and an entry without them yields a default RirSources instead of an
    // error.
    if (!entry.sources)
        return sources;
    sources.flag = entry.sources->flag;
    sources.items.reserve(entry.sources->items.size());
    for (const auto& item : entry.sources->items)
        sources.items.push_back({item.first(), item.second(), item.third(), static_cast<float>(item.weight())});
    return sources;
}

std::size_t RirDat::getSourceCount(const std::string& name) const
{
    const auto& entry = entryNamed(name);
    // Gives the same number as getSources(name).items.size() without copying the items.
    return entry.sources ? entry.sources->items.size() : 0;
}

const schema::RirEntryT& RirDat::entryNamed(const std::string& name) const
{
    return internal::entryByName<NotFound>(root_->entries, name);
}

} // namespace voskar::voskserial
