/*
 * Checks where the plug-in looks for its data files and which loudspeaker setup document it takes
 * for a host. The path tests build temporary folders and point XDG_DATA_DIRS at them for the
 * length of a scope. The document tests pass in a host type and an executable path, so they need
 * no real host.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "plugin/ParameterSpecSet.h"
#include "plugin/Path.h"
#include "plugin/SpeakerSetupsForHost.h"

namespace voskar::halvix {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the lifetime of the object and restores it afterwards.
class ScopedEnvironment {
public:
    // Keeps the name as a pointer, so the string has to outlive the object; a literal does. The
    // environment belongs to the whole process, so two objects for one variable must be nested for
    // the outer value to come back.
    ScopedEnvironment(const char* name, const std::string& value) : name(name)
    {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name))
            previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        // An empty optional means the variable did not exist, which is not the same as existing
        // with an empty value, so it is removed again.
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

struct TemporaryFolder {
    // The random part of the name keeps several folders in one test, or test runs side by side,
    // apart.
    TemporaryFolder() : path(fs::temp_directory_path() / ("ovra-test-" + juce::Uuid().toString().toStdString()))
    {
        fs::create_directories(path);
    }
    ~TemporaryFolder() { fs::remove_all(path); }
    fs::path path;
};

TEST(Path, NamesTheThreeFilesInTheDataFolder)
{
    TemporaryFolder share;
    fs::create_directories(share.path / "Virelan/OVRA");
    // Declared after the folder, so the variable is restored before the folder it points to is
    // deleted.
    const ScopedEnvironment dirs("XDG_DATA_DIRS", share.path.string());
    const core::Path path;
    const auto folder = share.path / "Virelan/OVRA";
    EXPECT_EQ(core::getDataFolder(), folder);
    EXPECT_EQ(path.getHpcDatPath(), folder / "hpc.dat");
    EXPECT_EQ(path.getHeadMeasurementPdfPath(), folder / "OVRA - Head Measurement.pdf");
    // The sample rate becomes the start of the file name as it is, even when it is negative.
    EXPECT_EQ(path.getPbrirDatPath(48000), folder / "48000_pbrir.dat");
    EXPECT_EQ(path.getPbrirDatPath(44100).filename(), "44100_pbrir.dat");
    EXPECT_EQ(path.getPbrirDatPath(-1).filename(), "-1_pbrir.dat");
}

TEST(Path, TakesTheFirstDataFolderFoundUnderTheSystemDataFolders)
{
    TemporaryFolder empty, first, second;
    fs::create_directories(first.path / "Virelan/OVRA");
    fs::create_directories(second.path / "Virelan/OVRA");
    fs::create_directories(empty.path / "Virelan"); // no OVRA inside
    {
        // The search has to pass over a relative entry, a folder without the full subfolder and
        // the empty entry between two colons before it reaches the first match. The second match
        // must not win.
        const ScopedEnvironment dirs("XDG_DATA_DIRS", "relative/share:" + empty.path.string() + "::" + first.path.string() + ":" +
                                                          second.path.string());
        EXPECT_EQ(core::getDataFolder(), first.path / "Virelan/OVRA");
    }
    {
        const ScopedEnvironment dirs("XDG_DATA_DIRS", empty.path.string());
        // With no match the result is a fixed folder, which this test does not create, so the
        // returned path need not exist.
        EXPECT_EQ(core::getDataFolder(), fs::path("/usr/share/Virelan/OVRA"));
    }
}

// The loudspeaker labels of setup "7.1.4" as the plug-in offers it to a host.
std::vector<std::string> labelsOf714(const core::HostIdentity& host)
{
    const auto setups = core::loadSpeakerSetupsForHost(host);
    // Names and setups share their index. If no setup has the name, the result is empty, which is
    // why callers check the size before they index it.
    const auto names = core::makeSetupChoiceNames(setups);
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < setups.size(); ++i)
        if (names[i] == "7.1.4")
            for (const auto& loudspeaker : setups[i].loudspeakers)
                labels.push_back(loudspeaker.label);
    return labels;
}

TEST(SetupDocumentChoice, FollowsTheHost)
{
    using Host = juce::PluginHostType;
    struct Case {
        Host::HostType type;
        const char* executablePath;
        const char* document;
    };
    // A known host type is enough without a path, and for an unknown host the path can still
    // reveal Reaper. Hosts that match neither way get the general document, among them one Apple
    // type, AppleInfoHelper.
    const Case cases[] = {
        {Host::AppleLogic, "/Applications/Logic Pro X.app/Contents/MacOS/Logic Pro X", "speaker_setups_logic.yml"},
        {Host::AppleGarageBand, "", "speaker_setups_logic.yml"},
        {Host::AppleMainStage, "", "speaker_setups_logic.yml"},
        {Host::AppleInfoHelper, "", "speaker_setups.yml"},
        {Host::Reaper, "", "speaker_setups_reaper.yml"},
        {Host::UnknownHost, "/opt/REAPER/reaper", "speaker_setups_reaper.yml"},
        {Host::UnknownHost, "/usr/bin/ardour8", "speaker_setups.yml"},
        {Host::BitwigStudio, "/opt/bitwig-studio/bitwig-studio", "speaker_setups.yml"},
        {Host::SteinbergCubase10, "", "speaker_setups.yml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executablePath);
        EXPECT_EQ(core::chooseSetupDocument({c.type, c.executablePath}), c.document);
    }
}

TEST(SetupDocumentChoice, OffersTheSameFiveSetupsToEveryHost)
{
    // One host type for each of the three documents. Because names and order agree, a setup index
    // means the same in all of them: 4 is 7.1.4.
    for (const auto type : {juce::PluginHostType::UnknownHost, juce::PluginHostType::Reaper, juce::PluginHostType::AppleLogic}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(core::makeSetupChoiceNames(core::loadSpeakerSetupsForHost({type, ""})),
                  (std::vector<std::string>{"Stereo", "7.0", "7.1", "7.0.4", "7.1.4"}));
    }
}

TEST(SetupDocumentChoice, PutsTheHeightLoudspeakersAfterTheRearOnesOnlyForReaper)
{
    const auto reaper = labelsOf714({juce::PluginHostType::UnknownHost, "/opt/REAPER/reaper"});
    const auto other = labelsOf714({juce::PluginHostType::UnknownHost, "/usr/bin/ardour8"});
    ASSERT_EQ(reaper.size(), 12u);
    ASSERT_EQ(other.size(), 12u);
    // Index 6 is the first place after L, R, C, LFE, LS and RS, where the two documents begin to
    // differ.
    EXPECT_EQ(reaper[6], "LRS");
    EXPECT_EQ(other[6], "LTF");
}

} // namespace
} // namespace voskar::halvix
