/*
 * Loads one .dat file completely in the constructor and then answers the getters from memory,
 * partly from the unpacked object tree and partly from members converted from it.
 */
#include "datafiles/AvailableMrirBundleDat.h"

#include "datafiles/internal/DatBuffer.h"
#include "datafiles/schema/AvailableMrirBundle_generated.h"

namespace voskar::voskserial {

// The initialisers form a chain: root_ is unpacked from bytes_, and version_ is converted from
// root_.
AvailableMrirBundleDat::AvailableMrirBundleDat(const std::filesystem::path& path, const IFactory& factory)
    : bytes_(internal::readWholeFile(path, factory)), root_(internal::unpack<schema::AvailableMrirBundleFile>(bytes_, "MRDR")),
      version_(internal::toVersion(root_->version.get()))
{
    // Copied once here because getBundles returns a reference to a vector of the interface's own
    // element type.
    bundles_.reserve(root_->bundles.size());
    for (const auto& bundle : root_->bundles)
        bundles_.push_back({bundle->name, bundle->value});
}

// Defaulted here, where the generated header makes the type held by root_ complete.
AvailableMrirBundleDat::~AvailableMrirBundleDat() = default;

Version AvailableMrirBundleDat::getVersion() const
{
    return version_;
}

std::int32_t AvailableMrirBundleDat::getValue() const
{
    return root_->value;
}

const std::vector<std::int32_t>& AvailableMrirBundleDat::getKeys() const
{
    return root_->keys;
}

const std::vector<std::string>& AvailableMrirBundleDat::getNames() const
{
    return root_->names;
}

const std::vector<AvailableMrirBundle>& AvailableMrirBundleDat::getBundles() const
{
    return bundles_;
}

} // namespace voskar::voskserial
