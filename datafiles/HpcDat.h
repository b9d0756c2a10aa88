/*
 * Declares a reader that keeps the file's bytes, the tree unpacked from them and the lists derived
 * from that tree. Its state is filled once by the constructor, and the queries are const. The
 * generated schema type is only forward-declared, which spares users of this header the generated
 * code.
 */
#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IHpcDat.h"
#include "datafiles/VersionedDat.h"

#include <filesystem>

namespace voskar::voskserial {

namespace schema {
struct HpcFileT;
} // namespace schema

// Reads a headphone-compensation file ("HPIR") whole at construction.
class HpcDat final : public IVersionedDat, public IHpcDat {
public:
    // The factory is needed during this call only; no reference to it is kept.
    HpcDat(const std::filesystem::path& path, const IFactory& factory);
    // Defined in the source file, where HpcFileT is complete, as the unique_ptr needs the full
    // type to delete it.
    ~HpcDat() override;

    Version getVersion() const override;
    const std::vector<std::int32_t>& getKeys() const override;
    const std::string& getName(std::int32_t key) const override;
    const std::vector<std::string>& getNames() const override;
    std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(const std::string& name, std::int32_t variantType,
                                                                 std::int32_t sampleRate) const override;
    std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(std::int32_t key, std::int32_t variantType,
                                                                 std::int32_t sampleRate) const override;

private:
    // Members initialize in declaration order, so this must stay ahead of root_, and root_ ahead
    // of the members read from it.
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<schema::HpcFileT> root_;
    Version version_;
    // Runs parallel to names_: the same index in both lists means the same model.
    std::vector<std::int32_t> keys_;
    std::vector<std::string> names_;
};

} // namespace voskar::voskserial
