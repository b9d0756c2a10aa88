#pragma once

#include "datafiles/IFactory.h"

namespace voskar::voskserial {

// Builds each reader with the path and itself as the reader's stream factory; has no state, so a
// factory on the stack may make a reader that outlives it.
class Factory final : public IFactory {
public:
    std::unique_ptr<IAvailableMrirBundleDat> createAvailableMrirBundleDat(const std::filesystem::path& path) const override;
    std::unique_ptr<IHpcDat> createHpcDat(const std::filesystem::path& path) const override;
    std::unique_ptr<IHrirDat> createHrirDat(const std::filesystem::path& path, std::int32_t sampleRate) const override;
    std::unique_ptr<IHrirSet> createHrirSet(std::int32_t id, std::string name, std::size_t stepDegrees,
                                            std::vector<std::unique_ptr<vktl::AudioBuffer<float>>> responses,
                                            std::vector<std::int32_t> values) const override;
    std::unique_ptr<Ifstream> createFstream() const override;
    std::unique_ptr<IMrirDat> createMrirDat(const std::filesystem::path& path) const override;
    std::unique_ptr<IMtDat> createMtDat(const std::filesystem::path& path) const override;
    std::unique_ptr<IPbrirDat> createPbrirDat(const std::filesystem::path& path) const override;
    std::unique_ptr<IRirDat> createRirDat(const std::filesystem::path& path) const override;
    std::unique_ptr<IVndDat> createVndDat(const std::filesystem::path& path) const override;
};

} // namespace voskar::voskserial
