/*
 * Builds one small sample file per dat kind and returns its serialized bytes. Each function fills
 * a schema object tree, hands it to datgen::serialize and keeps nothing between calls. The Hrir,
 * Mt and Rir tests depend on the exact numbers, names and gaps: sample values identify the item
 * that was read, and absent rates or sources lead into the failure and fallback paths. Change a
 * value here only together with the expectations that use it.
 */
#include "tests/datafiles/SampleFiles.h"

namespace sample {

namespace datgen = voskar::datgen;
namespace schema = voskar::voskserial::schema;

datgen::Bytes availableMrirBundleFile()
{
    schema::AvailableMrirBundleFileT file;
    file.version = datgen::makeVersion(3, 0, 1);
    file.value = 42;
    // The keys are unsorted with a repeated 3, and the names are unsorted too, so sorting or
    // merging by a reader would be noticed.
    file.keys = {3, 1, 3};
    file.names = {"b", "a"};
    // The first element fixes the pair type and the second converts to it; 65535 is the largest
    // value a std::uint16_t can hold.
    for (const auto& [name, value] : {std::pair<const char*, std::uint16_t>{"x", 7}, {"y", 65535}}) {
        file.bundles.push_back(std::make_unique<schema::AvailableMrirBundleT>());
        file.bundles.back()->name = name;
        file.bundles.back()->value = value;
    }
    return datgen::serialize(file);
}

datgen::Bytes hpcFile()
{
    schema::HpcFileT file;
    file.version = datgen::makeVersion(1, 0, 2);
    auto entry = std::make_unique<schema::HpcEntryT>();
    entry->key = 5;
    entry->name = "H";
    entry->variants.push_back(std::make_unique<schema::HpcVariantT>());
    entry->variants.back()->rates = datgen::makeList(datgen::makeRateChannels(48000, {{1, 2}}));
    file.entries.push_back(std::move(entry));
    return datgen::serialize(file);
}

datgen::Bytes hrirFile()
{
    schema::HrirFileT file;
    file.version = datgen::makeVersion(1, 1, 0);
    const auto addSet = [&](std::int32_t id, const char* name, std::int32_t step, int directions) {
        auto set = std::make_unique<schema::HrirSetEntryT>();
        set->id = id;
        set->name = name;
        set->step = step;
        for (int i = 0; i < directions; ++i) {
            auto direction = std::make_unique<schema::HrirDirectionT>();
            const auto sample = static_cast<float>(i);
            // 44100 gets a response but no value below, so a set lookup at that rate raises. At
            // 48000 the second channel is one sample shorter than the first.
            direction->rates = datgen::makeList(datgen::makeRateChannels(44100, {{-1}}),
                                                datgen::makeRateChannels(48000, {{sample, sample}, {sample}}));
            // Response and value both encode the index: direction 7 has samples of 7 and the value
            // 70.
            direction->values = datgen::makeList(datgen::makeRateValue(48000, 10 * i));
            set->directions.push_back(std::move(direction));
        }
        file.sets.push_back(std::move(set));
    };
    // Step 90 gives 5 columns by 3 rows, so 15 directions fill the grid; Sparse ends after the
    // first two cells.
    addSet(2, "Grid", 90, 15);
    addSet(3, "Sparse", 90, 2);
    return datgen::serialize(file);
}

datgen::Bytes mrirFile()
{
    schema::MrirFileT file;
    file.version = datgen::makeVersion(0, 9, 0);
    file.body = std::make_unique<schema::MrirBodyT>();
    file.body->value = 3;
    file.body->responsesA = datgen::makeList(datgen::makeRateChannels(48000, {{1}}));
    // Two responses share the rate 48000, and their samples 2 and 9 show which one a lookup takes.
    file.body->responsesB = datgen::makeList(datgen::makeRateChannels(48000, {{2}}), datgen::makeRateChannels(48000, {{9}}));
    file.body->responsesC = datgen::makeList(datgen::makeRateChannels(96000, {{3, 3}}));
    file.body->pair = std::make_unique<schema::MrirPair>(4, -5);
    return datgen::serialize(file);
}

datgen::Bytes mtFile()
{
    schema::MtFileT file;
    file.version = datgen::makeVersion(1, 0, 0);
    // The name wood occurs under keys 1 and 3 with samples 0.5 and 9, which shows which entry a
    // lookup by name reaches.
    for (const auto& [key, name, sample] : {std::tuple{1, "wood", 0.5f}, {2, "stone", 0.25f}, {3, "wood", 9.0f}}) {
        auto entry = std::make_unique<schema::MtEntryT>();
        entry->key = key;
        entry->name = name;
        entry->rates = datgen::makeList(datgen::makeRateChannels(48000, {{sample}}));
        file.entries.push_back(std::move(entry));
    }
    return datgen::serialize(file);
}

datgen::Bytes pbrirFile()
{
    schema::PbrirFileT file;
    file.version = datgen::makeVersion(1, 0, 0);
    file.orientationStep0 = 90;
    file.orientationStep1 = 180;
    const auto addEntry = [&](std::int32_t id, std::int16_t azimuth, bool lfe) {
        auto entry = datgen::makePbrirEntry(id, azimuth, 0, lfe);
        for (const std::int16_t orientation : {0, 90, 180, -90}) {
            // The sample encodes entry and orientation: id 2 at 90 gives 2090, id 1 at -90 gives
            // 910. The second channel starts with the opposite sign.
            const auto sample = static_cast<float>(id * 1000 + orientation);
            entry->direct.push_back(datgen::makeOrientationResponses(
                orientation, datgen::makeList(datgen::makeRateChannels(48000, {{sample, 1}, {-sample, 1}}))));
            // itd and lateDelay get the same orientations, because the reader refuses an itd
            // without a late-delay partner.
            entry->itd.push_back(datgen::makeOrientationValues(orientation, {{48000, id}}));
            entry->lateDelay.push_back(datgen::makeOrientationValues(orientation, {{48000, 100 + id}}));
        }
        // Late responses exist at 0 and 180 only, while direct has four orientations 90 apart, in
        // line with the two steps set above.
        for (const std::int16_t orientation : {0, 180})
            entry->late.push_back(datgen::makeOrientationResponses(
                orientation, datgen::makeList(datgen::makeRateChannels(48000, {{0.5f, 0.25f, 0.125f}, {0.5f, 0.25f, 0.125f}}))));
        file.entries.push_back(std::move(entry));
    };
    addEntry(1, -30, false);
    addEntry(2, 30, false);
    addEntry(3, 0, true);
    return datgen::serialize(file);
}

datgen::Bytes rirFile()
{
    schema::RirFileT file;
    file.version = datgen::makeVersion(2, 0, 0);
    auto hall = std::make_unique<schema::RirEntryT>();
    hall->key = 1;
    hall->name = "hall";
    hall->gain = 0.5f;
    hall->rates = datgen::makeList(datgen::makeRateChannels(48000, {{2, 4}, {6}}));
    hall->sources = std::make_unique<schema::RirSourcesT>();
    hall->sources->items = {schema::RirSourceItem(1, 2, 3, 0.25), schema::RirSourceItem(-1, -2, -3, 1.5)};
    hall->sources->flag = true;
    // room is the counterpart to hall: its sources pointer stays null and its one response is at
    // 44100.
    auto room = std::make_unique<schema::RirEntryT>();
    room->key = 2;
    room->name = "room";
    room->gain = 2.0f;
    room->rates = datgen::makeList(datgen::makeRateChannels(44100, {{1}}));
    file.entries = datgen::makeList(std::move(hall), std::move(room));
    return datgen::serialize(file);
}

datgen::Bytes vndFile()
{
    schema::VndFileT file;
    file.version = datgen::makeVersion(1, 0, 0);
    auto entry = std::make_unique<schema::VndEntryT>();
    entry->key = 4;
    // The two rates differ in length and in samples, so taking the wrong one is visible.
    entry->rates = datgen::makeList(datgen::makeRateChannels(44100, {{1}}), datgen::makeRateChannels(48000, {{2, 3}}));
    file.entries.push_back(std::move(entry));
    return datgen::serialize(file);
}

} // namespace sample
