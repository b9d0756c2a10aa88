/*
 * Puts together the full paths of the data files from one folder and fixed file names. The Path
 * methods call getDataFolder each time, so on Linux the search runs again per call and follows the
 * environment and folders as they are then.
 */
#include "plugin/Path.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace voskar::halvix::core {

namespace {

constexpr std::string_view hpcDatName = "hpc.dat";
constexpr std::string_view pbrirDatSuffix = "_pbrir.dat";
constexpr std::string_view headMeasurementPdfName = "OVRA - Head Measurement.pdf";

#ifdef _WIN32
constexpr std::string_view dataFolder = "C:/ProgramData/Virelan/OVRA";

// Windows spells these two paths with backslashes only; the impulse-response path keeps the
// folder's forward slashes. Both spellings name the same file.
std::filesystem::path withBackslashes(const std::filesystem::path& path)
{
    auto text = path.wstring();
    std::replace(text.begin(), text.end(), L'/', L'\\');
    return text;
}
#else
// A backslash is an ordinary file name character here, so the path must stay unchanged.
std::filesystem::path withBackslashes(const std::filesystem::path& path)
{
    return path;
}
#endif

} // namespace

std::filesystem::path getDataFolder()
{
#ifdef _WIN32
    return std::filesystem::path(dataFolder);
#else
    const std::filesystem::path productFolder = "Virelan/OVRA";
    const char* variable = std::getenv("XDG_DATA_DIRS");
    const std::string searchPath = variable != nullptr && *variable != '\0' ? variable : "/usr/local/share:/usr/share";
    // Takes one entry per turn: "/a::b:/c" yields "/a", an empty entry, "b" and "/c", and the
    // empty one and "b" are skipped as not absolute. After the last entry, start is one past the
    // size and ends the loop.
    for (std::size_t start = 0; start <= searchPath.size();) {
        const auto end = std::min(searchPath.find(':', start), searchPath.size());
        const std::filesystem::path base = searchPath.substr(start, end - start);
        start = end + 1;
        if (!base.is_absolute())
            continue; // relative entries are invalid and would depend on the host's working folder
        // With an error code, a folder that cannot be examined counts as not found instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_directory(base / productFolder, error))
            return base / productFolder;
    }
    // Returned even when the folder does not exist, so callers get a path in every case.
    return std::filesystem::path("/usr/share") / productFolder;
#endif
}

std::filesystem::path Path::getHpcDatPath() const
{
    return withBackslashes(getDataFolder() / hpcDatName);
}

// A rate of 48000 gives the file name "48000_pbrir.dat"; the number is not checked against any
// list of rates.
std::filesystem::path Path::getPbrirDatPath(int sampleRate) const
{
    return getDataFolder() / (std::to_string(sampleRate) + std::string(pbrirDatSuffix));
}

std::filesystem::path Path::getHeadMeasurementPdfPath() const
{
    return withBackslashes(getDataFolder() / headMeasurementPdfName);
}

} // namespace voskar::halvix::core
