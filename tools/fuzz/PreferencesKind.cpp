/*
 * Builds damaged preference files and reports how loading takes each one. prepare() saves one file
 * with changed settings and keeps its content, makeCase() derives a damaged copy or just names a
 * special file, and run() puts that at the path and loads it. The verdict comes from comparing
 * snapshots of the property set before and after loading. prepare() must come first, since
 * makeCase() works from what it stored.
 */
#include "plugin/Factory.h"
#include "plugin/PersistentPropertySet.h"
#include "plugin/PreferenceHandler.h"
#include "plugin/PreferenceSynchronizer.h"
#include "tools/fuzz/Kind.h"

#include <sys/stat.h>

#include <cmath>

// Preference files as a damaged disk or another program leaves them, read by the preference
// handler the way the processor's constructor reads them, then changed once so that it saves.
namespace voskar::fuzz {

namespace {

constexpr const char* fileName = "preferences.xml";

// The eight values as text, so that a run can compare them with the defaults.
struct Snapshot {
    explicit Snapshot(const halvix::core::IPersistentPropertySet& set)
        : floats{set.getScaleFactor().get(), set.getHeadCircumference().get(), set.getIntertragusDistance().get()},
          flags{set.getTooltipsEnabled().get(), set.getRoomViewEnabled().get(), set.getLfeLevelEnabled().get()},
          itd(set.getItdScaleFactor().get()), unit(set.getUnitChoice().get())
    {
    }
    bool operator==(const Snapshot&) const = default;
    bool finite() const
    {
        return std::all_of(std::begin(floats), std::end(floats), [](float value) { return std::isfinite(value); });
    }

    float floats[3];
    bool flags[3];
    int itd;
    halvix::core::Unit unit;
};

class PreferencesKind final : public IKind {
public:
    void prepare(const std::filesystem::path& workFolder) override
    {
        // A file of the handler's own making with every value off its default.
        const auto path = workFolder / "valid" / fileName;
        const halvix::Factory factory;
        halvix::core::PersistentPropertySet set(factory);
        const halvix::PreferenceHandler handler(path);
        handler.createDirectory();
        set.getScaleFactor().set(1.5f);
        set.getTooltipsEnabled().set(false);
        set.getRoomViewEnabled().set(true);
        set.getLfeLevelEnabled().set(true);
        set.getItdScaleFactor().set(120);
        set.getHeadCircumference().set(58.0f);
        set.getIntertragusDistance().set(14.0f);
        set.getUnitChoice().set(halvix::core::Unit::imperial);
        handler.save(set);
        // Kept as bytes for cuts and bit flips and as text for edits of a value; both hold the
        // same content.
        valid_ = readBytes(path);
        text_.assign(valid_.begin(), valid_.end());
    }

    Case makeCase(Random& random) const override
    {
        // The value goes in unescaped, so bytes that are not UTF-8 reach the file as they are.
        const auto withValue = [&](const std::string& value) {
            auto text = text_;
            // One of the eight values, picked at random.
            std::size_t at = 0;
            for (auto skip = pick(random, 0, 7); skip > 0 && at != std::string::npos; --skip)
                at = text.find("Value=\"", at + 1);
            at = text.find("Value=\"", at);
            if (at != std::string::npos) {
                // Seven is the length of the search text, so only what stands between the quotes
                // is swapped: Value="120" with nan becomes Value="nan".
                const auto begin = at + 7;
                text.replace(begin, text.find('"', begin) - begin, value);
            }
            return bytesOf(text);
        };
        switch (pick(random, 0, 11)) {
        case 0:
            return {"truncated", {truncated(valid_, random)}};
        case 1:
            return {"bit flips", {withFlippedBits(valid_, random)}};
        case 2: {
            // The elements are never closed and replace the whole document: 30000 levels make
            // 90000 bytes.
            std::string nested;
            const auto depth = pick(random, 1000, 30000);
            for (std::size_t level = 0; level < depth; ++level)
                nested += "<a>";
            return {"deep nesting", {bytesOf(nested)}};
        }
        case 3: {
            static const char* const values[] = {"1e30", "-1e30", "nan", "inf", "-2147483648", "2147483648", "-0", "1e-45"};
            return {"out-of-range value", {withValue(values[pick(random, 0, std::size(values) - 1)])}};
        }
        case 4: {
            static const char* const values[] = {"abc", "", "true", "metric", "imperial", "0x10", "12abc"};
            return {"wrong type", {withValue(values[pick(random, 0, std::size(values) - 1)])}};
        }
        case 5:
            return {"invalid UTF-8", {withValue(invalidUtf8(random, 64))}};
        // The shift turns 1 to 32 into as many MiB of spaces, which XML allows after the root
        // element, so only the size is unusual.
        case 6:
            // Larger than any preferences file needs to be.
            return {"huge file", {bytesOf(text_ + std::string(pick(random, 1, 32) << 20, ' '))}};
        case 7:
            // There are no bytes to write: run() knows this case and the next two by name and
            // makes the object itself, so the names must match there.
            return {"fifo", {}};
        case 8:
            return {"link to /dev/zero", {}};
        case 9:
            return {"folder", {}};
        case 10:
            return {"read-only", {valid_}};
        default:
            return {"damaged", {damaged(valid_, random)}};
        }
    }

    RunResult run(const Case& fuzzCase, const std::filesystem::path& runFolder) const override
    {
        const auto path = runFolder / "Virelan" / "OVRA" / fileName;
        std::filesystem::create_directories(path.parent_path());
        // A plain open of a fifo for reading waits for a writer, so a loader that tries it stalls.
        if (fuzzCase.name == "fifo")
            mkfifo(path.c_str(), 0600);
        else if (fuzzCase.name == "link to /dev/zero")
            std::filesystem::create_symlink("/dev/zero", path);
        else if (fuzzCase.name == "folder")
            std::filesystem::create_directory(path);
        else
            writeBytes(path, fuzzCase.inputs.front());
        // Set after the write, because the resulting mode, 0400, stops an ordinary user from
        // writing.
        if (fuzzCase.name == "read-only")
            std::filesystem::permissions(path, std::filesystem::perms::owner_read);

        const halvix::Factory factory;
        halvix::core::PersistentPropertySet set(factory);
        // Taken before the synchronizer exists, while the set still holds its defaults.
        const Snapshot defaults(set);
        const halvix::PreferenceHandler handler(path);
        const halvix::core::PreferenceSynchronizer synchronizer(set, handler);
        // Taken before the change below, so that its 100 or 101 does not count as something the
        // file held.
        const Snapshot loaded(set);
        // A change saves the file, as the editor's controls do.
        set.getItdScaleFactor().set(set.getItdScaleFactor().get() == 100 ? 101 : 100);
        // Tested before the comparison: a NaN equals nothing, so it would count as accepted there.
        if (!loaded.finite())
            return RunResult::nonFinite;
        // One differing value is enough for accepted; a file that holds just the defaults counts
        // as rejected.
        return loaded == defaults ? RunResult::rejected : RunResult::accepted;
    }

private:
    Bytes valid_;
    std::string text_;
};

} // namespace

std::unique_ptr<IKind> makePreferencesKind()
{
    return std::make_unique<PreferencesKind>();
}

} // namespace voskar::fuzz
