/*
 * Loads the whole file in the constructor and then answers from memory, with no further file
 * access. Both response queries first find the model, by name or by key, and then share
 * responseOf, which picks the variant and copies the samples for the rate. An unknown model is
 * thus reported before the variant or rate is looked at.
 */
#include "datafiles/HpcDat.h"

#include "datafiles/internal/DatBuffer.h"
#include "datafiles/internal/Responses.h"
#include "datafiles/schema/Hpc_generated.h"

namespace voskar::voskserial {
namespace {

using NotFound = FlatBufferDatFileHpcNameNotFoundException;

// Variant type 0 asks for the variant with the flag set, every other type for the one with it clear.
std::unique_ptr<vktl::AudioBuffer<float>> responseOf(const schema::HpcEntryT& entry, std::int32_t variantType,
                                                     std::int32_t sampleRate)
{
    const bool wantedFlag = variantType == 0;
    // The first variant with the wanted flag decides. If it lacks the rate the call throws, even
    // when a later variant with the same flag has it.
    for (const auto& variant : entry.variants)
        if (variant->flag == wantedFlag)
            return internal::copyResponseAtRate(variant->rates, sampleRate);
    // A missing variant is not an error: the caller gets an empty buffer, never a null pointer.
    return std::make_unique<vktl::AudioBuffer<float>>(0, vktl::SampleCount(0, 0));
}

} // namespace

// Each step feeds the next: the bytes are unpacked into the tree, and the version, keys and names
// are taken from that tree. A throw in any step leaves no half-built reader.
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
    // The template argument is the exception raised when no entry matches. The returned reference
    // points into the tree, so it must not outlive the reader.
    return internal::entryByKey<NotFound>(root_->entries, key).name;
}

const std::vector<std::string>& HpcDat::getNames() const
{
    return names_;
}

std::unique_ptr<vktl::AudioBuffer<float>> HpcDat::getImpulseResponse(const std::string& name, std::int32_t variantType,
                                                                     std::int32_t sampleRate) const
{
    return responseOf(internal::entryByName<NotFound>(root_->entries, name), variantType, sampleRate);
}

std::unique_ptr<vktl::AudioBuffer<float>> HpcDat::getImpulseResponse(std::int32_t key, std::int32_t variantType,
                                                                     std::int32_t sampleRate) const
{
    return responseOf(internal::entryByKey<NotFound>(root_->entries, key), variantType, sampleRate);
}

} // namespace voskar::voskserial
