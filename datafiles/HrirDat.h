#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IHrirDat.h"
#include "datafiles/VersionedDat.h"

#include <filesystem>

namespace voskar::voskserial {

namespace schema {
struct HrirFileT;
} // namespace schema

// Reads a head-related response file ("HRIR") whole at construction; the sets it hands out are
// made by the factory it owns. A set whose grid step is not a positive divisor of 360 makes the
// file not readable.
class HrirDat final : public IVersionedDat, public IHrirDat {
public:
    HrirDat(const std::filesystem::path& path, std::int32_t sampleRate, std::unique_ptr<IFactory> factory);
    ~HrirDat() override;

    Version getVersion() const override;
    std::unique_ptr<IHrirSet> getHrirSet(const std::string& name) const override;

private:
    std::unique_ptr<IFactory> factory_;
    std::int32_t sampleRate_;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<schema::HrirFileT> root_;
    Version version_;
};

} // namespace voskar::voskserial
