#pragma once

#include <filesystem>
#include <ostream>

namespace voskar::datgen {

// Prints a data file's identifier, version and a summary of its content (rates, positions,
// orientation grids, names) to out. A file the readers reject is reported on err with the
// reader's exception text. Returns the process exit code: 0 for a readable file, 1 otherwise.
int inspect(const std::filesystem::path& path, std::ostream& out, std::ostream& err);

} // namespace voskar::datgen
