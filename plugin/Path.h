#pragma once

#include <filesystem>

#include "engine/EngineInterfaces.h"

// Where the plug-in's data files are: the headphone-compensation file, one impulse-response file
// per sample rate and the head-measurement document, all in one machine-wide data folder.
namespace voskar::halvix::core {

class IPath : public engine::IPath {};

// Builds the paths without looking at the files; a missing file is found by its reader. Any
// thread may use it.
class Path final : public IPath {
public:
    std::filesystem::path getHpcDatPath() const override;
    // The decimal sample rate followed by "_pbrir.dat".
    std::filesystem::path getPbrirDatPath(int sampleRate) const override;
    std::filesystem::path getHeadMeasurementPdfPath() const override;
};

// Windows: "C:/ProgramData/Virelan/OVRA". Linux: the first folder "Virelan/OVRA" that exists under
// one of the absolute folders of $XDG_DATA_DIRS (by default /usr/local/share:/usr/share), else
// "/usr/share/Virelan/OVRA".
std::filesystem::path getDataFolder();

} // namespace voskar::halvix::core
