/*
 * Serves impulse responses by integer key from a file marked "VEND", which is read, validated and
 * unpacked at construction. A call first selects the entry and then copies its response at exactly
 * the requested rate.
 */
#include "datafiles/VndDat.h"

#include "datafiles/internal/DatBuffer.h"
#include "datafiles/internal/Responses.h"
#include "datafiles/schema/Vnd_generated.h"

namespace voskar::voskserial {
namespace {

using NotFound = FlatBufferDatFileVndNameNotFoundException;

} // namespace

VndDat::VndDat(const std::filesystem::path& path, const IFactory& factory)
    : bytes_(internal::readWholeFile(path, factory)), root_(internal::unpack<schema::VndFile>(bytes_, "VEND")),
      version_(internal::toVersion(root_->version.get()))
{
}

VndDat::~VndDat() = default;

Version VndDat::getVersion() const
{
    return version_;
}

std::unique_ptr<vktl::AudioBuffer<float>> VndDat::getImpulseResponse(std::int32_t key, std::int32_t sampleRate) const
{
    const auto& entry = internal::entryByKey<NotFound>(root_->entries, key);
    // Throws FlatbufferDatSampleRateNotFoundException if the entry lacks this rate; no other rate
    // is substituted.
    return internal::copyResponseAtRate(entry.rates, sampleRate);
}

} // namespace voskar::voskserial
