#include "tools/fuzz/Isolation.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <thread>

namespace voskar::fuzz {

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
    std::size_t index;
    Clock::time_point deadline;
};

[[noreturn]] void runChild(const std::function<RunResult(std::size_t)>& run, std::size_t index)
{
    // A group of its own, so that a hang's kill takes the programs the run started with it.
    setpgid(0, 0);
#ifndef __SANITIZE_ADDRESS__
    // An input that makes the code read without bound fails here instead of exhausting a shared
    // machine's memory; under AddressSanitizer, whose shadow memory an address-space limit would
    // break, the allocator's own limit does this (main.cpp).
    constexpr rlim_t addressSpaceLimit = rlim_t{4} << 30;
    const rlimit limit{addressSpaceLimit, addressSpaceLimit};
    setrlimit(RLIMIT_AS, &limit);
#endif
    int code = 1;
    try {
        code = static_cast<int>(run(index));
    } catch (const std::exception& error) {
        std::cerr << "run " << index << ": " << error.what() << '\n';
    }
    std::fflush(nullptr);
    // Skips the parent's static destructors and exit handlers, which the child shares.
    _exit(code);
}

void count(Tally& tally, int status)
{
    if (WIFEXITED(status)) {
        switch (WEXITSTATUS(status)) {
        case static_cast<int>(RunResult::accepted):
            ++tally.accepted;
            return;
        case static_cast<int>(RunResult::rejected):
            ++tally.rejected;
            return;
        case static_cast<int>(RunResult::nonFinite):
            ++tally.nonFinite;
            return;
        case static_cast<int>(RunResult::stuck):
            ++tally.stuck;
            return;
        default:
            break;
        }
    }
    ++tally.crashes;
}

} // namespace

Tally runIsolated(std::size_t runs, std::size_t parallelRuns, int timeoutMs, const std::function<RunResult(std::size_t)>& run,
                  const std::function<void(std::size_t, const char* outcome)>& describe)
{
    Tally tally;
    std::map<pid_t, Child> children;
    std::size_t next = 0;
    while (next < runs || !children.empty()) {
        while (next < runs && children.size() < std::max<std::size_t>(parallelRuns, 1)) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid < 0) {
                std::perror("fork");
                std::exit(2);
            }
            if (pid == 0)
                runChild(run, next);
            setpgid(pid, pid);
            children[pid] = {next, Clock::now() + std::chrono::milliseconds(timeoutMs)};
            ++next;
        }

        int status = 0;
        const pid_t ended = waitpid(-1, &status, WNOHANG);
        if (ended > 0) {
            const auto child = children.at(ended);
            children.erase(ended);
            ++tally.runs;
            const auto crashesBefore = tally.crashes;
            count(tally, status);
            if (tally.crashes != crashesBefore)
                describe(child.index, "crash");
            continue;
        }
        const auto now = Clock::now();
        for (auto it = children.begin(); it != children.end();) {
            if (now < it->second.deadline) {
                ++it;
                continue;
            }
            kill(-it->first, SIGKILL);
            waitpid(it->first, &status, 0);
            ++tally.runs;
            ++tally.hangs;
            describe(it->second.index, "hang");
            it = children.erase(it);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return tally;
}

} // namespace voskar::fuzz
