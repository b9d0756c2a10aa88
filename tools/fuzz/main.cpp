// Feeds hostile inputs through the plug-in's real paths, each run in a child of its own with a
// time limit, and counts how they ended:
//   ovra_fuzz KIND --runs N --seed S [--jobs J] [--timeout-ms T] [--keep FOLDER]
//             [--vst3host PROGRAM --bundle BUNDLE]
// KIND is state, preferences, osc, datfile or audio. Prints one table row of runs, inputs taken,
// clean rejections, crashes, hangs and non-finite outputs (and, for audio, renders whose output
// stayed silent); the input of every crash and hang is written under --keep (by default a fresh
// folder under the system's temporary folder, removed when nothing failed). Exits 0 when no run
// crashed, hung or gave a non-finite or stuck output, 1 when one did and 2 for a usage error.
#include "tools/fuzz/Kind.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace voskar::fuzz {

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    std::string kind;
    std::size_t runs = 100;
    std::uint32_t seed = 1;
    std::size_t jobs = 4;
    // Far above a run's few seconds under the sanitizers on a loaded machine, far below the minutes or
    // the forever of the stalls it is there to catch.
    int timeoutMs = 30000;
    std::optional<std::filesystem::path> keep;
    StateOptions state{OVRA_FUZZ_VST3HOST, OVRA_FUZZ_BUNDLE};
};

unsigned long numberFrom(const std::string& option, const std::string& text)
{
    try {
        std::size_t used = 0;
        const auto number = std::stoul(text, &used);
        if (used == text.size())
            return number;
    } catch (const std::logic_error&) {
    }
    throw UsageError(option + " takes a whole number: " + text);
}

Options parse(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        throw UsageError("missing KIND");
    Options options;
    options.kind = arguments[0];
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        if (i + 1 >= arguments.size())
            throw UsageError(argument + " needs a value");
        const auto& value = arguments[++i];
        if (argument == "--runs")
            options.runs = numberFrom(argument, value);
        else if (argument == "--seed")
            options.seed = static_cast<std::uint32_t>(numberFrom(argument, value));
        else if (argument == "--jobs")
            options.jobs = numberFrom(argument, value);
        else if (argument == "--timeout-ms")
            options.timeoutMs = static_cast<int>(numberFrom(argument, value));
        else if (argument == "--keep")
            options.keep = value;
        else if (argument == "--vst3host")
            options.state.vst3host = value;
        else if (argument == "--bundle")
            options.state.bundle = value;
        else
            throw UsageError("unknown option " + argument);
    }
    return options;
}

std::unique_ptr<IKind> makeKind(const Options& options)
{
    const std::map<std::string, std::function<std::unique_ptr<IKind>()>> kinds{
        {"state", [&] { return makeStateKind(options.state); }},
        {"preferences", makePreferencesKind},
        {"osc", makeOscKind},
        {"datfile", makeDatfileKind},
        {"audio", makeAudioKind},
    };
    const auto found = kinds.find(options.kind);
    if (found == kinds.end())
        throw UsageError("unknown KIND " + options.kind + " (state, preferences, osc, datfile or audio)");
    return found->second();
}

// Every run draws from its own generator, so any run can be made again alone.
Random randomOf(std::uint32_t seed, std::size_t index)
{
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(index >> 32)};
    return Random(sequence);
}

int fuzz(const Options& options)
{
    // An unknown kind is a usage error before anything is written.
    const auto kind = makeKind(options);
    const auto work = options.keep.value_or(std::filesystem::temp_directory_path() /
                                            ("ovra_fuzz-" + options.kind + "-" + std::to_string(getpid())));
    std::filesystem::create_directories(work);
    kind->prepare(work);

    const auto tally = runIsolated(
        options.runs, options.jobs, options.timeoutMs,
        [&](std::size_t index) {
            auto random = randomOf(options.seed, index);
            const auto fuzzCase = kind->makeCase(random);
            const auto folder = work / "runs" / std::to_string(index);
            std::filesystem::create_directories(folder);
            const auto result = kind->run(fuzzCase, folder);
            std::filesystem::remove_all(folder);
            return result;
        },
        [&](std::size_t index, const char* outcome) {
            auto random = randomOf(options.seed, index);
            const auto fuzzCase = kind->makeCase(random);
            std::cout << outcome << ": run " << index << ", " << fuzzCase.name << '\n';
            for (std::size_t k = 0; k < fuzzCase.inputs.size(); ++k)
                writeBytes(work / (std::string(outcome) + "-" + std::to_string(index) + "-" + std::to_string(k) + ".bin"),
                           fuzzCase.inputs[k]);
        });

    std::cout << "| kind | runs | taken | rejected | crashes | hangs | non-finite | stuck |\n"
              << "|---|---|---|---|---|---|---|---|\n"
              << "| " << options.kind << " | " << tally.runs << " | " << tally.accepted << " | " << tally.rejected << " | "
              << tally.crashes << " | " << tally.hangs << " | " << tally.nonFinite << " | " << tally.stuck << " |\n";
    const bool clean = tally.crashes == 0 && tally.hangs == 0 && tally.nonFinite == 0 && tally.stuck == 0;
    if (clean && !options.keep)
        std::filesystem::remove_all(work);
    else if (!clean)
        std::cout << "inputs of the failed runs: " << work.string() << '\n';
    return clean ? 0 : 1;
}

} // namespace

} // namespace voskar::fuzz

#ifdef __SANITIZE_ADDRESS__
// The runs' children inherit this: an allocation above 2 GB (reading a device without end, a
// declared size taken on trust) is reported as a failure instead of exhausting the machine.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=2048";
}
#endif

int main(int argc, char** argv)
{
    try {
        return voskar::fuzz::fuzz(voskar::fuzz::parse(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const voskar::fuzz::UsageError& error) {
        std::cerr << "ovra_fuzz: " << error.what() << "\nsee the head of tools/fuzz/main.cpp for the usage\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "ovra_fuzz: " << error.what() << '\n';
        return 1;
    }
}
