/*
 * Serves impulse responses by name or key from a file marked "MTIR". The constructor reads,
 * validates and unpacks the file once, and the getters then work on the unpacked tree and the
 * lists collected from it. Responses leave as newly allocated copies, while names and lists are
 * references into this object.
 */
#include "datafiles/MtDat.h"

#include "datafiles/internal/DatBuffer.h"
#include "datafiles/internal/Responses.h"
#include "datafiles/schema/Mt_generated.h"

namespace voskar::voskserial {
namespace {

using NotFound = FlatBufferDatFileMtNameNotFoundException;

} // namespace

// Members initialise in declaration order: bytes_ feeds the unpacking, and root_ then feeds
// version_, keys_ and names_.
MtDat::MtDat(const std::filesystem::path& path, const IFactory& factory)
    : bytes_(internal::readWholeFile(path, factory)), root_(internal::unpack<schema::MtFile>(bytes_, "MTIR")),
      version_(internal::toVersion(root_->version.get())), keys_(internal::collectKeys(root_->entries)),
      names_(internal::collectNames(root_->entries))
{
}

// MtFileT is complete here, which deleting root_ requires.
MtDat::~MtDat() = default;

Version MtDat::getVersion() const
{
    return version_;
}

const std::vector<std::int32_t>& MtDat::getKeys() const
{
    return keys_;
}

const std::string& MtDat::getName(std::int32_t key) const
{
    return internal::entryByKey<NotFound>(root_->entries, key).name;
}

const std::vector<std::string>& MtDat::getNames() const
{
    return names_;
}

std::unique_ptr<vktl::AudioBuffer<float>> MtDat::getImpulseResponse(const std::string& name, std::int32_t sampleRate) const
{
    return internal::copyResponseAtRate(internal::entryByName<NotFound>(root_->entries, name).rates, sampleRate);
}

std::unique_ptr<vktl::AudioBuffer<float>> MtDat::getImpulseResponse(std::int32_t key, std::int32_t sampleRate) const
{
    return internal::copyResponseAtRate(internal::entryByKey<NotFound>(root_->entries, key).rates, sampleRate);
}

} // namespace voskar::voskserial
