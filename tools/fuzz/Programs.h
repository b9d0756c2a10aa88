#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace voskar::fuzz {

// Runs a program with arguments, its output discarded unless `keepOutput`, and returns its exit
// code; -1 when it died of a signal or could not start. Waits for it without a limit: the run's
// own time limit kills the whole group.
int runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments, bool keepOutput = false);

} // namespace voskar::fuzz
