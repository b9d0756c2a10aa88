/*
 * Checks which paths FileOpener passes on, and how its default launch starts a program. One test
 * injects a recording callback in place of the launch. The other puts a fake xdg-open first on
 * PATH, lets the real launch run it and reads back what the script wrote.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "plugin/FileOpener.h"

namespace voskar::halvix {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
struct TemporaryFolder {
    TemporaryFolder() : path(fs::temp_directory_path() / ("ovra-test-" + juce::Uuid().toString().toStdString()))
    {
        fs::create_directories(path);
    }
    ~TemporaryFolder() { fs::remove_all(path); }
    fs::path path;
};

TEST(FileOpener, LaunchesOnlyExistingFiles)
{
    TemporaryFolder folder;
    const auto document = folder.path / "OVRA - Head Measurement.pdf";
    std::ofstream(document) << "%PDF";
    std::vector<fs::path> launched;
    const FileOpener opener([&](const fs::path& path) { launched.push_back(path); });

    // An empty path, a missing file and a folder must each be ignored, so the callback sees none
    // of them.
    opener.open({});
    opener.open(folder.path / "missing.pdf");
    opener.open(folder.path);
    EXPECT_TRUE(launched.empty());
    opener.open(document);
    EXPECT_EQ(launched, std::vector<fs::path>{document});
}

// The default application is started without a shell: a file name full of shell syntax reaches
// the opener as one unchanged argument and runs nothing.
TEST(FileOpener, HandsTheFileNameToXdgOpenAsOneArgument)
{
    TemporaryFolder folder;
    const auto record = folder.path / "arguments.txt";
    const auto fakeOpener = folder.path / "xdg-open";
    // The script writes to a .part file and renames it at the end, so the wait below cannot see a
    // half-written record.
    std::ofstream(fakeOpener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".part'\nmv '"
                              << record.string() << ".part' '" << record.string() << "'\n";
    fs::permissions(fakeOpener, fs::perms::owner_all);
    const auto document = folder.path / "a b; touch pwned $(touch pwned2) `touch pwned3`.pdf";
    std::ofstream(document) << "%PDF";

    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The fake's folder goes first, so it is found before an installed xdg-open.
    setenv("PATH", (folder.path.string() + ":" + oldPath).c_str(), 1);
    FileOpener().open(document);
    setenv("PATH", oldPath.c_str(), 1);

    // The script runs in its own process, so this waits up to 1000 x 10 ms = 10 s. After that the
    // strings stay empty and the checks fail.
    for (int attempt = 0; attempt < 1000 && !fs::exists(record); ++attempt)
        juce::Thread::sleep(10);
    std::ifstream input(record);
    std::string count, argument;
    std::getline(input, count);
    std::getline(input, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, document.string());
    for (const auto* name : {"pwned", "pwned2", "pwned3"})
        EXPECT_FALSE(fs::exists(fs::current_path() / name) || fs::exists(folder.path / name)) << name;
}

} // namespace
} // namespace voskar::halvix
