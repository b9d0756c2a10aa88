#pragma once

#include <cstddef>
#include <functional>

// Runs each fuzz case in a forked child with a time limit, several at once, so that a crash or a
// hang is counted instead of ending the fuzzer.
namespace voskar::fuzz {

// How a child ends its run: its exit code.
enum class RunResult : int {
    accepted = 10,
    rejected = 11,
    nonFinite = 12,
    // The output stayed silent although the input was finite and audible again.
    stuck = 13,
    // A check of the run failed (the same as a crash).
    failed = 1,
};

struct Tally {
    std::size_t runs = 0;
    std::size_t accepted = 0;
    std::size_t rejected = 0;
    std::size_t crashes = 0;
    std::size_t hangs = 0;
    std::size_t nonFinite = 0;
    std::size_t stuck = 0;
};

// Calls `run(index)` for index 0 .. runs-1, each in a child of its own that is killed after
// timeoutMs; a child that dies of a signal or exits with any other code than a RunResult (a
// sanitizer's report, an exception) is a crash. `describe(index)` is called in the parent for
// every crash and hang, to print what the case was. The parent must not have started threads.
Tally runIsolated(std::size_t runs, std::size_t parallelRuns, int timeoutMs, const std::function<RunResult(std::size_t)>& run,
                  const std::function<void(std::size_t, const char* outcome)>& describe);

} // namespace voskar::fuzz
