/*
 * Loads a response bundle at construction and serves its three parts, value and pair from memory.
 * The queries go through body_, which is never null because an empty body stands in when the file
 * has none, so they need no check for it.
 */
#include "datafiles/MrirDat.h"

#include "datafiles/internal/DatBuffer.h"
#include "datafiles/internal/Responses.h"
#include "datafiles/schema/Mrir_generated.h"

namespace voskar::voskserial {

MrirDat::MrirDat(const std::filesystem::path& path, const IFactory& factory)
    : bytes_(internal::readWholeFile(path, factory)), root_(internal::unpack<schema::MrirFile>(bytes_, "MRIR")),
      version_(internal::toVersion(root_->version.get())),
      emptyBody_(root_->body ? nullptr : std::make_unique<schema::MrirBodyT>()),
      body_(root_->body ? root_->body.get() : emptyBody_.get())
{
}

MrirDat::~MrirDat() = default;

Version MrirDat::getVersion() const
{
    return version_;
}

std::int32_t MrirDat::getValue() const
{
    return body_->value;
}

std::unique_ptr<vktl::AudioBuffer<float>> MrirDat::getImpulseResponseA(std::int32_t sampleRate) const
{
    // Each part is searched in its own list, so a rate present in one part may be missing from
    // another.
    return internal::copyResponseAtRate(body_->responsesA, sampleRate);
}

std::unique_ptr<vktl::AudioBuffer<float>> MrirDat::getImpulseResponseB(std::int32_t sampleRate) const
{
    return internal::copyResponseAtRate(body_->responsesB, sampleRate);
}

std::unique_ptr<vktl::AudioBuffer<float>> MrirDat::getImpulseResponseC(std::int32_t sampleRate) const
{
    return internal::copyResponseAtRate(body_->responsesC, sampleRate);
}

MrirPair MrirDat::getPair() const
{
    // The pair can be absent even when there is a body. It then reads as 0 and 0, the same as a
    // stored pair of zeros.
    if (!body_->pair)
        return {};
    return {body_->pair->first(), body_->pair->second()};
}

} // namespace voskar::voskserial
