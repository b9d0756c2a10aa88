/*
 * Declares a reader that owns its file's bytes, the tree unpacked from them and the values derived
 * from it, with the generated schema type only forward declared.
 */
#pragma once

#include "datafiles/IAvailableMrirBundleDat.h"
#include "datafiles/IFactory.h"
#include "datafiles/VersionedDat.h"

#include <filesystem>

namespace voskar::voskserial {

namespace schema {
struct AvailableMrirBundleFileT;
} // namespace schema

class AvailableMrirBundleDat final : public IVersionedDat, public IAvailableMrirBundleDat {
public:
    AvailableMrirBundleDat(const std::filesystem::path& path, const IFactory& factory);
    ~AvailableMrirBundleDat() override;

    Version getVersion() const override;
    std::int32_t getValue() const override;
    // The reference points into root_, so it must not outlive this object.
    const std::vector<std::int32_t>& getKeys() const override;
    const std::vector<std::string>& getNames() const override;
    const std::vector<AvailableMrirBundle>& getBundles() const override;

private:
    // Declaration order is initialisation order: bytes_ must precede root_, and root_ must precede
    // version_.
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<schema::AvailableMrirBundleFileT> root_;
    Version version_;
    std::vector<AvailableMrirBundle> bundles_;
};

} // namespace voskar::voskserial
