#include "datafiles/HpcDat.h"

#include "datafiles/internal/DatBuffer.h"
#include "datafiles/internal/Responses.h"
#include "datafiles/schema/Hpc_generated.h"

namespace voskar::voskserial {

HpcDat::HpcDat(const std::filesystem::path& path, const IFactory& factory)
    : bytes_(internal::readWholeFile(path, factory)), root_(internal::unpack<schema::HpcFile>(bytes_, "HPIR")),
      version_(internal::toVersion(root_->version.get())), keys_(internal::collectKeys(root_->entries)),
      names_(internal::collectNames(root_->entries))
{
}

HpcDat::~HpcDat() = default;

Version HpcDat::getVersion() const
{
    return version_;
}

const std::vector<std::int32_t>& HpcDat::getKeys() const
{
    return keys_;
}

const std::string& HpcDat::getName(std::int32_t key) const
{
    const auto* entry = internal::findByKey(root_->entries, key);
    if (entry == nullptr)
        throw FlatBufferDatFileHpcNameNotFoundException();
    return entry->name;
}

const std::vector<std::string>& HpcDat::getNames() const
{
    return names_;
}

std::unique_ptr<vktl::AudioBuffer<float>> HpcDat::getImpulseResponse(const std::string& name, std::int32_t variantType,
                                                                     std::int32_t sampleRate) const
{
    const auto* entry = internal::findByName(root_->entries, name);
    if (entry == nullptr)
        throw FlatBufferDatFileHpcNameNotFoundException();
    return responseOf(*entry, variantType, sampleRate);
}

std::unique_ptr<vktl::AudioBuffer<float>> HpcDat::getImpulseResponse(std::int32_t key, std::int32_t variantType,
                                                                     std::int32_t sampleRate) const
{
    const auto* entry = internal::findByKey(root_->entries, key);
    if (entry == nullptr)
        throw FlatBufferDatFileHpcNameNotFoundException();
    return responseOf(*entry, variantType, sampleRate);
}

std::unique_ptr<vktl::AudioBuffer<float>> HpcDat::responseOf(const schema::HpcEntryT& entry, std::int32_t variantType,
                                                             std::int32_t sampleRate) const
{
    const bool wantedFlag = variantType == 0;
    for (const auto& variant : entry.variants)
        if (variant->flag == wantedFlag)
            return internal::copyResponseAtRate(variant->rates, sampleRate);
    return std::make_unique<vktl::AudioBuffer<float>>(0, vktl::SampleCount(0, 0));
}

} // namespace voskar::voskserial
