/*
 * Declares the reader that owns an unpacked "VEND" file and looks responses up by key alone. Each
 * call returns a separate buffer that stays usable after the reader is gone.
 */
#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IVndDat.h"
#include "datafiles/VersionedDat.h"

#include <filesystem>

namespace voskar::voskserial {

namespace schema {
struct VndFileT;
} // namespace schema

class VndDat final : public IVersionedDat, public IVndDat {
public:
    VndDat(const std::filesystem::path& path, const IFactory& factory);
    ~VndDat() override;

    Version getVersion() const override;
    std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(std::int32_t key, std::int32_t sampleRate) const override;

private:
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<schema::VndFileT> root_;
    Version version_;
};

} // namespace voskar::voskserial
