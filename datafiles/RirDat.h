/*
 * Declares the reader that owns an unpacked "REIR" file and hands out scaled responses and source
 * lists. Returned names, keys and name lists are references into the reader, so they must not
 * outlive it; responses and sources are the caller's own.
 */
#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IRirDat.h"
#include "datafiles/VersionedDat.h"

#include <filesystem>

namespace voskar::voskserial {

namespace schema {
struct RirFileT;
struct RirEntryT;
} // namespace schema

class RirDat final : public IVersionedDat, public IRirDat {
public:
    RirDat(const std::filesystem::path& path, const IFactory& factory);
    ~RirDat() override;

    Version getVersion() const override;
    const std::vector<std::int32_t>& getKeys() const override;
    const std::string& getName(std::int32_t key) const override;
    const std::vector<std::string>& getNames() const override;
    std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(const std::string& name, std::int32_t sampleRate) const override;
    std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(std::int32_t key, std::int32_t sampleRate) const override;
    RirSources getSources(const std::string& name) const override;
    std::size_t getSourceCount(const std::string& name) const override;

private:
    // Shared by the three lookups that take a name and need the whole entry. The reference points
    // into root_.
    const schema::RirEntryT& entryNamed(const std::string& name) const;

    std::vector<std::uint8_t> bytes_;
    // Declared before the members that the constructor computes from it.
    std::unique_ptr<schema::RirFileT> root_;
    Version version_;
    std::vector<std::int32_t> keys_;
    std::vector<std::string> names_;
};

} // namespace voskar::voskserial
