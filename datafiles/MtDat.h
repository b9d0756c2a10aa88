/*
 * Declares the reader that keeps an unpacked "MTIR" file in memory and answers lookups by name or
 * key. The references it returns die with the reader, while the responses belong to the caller.
 */
#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IMtDat.h"
#include "datafiles/VersionedDat.h"

#include <filesystem>

namespace voskar::voskserial {

namespace schema {
struct MtFileT;
} // namespace schema

class MtDat final : public IVersionedDat, public IMtDat {
public:
    MtDat(const std::filesystem::path& path, const IFactory& factory);
    ~MtDat() override;

    Version getVersion() const override;
    const std::vector<std::int32_t>& getKeys() const override;
    const std::string& getName(std::int32_t key) const override;
    const std::vector<std::string>& getNames() const override;
    std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(const std::string& name, std::int32_t sampleRate) const override;
    std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(std::int32_t key, std::int32_t sampleRate) const override;

private:
    std::vector<std::uint8_t> bytes_;
    // Must stay declared after bytes_ and before version_, keys_ and names_, which the constructor
    // derives from it.
    std::unique_ptr<schema::MtFileT> root_;
    Version version_;
    std::vector<std::int32_t> keys_;
    std::vector<std::string> names_;
};

} // namespace voskar::voskserial
