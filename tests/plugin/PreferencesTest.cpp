/*
 * Tests how the preferences get from cells in memory to an XML file and back. A PreferenceHandler
 * loads and saves the file, and a PreferenceSynchronizer ties it to a property set: on
 * construction it loads an existing file or writes the defaults, and afterwards it saves on
 * changes. File contents are compared byte for byte with stored samples. Much of the code covers
 * files that cannot be read, which must yield the defaults and be kept under another name; a
 * counting handler checks the synchronizer without a disk.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "plugin/CheckedXml.h"
#include "plugin/PersistentPropertySet.h"
#include "plugin/PreferenceHandler.h"
#include "plugin/PreferenceSynchronizer.h"
#include "tests/plugin/CellFactory.h"
#include "tests/plugin/NestedXml.h"

namespace voskar::halvix {
namespace {

namespace fs = std::filesystem;
using core::Unit;

// Reads in binary mode so that line ends are compared as they are. A path that cannot be opened
// gives an empty string.
std::string readBytes(const fs::path& path)
{
    std::ifstream input(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

std::string golden(const char* name)
{
    return readBytes(fs::path(OVRA_PLUGIN_TEST_DATA) / name);
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes are written out
    // before the caller goes on. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A preferences path inside a fresh folder that is removed afterwards.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest()
        : root(fs::temp_directory_path() / ("ovra-test-" + juce::Uuid().toString().toStdString())),
          file(root / "config" / "Virelan" / "OVRA" / "preferences.xml"), handler(file)
    {
    }
    ~PreferencesTest() override { fs::remove_all(root); }

    test::CellFactory factory;
    // The order of these members matters: file is built from root, and handler from file.
    const fs::path root;
    const fs::path file;
    PreferenceHandler handler;
};

TEST_F(PreferencesTest, AFirstStartCreatesTheFoldersAndWritesTheDefaults)
{
    core::PersistentPropertySet set(factory);
    ASSERT_FALSE(handler.exists());
    // Constructing the synchronizer is the step under test: with no file present it creates the
    // folders and saves the defaults.
    const core::PreferenceSynchronizer synchronizer(set, handler);
    EXPECT_TRUE(handler.exists());
    EXPECT_EQ(readBytes(file), golden("preferences-defaults.xml"));
}

TEST_F(PreferencesTest, UnreadableEntriesTakeTheirDefaultsAndTheScaleIsClamped)
{
    writeBytes(file, golden("preferences-faulty.xml"));
    core::PersistentPropertySet set(factory);
    const core::PreferenceSynchronizer synchronizer(set, handler);
    EXPECT_EQ(set.getScaleFactor().get(), 2.0f);
    EXPECT_TRUE(set.getTooltipsEnabled().get());
    EXPECT_TRUE(set.getRoomViewEnabled().get());
    EXPECT_FALSE(set.getLfeLevelEnabled().get());
    EXPECT_EQ(set.getItdScaleFactor().get(), 100);
    EXPECT_EQ(set.getHeadCircumference().get(), 61.0f);
    EXPECT_EQ(set.getIntertragusDistance().get(), 14.25f);
    EXPECT_EQ(set.getUnitChoice().get(), Unit::metric);
    EXPECT_EQ(readBytes(file), golden("preferences-faulty.xml")); // loading writes nothing
    // Loading repaired the values in memory alone; this save writes the repaired values out.
    handler.save(set);
    EXPECT_EQ(readBytes(file), golden("preferences-faulty-loaded.xml"));
}

TEST_F(PreferencesTest, ReadsEachEntryByItsRule)
{
    struct Case {
        const char* key;
        const char* text; // null: the entry is missing
        // A predicate, because the cells hold different types and one table could not list their
        // expected values directly.
        std::function<bool(const core::IPersistentPropertySet&)> holds;
    };
    const auto scale = [](float expected) {
        // Captures the expected value by copy, since the predicate is called long after this
        // function has returned.
        return [=](const core::IPersistentPropertySet& set) { return set.getScaleFactor().get() == expected; };
    };
    const auto tooltips = [](bool expected) {
        return [=](const core::IPersistentPropertySet& set) { return set.getTooltipsEnabled().get() == expected; };
    };
    const auto itd = [](int expected) {
        return [=](const core::IPersistentPropertySet& set) { return set.getItdScaleFactor().get() == expected; };
    };
    const auto circumference = [](float expected) {
        return [=](const core::IPersistentPropertySet& set) { return set.getHeadCircumference().get() == expected; };
    };
    const auto unit = [](Unit expected) {
        return [=](const core::IPersistentPropertySet& set) { return set.getUnitChoice().get() == expected; };
    };
    // A number is read from the start of the text, so "  +1.25x" gives 1.25. A finite number out
    // of range goes to the nearest limit, while text, NaN, infinity and overflow give the default.
    // So for the ITD scale -2147483648, which fits an int, becomes 70, but 99999999999 becomes
    // 100. Switches ignore case and surrounding spaces; the unit is case-sensitive, so "Imperial"
    // falls back to metric.
    const Case cases[] = {
        {"scaleFactor", "1.5", scale(1.5f)},
        {"scaleFactor", "  +1.25x", scale(1.25f)},
        {"scaleFactor", "0.1", scale(0.5f)},
        {"scaleFactor", "abc", scale(1.0f)},
        {"scaleFactor", "nan", scale(1.0f)},
        {"scaleFactor", "1e999", scale(1.0f)},
        {"scaleFactor", nullptr, scale(1.0f)},
        {"tooltipsEnabled", "0", tooltips(false)},
        {"tooltipsEnabled", " False ", tooltips(false)},
        {"tooltipsEnabled", "no", tooltips(false)},
        {"tooltipsEnabled", "2", tooltips(true)},
        {"tooltipsEnabled", "maybe", tooltips(true)},
        {"tooltipsEnabled", "", tooltips(true)},
        {"itdScaleFactor", "110", itd(110)},
        {"itdScaleFactor", "115.7", itd(115)},
        {"itdScaleFactor", "x", itd(100)},
        {"itdScaleFactor", "99999999999", itd(100)},
        {"itdScaleFactor", "-2147483648", itd(70)},
        {"itdScaleFactor", "135", itd(130)},
        {"itdScaleFactor", "70", itd(70)},
        {"headCircumference", "58.5", circumference(58.5f)},
        {"headCircumference", "-inf", circumference(61.0f)},
        {"headCircumference", "1e30", circumference(65.0f)},
        {"headCircumference", "10", circumference(54.0f)},
        {"unitChoice", "imperial", unit(Unit::imperial)},
        {"unitChoice", "metric", unit(Unit::metric)},
        {"unitChoice", "Imperial", unit(Unit::metric)},
        {"unitChoice", nullptr, unit(Unit::metric)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.text != nullptr ? c.text : "(missing)"));
        std::string entry = c.text != nullptr ? "<" + std::string(c.key) + " Value=\"" + c.text + "\"/>" : "";
        writeBytes(file, "<Preferences>" + entry + "</Preferences>");
        core::PersistentPropertySet set(factory);
        set.getUnitChoice().set(Unit::imperial); // so that a missing unit has to be stored as metric
        handler.load(set);
        EXPECT_TRUE(c.holds(set));
    }
}

TEST_F(PreferencesTest, LengthsAreKeptInsideTheSettingsRangeOfTheFilesUnit)
{
    struct Case {
        const char* unit;
        const char* circumference;
        const char* intertragusDistance;
        float expectedCircumference;
        float expectedIntertragusDistance;
    };
    // The metric limits are 54 to 65 and 13 to 22; the imperial ones are the same lengths times
    // 0.393701, so 65 becomes about 25.59 and 13 about 5.12. A circumference of 24.5 is therefore
    // raised to 54 in a metric file, while 61 is lowered to about 25.59 in an imperial one.
    const Case cases[]{
        {"metric", "65", "13", 65.0f, 13.0f},
        {"metric", "65.5", "12", 65.0f, 13.0f},
        {"metric", "24.5", "30", 54.0f, 22.0f},
        {"imperial", "24.015760", "6.1", 24.01576f, 6.1f},
        {"imperial", "61", "1", 65.0f * 0.393701f, 13.0f * 0.393701f},
        {"imperial", "1e30", "-1e30", 65.0f * 0.393701f, 13.0f * 0.393701f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.circumference + " / " + c.intertragusDistance);
        // The unit stands after the lengths, so the loader cannot judge them by the unit it has
        // met so far.
        writeBytes(file, std::string("<Preferences><headCircumference Value=\"") + c.circumference +
                             "\"/><intertragusDistance Value=\"" + c.intertragusDistance + "\"/><unitChoice Value=\"" +
                             c.unit + "\"/></Preferences>");
        core::PersistentPropertySet set(factory);
        handler.load(set);
        EXPECT_EQ(set.getHeadCircumference().get(), c.expectedCircumference);
        EXPECT_EQ(set.getIntertragusDistance().get(), c.expectedIntertragusDistance);
    }
}

TEST_F(PreferencesTest, AFileThatIsNoXmlLoadsTheDefaults)
{
    writeBytes(file, "not xml at all");
    core::PersistentPropertySet set(factory);
    // Changed beforehand so that the load has to put the defaults back; an untouched set would
    // hold them anyway.
    set.getItdScaleFactor().set(120);
    set.getUnitChoice().set(Unit::imperial);
    handler.load(set);
    handler.save(set);
    EXPECT_EQ(readBytes(file), golden("preferences-defaults.xml"));
}

TEST_F(PreferencesTest, SavedValuesReadBackUnchanged)
{
    core::PersistentPropertySet saved(factory);
    saved.getScaleFactor().set(1.25f);
    saved.getTooltipsEnabled().set(false);
    saved.getRoomViewEnabled().set(true);
    saved.getLfeLevelEnabled().set(true);
    saved.getItdScaleFactor().set(115);
    // These lengths must suit the imperial limits, about 21.26 to 25.59 and 5.12 to 8.66, or they
    // would be clamped when read back.
    saved.getHeadCircumference().set(24.5f);
    saved.getIntertragusDistance().set(6.25f);
    saved.getUnitChoice().set(Unit::imperial);
    // save is called directly here, without the synchronizer that otherwise has the folders
    // created.
    fs::create_directories(file.parent_path());
    handler.save(saved);
    EXPECT_EQ(readBytes(file), golden("preferences-imperial.xml"));

    // A float that is not a short decimal also comes back as the same float.
    saved.getHeadCircumference().set(24.01576f);
    handler.save(saved);
    core::PersistentPropertySet loaded(factory);
    handler.load(loaded);
    EXPECT_EQ(loaded.getHeadCircumference().get(), 24.01576f);
    EXPECT_EQ(loaded.getItdScaleFactor().get(), 115);
    EXPECT_EQ(loaded.getUnitChoice().get(), Unit::imperial);
    EXPECT_FALSE(loaded.getTooltipsEnabled().get());
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileFailsSilentlyAndKeepsTheDefaults)
{
    fs::create_directories(file);
    core::PersistentPropertySet set(factory);
    // A folder does not count as a preferences file, so the synchronizer takes the path that
    // writes the defaults, and that write cannot succeed.
    EXPECT_FALSE(handler.exists());
    const core::PreferenceSynchronizer synchronizer(set, handler);
    // Triggers another save that fails; no exception may reach the code that changed the cell.
    set.getRoomViewEnabled().toggle();
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(set.getScaleFactor().get(), 1.0f);
    EXPECT_EQ(set.getItdScaleFactor().get(), 100);
}

// Values other than the defaults in every cell, so that a load that stores nothing shows.
void setNonDefaults(core::IPersistentPropertySet& set)
{
    set.getScaleFactor().set(1.5f);
    set.getTooltipsEnabled().set(false);
    set.getRoomViewEnabled().set(true);
    set.getLfeLevelEnabled().set(true);
    set.getItdScaleFactor().set(120);
    set.getHeadCircumference().set(58.0f);
    set.getIntertragusDistance().set(14.0f);
    set.getUnitChoice().set(Unit::imperial);
}

// Compares floats exactly, which works because a default is stored as it is, without any
// arithmetic.
bool holdsDefaults(const core::IPersistentPropertySet& set)
{
    using core::PreferenceDefaults;
    return set.getScaleFactor().get() == PreferenceDefaults::scaleFactor &&
           set.getTooltipsEnabled().get() == PreferenceDefaults::tooltipsEnabled &&
           set.getRoomViewEnabled().get() == PreferenceDefaults::roomViewEnabled &&
           set.getLfeLevelEnabled().get() == PreferenceDefaults::lfeLevelEnabled &&
           set.getItdScaleFactor().get() == PreferenceDefaults::itdScaleFactor &&
           set.getHeadCircumference().get() == PreferenceDefaults::headCircumference &&
           set.getIntertragusDistance().get() == PreferenceDefaults::intertragusDistance &&
           set.getUnitChoice().get() == PreferenceDefaults::unitChoice;
}

// Opens the writing end of a FIFO at the path, which succeeds only while a reader waits on it,
// until told to stop: a reader stuck in open or read is released with an end of file, and the
// rescue is counted. Whatever else stands at the path is left alone.
class FifoRescuer final {
public:
    explicit FifoRescuer(fs::path fifo)
        : thread([this, fifo = std::move(fifo)] {
              while (!stop) {
                  // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody reads
                  // it, instead of waiting. No flag creates or truncates a file, so other files
                  // keep their contents.
                  const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                  struct stat status {};
                  // The open also succeeds on a regular file or a device, so the type is checked
                  // before a rescue is counted.
                  if (writer >= 0 && ::fstat(writer, &status) == 0 && S_ISFIFO(status.st_mode))
                      ++rescues;
                  if (writer >= 0)
                      ::close(writer);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    ~FifoRescuer()
    {
        // Must come before the join, which would otherwise wait forever for the loop to end.
        stop = true;
        thread.join();
    }

    std::atomic<int> rescues{0};

private:
    std::atomic<bool> stop{false};
    // Declared last because members are initialised in this order: the thread starts at once and
    // uses both atomics, which have to exist by then.
    std::thread thread;
};

TEST_F(PreferencesTest, AFileThatCannotBeReadLoadsTheDefaultsAndIsKeptAsideBeforeTheNextSave)
{
    const auto imperial = golden("preferences-imperial.xml");
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        // False for the FIFO and the device link, whose contents the test must not read: one would
        // block and the other would never end.
        bool regular;
    };
    const auto withText = [](std::string text) { return [text](const fs::path& path) { writeBytes(path, text); }; };
    // The oversized file is valid XML followed by spaces, so its size is the sole reason to refuse
    // it. It exceeds the limit by exactly the length of the sample. The broken UTF-8 ends in 0xF0,
    // which announces a four-byte character that never comes.
    const Case cases[]{
        {"cut short", withText(imperial.substr(0, imperial.size() / 2)), true},
        {"30,000 nested elements", withText("<Preferences>" + test::nestedElements(30000) + "</Preferences>"), true},
        {"broken UTF-8", withText(imperial.substr(0, imperial.size() - 3) + "\xF0"), true},
        {"larger than any preferences file", withText(imperial + std::string(core::maximumXmlTextBytes, ' ')), true},
        {"a FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false},
        {"a link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, false},
    };
    const auto kept = file.parent_path() / "preferences-unreadable.xml";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case kept, so the file is set aside under its plain name and
        // not under a numbered one.
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        c.make(file);
        const auto original = c.regular ? readBytes(file) : "";
        core::PersistentPropertySet set(factory);
        setNonDefaults(set);
        {
            // Started before the synchronizer, whose constructor does the loading, and stopped
            // after it has gone. A load stuck on the FIFO then ends as a failed expectation
            // instead of hanging the run.
            const FifoRescuer rescuer(file);
            const core::PreferenceSynchronizer synchronizer(set, handler);
            EXPECT_EQ(rescuer.rescues, 0) << "the load waited on the FIFO";
            EXPECT_TRUE(holdsDefaults(set));
            // Causes a save at the original path, which must not cost the file that was kept.
            set.getRoomViewEnabled().toggle();
        }
        // Looks at the entry itself without following it, so a kept link counts as a link whatever
        // it points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept)));
        if (c.regular) {
            EXPECT_EQ(readBytes(kept), original);
        }
        core::PersistentPropertySet saved(factory);
        // Reads what the toggle saved: the room view is off by default, so true shows that a new,
        // readable file took the old one's place.
        handler.load(saved);
        EXPECT_TRUE(saved.getRoomViewEnabled().get());
    }
}

TEST_F(PreferencesTest, EveryUnreadableFileIsKeptAndAnEmptyOneIsNot)
{
    const auto folder = file.parent_path();
    core::PersistentPropertySet set(factory);
    writeBytes(file, "<Preferences");
    handler.load(set);
    writeBytes(file, "<Preferences><scaleFactor");
    handler.load(set);
    EXPECT_EQ(readBytes(folder / "preferences-unreadable.xml"), "<Preferences");
    // No save happens between the two loads, so setting a file aside is part of loading. The
    // second file gets a number instead of replacing the first.
    EXPECT_EQ(readBytes(folder / "preferences-unreadable(2).xml"), "<Preferences><scaleFactor");

    // An empty file is what creating the folders leaves before the first save.
    writeBytes(file, "");
    handler.load(set);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(folder / "preferences-unreadable(3).xml"));
}

// Counts what the synchronizer asks of the file.
class CountingHandler final : public core::IPreferenceHandler {
public:
    bool exists() const override { return fileExists; }
    void createDirectory() const override { ++directoriesCreated; }
    void load(core::IPersistentPropertySet& set) const override
    {
        ++loads;
        set.getScaleFactor().set(1.5f); // a load changes cells, which must not lead to a save
    }
    void save(const core::IPersistentPropertySet&) const override { ++saves; }

    // Set by the test and left alone by save, so it decides which path the synchronizer takes when
    // it is constructed.
    bool fileExists = false;
    // The counters are mutable because the interface declares these methods const.
    mutable int directoriesCreated = 0;
    mutable int loads = 0;
    mutable int saves = 0;
};

TEST(PreferenceSynchronizer, LoadsAnExistingFileOrWritesTheDefaultsThenSavesEveryChange)
{
    test::CellFactory factory;
    {
        CountingHandler handler;
        handler.fileExists = true;
        core::PersistentPropertySet set(factory);
        const core::PreferenceSynchronizer synchronizer(set, handler);
        EXPECT_EQ(handler.loads, 1);
        // The load has just changed the scale factor, so a synchronizer that listened to the cells
        // during loading would have saved once already.
        EXPECT_EQ(handler.saves, 0);
        set.getRoomViewEnabled().toggle();
        set.getRoomViewEnabled().toggle();
        // Two changes make two saves, even though the second one returns the cell to its earlier
        // value.
        EXPECT_EQ(handler.saves, 2);
    }
    {
        CountingHandler handler;
        core::PersistentPropertySet set(factory);
        {
            // Declared after the handler and the set it works with, so it is destroyed before
            // them. The inner scope ends it early while the set lives on.
            const core::PreferenceSynchronizer synchronizer(set, handler);
            EXPECT_EQ(handler.directoriesCreated, 1);
            EXPECT_EQ(handler.saves, 1);
            EXPECT_EQ(handler.loads, 0);
        }
        set.getItdScaleFactor().set(90); // after the synchronizer has gone, nothing is saved
        EXPECT_EQ(handler.saves, 1);
    }
}

TEST(PreferencesFile, LivesInTheUsersConfigurationFolder)
{
    const auto path = getPreferencesFilePath();
    // Checks the last three parts of the path alone, because the folder above them depends on the
    // user's environment.
    EXPECT_EQ(path.filename(), "preferences.xml");
    EXPECT_EQ(path.parent_path().filename(), "OVRA");
    EXPECT_EQ(path.parent_path().parent_path().filename(), "Virelan");
}

} // namespace
} // namespace voskar::halvix
