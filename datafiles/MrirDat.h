/*
 * Declares a reader that owns the file's bytes and unpacked tree and reaches the content through a
 * single body pointer. The generated schema types stay forward-declared, so the destructor is
 * defined in the source file, where they are complete.
 */
#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IMrirDat.h"
#include "datafiles/VersionedDat.h"

#include <filesystem>

namespace voskar::voskserial {

namespace schema {
struct MrirFileT;
struct MrirBodyT;
} // namespace schema

class MrirDat final : public IVersionedDat, public IMrirDat {
public:
    MrirDat(const std::filesystem::path& path, const IFactory& factory);
    ~MrirDat() override;

    Version getVersion() const override;
    std::int32_t getValue() const override;
    std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponseA(std::int32_t sampleRate) const override;
    std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponseB(std::int32_t sampleRate) const override;
    std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponseC(std::int32_t sampleRate) const override;
    MrirPair getPair() const override;

private:
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<schema::MrirFileT> root_;
    Version version_;
    // The file's body, or an empty one when the file has none.
    std::unique_ptr<schema::MrirBodyT> emptyBody_;
    // Not owned. The reader can be neither copied nor moved, so this always points into its own
    // object's data.
    const schema::MrirBodyT* body_;
};

} // namespace voskar::voskserial
