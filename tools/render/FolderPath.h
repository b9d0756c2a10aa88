/*
 * Builds the engine's data file paths by joining fixed names to one folder, without checking that
 * the folder or the files exist.
 */
#pragma once

#include "engine/EngineInterfaces.h"

#include <filesystem>
#include <string>

namespace voskar::tools {

// The data files in one folder: "hpc.dat" and "<rate>_pbrir.dat".
class FolderPath final : public halvix::engine::IPath {
public:
    explicit FolderPath(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path getHpcDatPath() const override { return folder_ / "hpc.dat"; }
    std::filesystem::path getPbrirDatPath(int sampleRate) const override
    {
        // The rate goes into the name as a plain integer: 48000 gives "48000_pbrir.dat" inside the
        // folder.
        return folder_ / (std::to_string(sampleRate) + "_pbrir.dat");
    }
    std::filesystem::path getHeadMeasurementPdfPath() const override { return folder_ / "OVRA - Head Measurement.pdf"; }

private:
    std::filesystem::path folder_;
};

} // namespace voskar::tools
