/*
 * Copies a path's native characters to a string and back, without checking the encoding.
 */
#include "datafiles/NarrowPath.h"

namespace voskar::voskserial {

std::string toNarrowPath(const std::filesystem::path& path)
{
    return path.native();
}

std::filesystem::path fromNarrowPath(const std::string& narrow)
{
    return std::filesystem::path(narrow);
}

} // namespace voskar::voskserial
