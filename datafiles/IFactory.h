#pragma once

#include "dsp/AudioBuffer.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace voskar::voskserial {

class Ifstream;
class IAvailableMrirBundleDat;
class IHpcDat;
class IHrirDat;
class IHrirSet;
class IMrirDat;
class IMtDat;
class IPbrirDat;
class IRirDat;
class IVndDat;

// Makes every reader of the library; stateless. Reader constructors raise the exceptions of
// datafiles/Exceptions.h, which pass through unchanged.
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual std::unique_ptr<IAvailableMrirBundleDat> createAvailableMrirBundleDat(const std::filesystem::path& path) const = 0;
    virtual std::unique_ptr<IHpcDat> createHpcDat(const std::filesystem::path& path) const = 0;
    virtual std::unique_ptr<IHrirDat> createHrirDat(const std::filesystem::path& path, std::int32_t sampleRate) const = 0;
    // A set over responses and values stored row by row on a grid of stepDegrees.
    virtual std::unique_ptr<IHrirSet> createHrirSet(std::int32_t id, std::string name, std::size_t stepDegrees,
                                                    std::vector<std::unique_ptr<vktl::AudioBuffer<float>>> responses,
                                                    std::vector<std::int32_t> values) const = 0;
    // A new stream, not yet open.
    virtual std::unique_ptr<Ifstream> createFstream() const = 0;
    virtual std::unique_ptr<IMrirDat> createMrirDat(const std::filesystem::path& path) const = 0;
    virtual std::unique_ptr<IMtDat> createMtDat(const std::filesystem::path& path) const = 0;
    virtual std::unique_ptr<IPbrirDat> createPbrirDat(const std::filesystem::path& path) const = 0;
    virtual std::unique_ptr<IRirDat> createRirDat(const std::filesystem::path& path) const = 0;
    virtual std::unique_ptr<IVndDat> createVndDat(const std::filesystem::path& path) const = 0;
};

} // namespace voskar::voskserial
