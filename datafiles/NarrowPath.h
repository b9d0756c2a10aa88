#pragma once

#include <filesystem>
#include <string>

// Paths that cross the engine's inner layer as narrow strings in the system's active code page.
// On Linux a path is a UTF-8 byte string already, so both directions are identities; they stay one
// function pair so that a Windows build converts in one place.
namespace voskar::voskserial {

std::string toNarrowPath(const std::filesystem::path& path);
std::filesystem::path fromNarrowPath(const std::string& narrow);

} // namespace voskar::voskserial
