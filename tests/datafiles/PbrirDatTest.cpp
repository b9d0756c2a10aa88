/*
 * Opens PbrirDat readers on a synthetic file and checks lookups by id, position, orientation and
 * sample rate, then breaks that file in several ways and checks that opening it fails. baseFile
 * builds the object tree, a test may edit it, serialize turns it into bytes, and these are written
 * to the folder and opened. The reader checks and indexes the file during construction, so a
 * broken file raises on opening and not on a later lookup. The first entry's first late-delay list
 * decides which rates are served and so must be present elsewhere.
 */
#include "datafiles/PbrirDat.h"
#include "datafiles/Exceptions.h"
#include "datafiles/Factory.h"
#include "tests/datafiles/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace voskserial = voskar::voskserial;
namespace datgen = voskar::datgen;
namespace schema = voskar::voskserial::schema;

namespace {

// A left/right response whose first sample is the tag (right: minus the tag).
std::unique_ptr<schema::RateChannelsT> stereo(std::int32_t sampleRate, float tag, std::size_t length = 3)
{
    // length must be at least 1, since the first sample is overwritten. A tag of 0.01 with length
    // 3 gives left 0.01, 0.5, 0.5 and right -0.01, -0.5, -0.5, so sample 0 identifies both the
    // response and the channel.
    std::vector<float> left(length, 0.5f), right(length, -0.5f);
    left[0] = tag;
    right[0] = -tag;
    return datgen::makeRateChannels(sampleRate, {left, right});
}

// Entry 1 at L (-30/0) serves 44100 and 48000 through its first late-delay list; the LFE entry
// (id 9) shares the centre's position and comes before the centre entry (id 3).
schema::PbrirFileT baseFile()
{
    schema::PbrirFileT file;
    file.version = datgen::makeVersion(2, 1, 7);
    file.orientationStep0 = 10;
    file.orientationStep1 = 90;

    auto left = datgen::makePbrirEntry(1, -30, 0);
    // Orientation 30 appears twice, tagged 0.31 and 0.91 at 44100, to show that the first one
    // wins. Orientation 10 lists 48000 before 44100, so a reader that took rates by index would
    // return 0.12 where 0.11 is due.
    left->direct =
        datgen::makeList(datgen::makeOrientationResponses(0, datgen::makeList(stereo(44100, 0.01f), stereo(48000, 0.02f))),
                         datgen::makeOrientationResponses(10, datgen::makeList(stereo(48000, 0.12f), stereo(44100, 0.11f))),
                         datgen::makeOrientationResponses(30, datgen::makeList(stereo(44100, 0.31f), stereo(48000, 0.32f))),
                         datgen::makeOrientationResponses(30, datgen::makeList(stereo(44100, 0.91f), stereo(48000, 0.92f))),
                         datgen::makeOrientationResponses(-90, datgen::makeList(stereo(44100, 0.81f), stereo(48000, 0.82f))));
    // Five samples against three in direct make the two parts distinguishable by length.
    // Orientation 90 exists here but not in direct.
    left->late = datgen::makeList(
        datgen::makeOrientationResponses(0, datgen::makeList(stereo(44100, 0.41f, 5), stereo(48000, 0.42f, 5))),
        datgen::makeOrientationResponses(90, datgen::makeList(stereo(44100, 0.51f, 5), stereo(48000, 0.52f, 5))));
    // The second list for orientation 10 holds 99, which must not be returned. Orientations 0 and
    // 10 both have a late-delay list below; an itd without such a partner makes the file
    // unreadable.
    left->itd = datgen::makeList(datgen::makeOrientationValues(0, {{44100, 11}, {48000, 12}}),
                                 datgen::makeOrientationValues(10, {{48000, -22}, {44100, -21}}),
                                 datgen::makeOrientationValues(10, {{44100, 99}, {48000, 99}}));
    left->lateDelay = datgen::makeList(datgen::makeOrientationValues(0, {{44100, 100}, {48000, 110}}),
                                       datgen::makeOrientationValues(10, {{44100, 200}, {48000, 210}}));
    file.entries.push_back(std::move(left));

    // The plain entries carry 96000 in direct, itd and lateDelay. The first entry does not, so the
    // reader must refuse that rate even where its data is present.
    const auto addPlainEntry = [&](std::int32_t id, std::int16_t azimuth, bool lfe, float tag) {
        auto entry = datgen::makePbrirEntry(id, azimuth, 0, lfe);
        entry->direct = datgen::makeList(
            datgen::makeOrientationResponses(0, datgen::makeList(stereo(44100, tag), stereo(48000, tag), stereo(96000, tag))));
        entry->late =
            datgen::makeList(datgen::makeOrientationResponses(0, datgen::makeList(stereo(44100, tag), stereo(48000, tag))));
        entry->itd = datgen::makeList(datgen::makeOrientationValues(0, {{44100, 1}, {48000, 2}, {96000, 3}}));
        entry->lateDelay = datgen::makeList(datgen::makeOrientationValues(0, {{44100, 4}, {48000, 5}, {96000, 6}}));
        file.entries.push_back(std::move(entry));
    };
    // The order matters: with 9 first, a position search that failed to skip the LFE entry would
    // return 9 instead of 3.
    addPlainEntry(9, 0, true, 0.7f);
    addPlainEntry(3, 0, false, 0.3f);
    return file;
}

class PbrirDatTest : public testing::Test {
protected:
    std::unique_ptr<voskserial::IPbrirDat> open(const schema::PbrirFileT& file)
    {
        // The 48000 in the file name does not limit the rates; 44100 is served from the same file.
        return voskserial::Factory().createPbrirDat(folder.write("48000_pbrir.dat", datgen::serialize(file)));
    }

    TestFolder folder;
};

} // namespace

TEST_F(PbrirDatTest, ReadsVersionStepsPositionsAndTheLfeEntry)
{
    const voskserial::PbrirDat reader(folder.write("f.dat", datgen::serialize(baseFile())), voskserial::Factory());
    EXPECT_EQ(reader.getVersion(), (voskserial::Version{2, 1, 7}));
    EXPECT_EQ(reader.getOrientationSteps(), std::make_pair(10, 90));
    EXPECT_EQ(reader.getLfeId(), 9);
    // Three entries give two positions, because the LFE entry is left out.
    EXPECT_EQ(reader.getPositions(), (std::vector<voskserial::PbrirPosition>{{-30, 0, 1}, {0, 0, 1}}));
}

TEST_F(PbrirDatTest, ServesExactlyTheRatesOfTheFirstEntrysFirstLateDelayList)
{
    const auto reader = open(baseFile());
    EXPECT_EQ(reader->getSampleRates(), (std::vector<std::int32_t>{44100, 48000}));
    EXPECT_THROW(reader->getPbrir(3, 96000), voskserial::FlatbufferDatSampleRateNotFoundException);
    EXPECT_THROW(reader->getPbrir(voskserial::PbrirPosition{0, 0, 1}, 96000),
                 voskserial::FlatbufferDatSampleRateNotFoundException);
}

TEST_F(PbrirDatTest, PositionLookupsSkipTheLfeEntryAndIdLookupsFindIt)
{
    const auto reader = open(baseFile());
    EXPECT_EQ(reader->getPbrir(voskserial::PbrirPosition{0, 0, 1}, 48000).getId(), 3);
    EXPECT_EQ(reader->getPbrir(9, 48000).getId(), 9);
    EXPECT_EQ(reader->getPbrir(9, 48000).getImpulseResponse(0, 0).getReadSpan(0, {})[0], 0.7f);
    // A differing third number is enough for a miss, even though azimuth and elevation match two
    // entries.
    EXPECT_THROW(reader->getPbrir(voskserial::PbrirPosition{0, 0, 2}, 48000),
                 voskserial::FlatBufferDatFilePbrirPositionNotFoundException);
    EXPECT_THROW(reader->getPbrir(voskserial::PbrirPosition{30, 0, 1}, 48000),
                 voskserial::FlatBufferDatFilePbrirPositionNotFoundException);
    EXPECT_THROW(reader->getPbrir(4, 48000), voskserial::FlatBufferDatFilePbrirIdNotFoundException);
}

TEST_F(PbrirDatTest, WithoutAnLfeEntryEveryEntryIsFoundByPosition)
{
    auto file = baseFile();
    // entries[1] is id 9. With its flag cleared it counts as an ordinary entry, and because it
    // precedes id 3 at the same position, the search now returns 9. The shared position is listed
    // twice, not merged.
    file.entries[1]->lfe = false;
    const auto reader = open(file);
    EXPECT_FALSE(reader->getLfeId().has_value());
    EXPECT_EQ(reader->getPositions().size(), 3u);
    EXPECT_EQ(reader->getPbrir(voskserial::PbrirPosition{0, 0, 1}, 44100).getId(), 9);
}

TEST_F(PbrirDatTest, OrientationLookupsTakeTheExactStoredOrientationAndItsFirstOccurrence)
{
    const auto reader = open(baseFile());
    const auto& pbrir = reader->getPbrir(voskserial::PbrirPosition{-30, 0, 1}, 44100);
    struct Case {
        std::int32_t part, orientation;
        float firstSample;
        std::uint64_t length;
    };
    // Part 0 reads direct, while 1 and 7 both read late. Orientation 30 gives 0.31 from the first
    // of its two lists.
    const Case cases[] = {{0, 0, 0.01f, 3}, {0, 10, 0.11f, 3}, {0, 30, 0.31f, 3}, {0, -90, 0.81f, 3},
                          {1, 0, 0.41f, 5}, {1, 90, 0.51f, 5}, {7, 90, 0.51f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " orientation " << c.orientation);
        const auto& response = pbrir.getImpulseResponse(c.part, c.orientation);
        ASSERT_EQ(response.getNumChannels(), 2u);
        EXPECT_EQ(response.getNumSamples().count, c.length);
        EXPECT_EQ(response.getReadSpan(0, {})[0], c.firstSample);
        EXPECT_EQ(response.getReadSpan(1, {})[0], -c.firstSample);
    }
    // Nothing is rounded, mirrored or borrowed: 5 lies between stored orientations, -30 exists
    // only as 30, and 90 is stored in late but not in direct.
    for (const auto orientation : {5, -30, 180, 90})
        EXPECT_THROW(pbrir.getImpulseResponse(0, orientation),
                     voskserial::FlatBufferDatFilePbrirListenerOrientationNotFoundException)
            << orientation;
    // The values have orientations of their own: direct holds 30, itd does not.
    EXPECT_THROW(pbrir.getItdSamples(30), voskserial::FlatBufferDatFilePbrirListenerOrientationNotFoundException);
    EXPECT_THROW(pbrir.getLateDelaySamples(-10), voskserial::FlatBufferDatFilePbrirListenerOrientationNotFoundException);
}

TEST_F(PbrirDatTest, ValuesPairEachItdWithTheLateDelayOfTheSameOrientationAtTheRate)
{
    const auto reader = open(baseFile());
    const auto& at44 = reader->getPbrir(1, 44100);
    const auto& at48 = reader->getPbrir(1, 48000);
    EXPECT_EQ(at44.getItdSamples(0), 11);
    // The rate is matched by value: the itd list for orientation 10 stores 48000 first, yet 44100
    // gives -21. The later 99 for the same orientation is ignored.
    EXPECT_EQ(at44.getItdSamples(10), -21);
    EXPECT_EQ(at48.getItdSamples(10), -22);
    EXPECT_EQ(at44.getLateDelaySamples(0), 100);
    EXPECT_EQ(at48.getLateDelaySamples(10), 210);
    EXPECT_EQ(at48.getImpulseResponse(0, 10).getReadSpan(0, {})[0], 0.12f);
}

// The views are built while the reader indexes every rate; a channel table that moved during
// construction would leave them dangling.
TEST_F(PbrirDatTest, EveryResponseViewReadsTheFileSamplesAfterConstruction)
{
    const auto reader = open(baseFile());
    struct Case {
        std::int32_t id, sampleRate, part, orientation;
        float firstSample;
    };
    // The cases spread over three entries, two rates and both parts, so views built early and late
    // in construction are both read.
    const Case cases[] = {{1, 44100, 0, 0, 0.01f}, {1, 48000, 0, 0, 0.02f}, {1, 48000, 1, 90, 0.52f},
                          {9, 44100, 1, 0, 0.7f},  {3, 48000, 0, 0, 0.3f},  {3, 44100, 1, 0, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " at " << c.sampleRate);
        const auto& response = reader->getPbrir(c.id, c.sampleRate).getImpulseResponse(c.part, c.orientation);
        EXPECT_EQ(response.getReadSpan(0, {})[0], c.firstSample);
        EXPECT_EQ(response.getReadSpan(1, {})[0], -c.firstSample);
        // Index 2 is the last sample of the three-sample responses, which checks the view beyond
        // the tagged sample.
        EXPECT_EQ(response.getReadSpan(1, {})[2], -0.5f);
    }
}

TEST_F(PbrirDatTest, AbsentAndZeroOrientationStepsReadAlike)
{
    auto file = baseFile();
    file.orientationStep0 = 0;
    file.orientationStep1 = 0;
    const auto absent = datgen::serialize(file);
    const auto written = datgen::serialize(file, datgen::Defaults::written);
    // FlatBuffers normally omits a scalar equal to its default, so the form with defaults written
    // must be longer. With equal sizes the loop would read the same layout twice and prove
    // nothing.
    ASSERT_GT(written.size(), absent.size());
    for (const auto& bytes : {absent, written}) {
        const voskserial::PbrirDat reader(folder.write("steps.dat", bytes), voskserial::Factory());
        EXPECT_EQ(reader.getOrientationSteps(), std::make_pair(0, 0));
    }
}

TEST_F(PbrirDatTest, RejectsFilesThatBreakWhatTheLookupsIndex)
{
    // EXPECT_THROW needs the exception type at compile time, so the table stores a tag and the
    // loop picks the matching macro call.
    enum class Raises { notReadable, sampleRateNotFound };
    struct Case {
        const char* name;
        std::function<void(schema::PbrirFileT&)> breakFile;
        Raises raises;
    };
    // A missing itd or late-delay value makes the file unreadable, while a response missing at a
    // served rate raises the sample-rate exception. For example, erasing 44100 from the itd of id
    // 3 gives the first, and erasing 44100 from the direct response of id 9 the second, although
    // 48000 and 96000 remain there.
    const Case cases[] = {
        {"no entries", [](auto& f) { f.entries.clear(); }, Raises::notReadable},
        {"first entry without late delays", [](auto& f) { f.entries[0]->lateDelay.clear(); }, Raises::notReadable},
        {"first late delay without values", [](auto& f) { f.entries[0]->lateDelay[0]->values.clear(); }, Raises::notReadable},
        {"itd without its late-delay partner", [](auto& f) { f.entries[0]->lateDelay.pop_back(); }, Raises::notReadable},
        {"late-delay partner without the rate", [](auto& f) { f.entries[0]->lateDelay[1]->values.pop_back(); },
         Raises::notReadable},
        {"itd without the rate", [](auto& f) { f.entries[2]->itd[0]->values.erase(f.entries[2]->itd[0]->values.begin()); },
         Raises::notReadable},
        {"one channel", [](auto& f) { f.entries[2]->late[0]->rates[1]->channels.pop_back(); }, Raises::notReadable},
        {"channels of unequal length", [](auto& f) { f.entries[0]->direct[2]->rates[0]->channels[1]->samples.pop_back(); },
         Raises::notReadable},
        {"direct orientation without a served rate",
         [](auto& f) { f.entries[1]->direct[0]->rates.erase(f.entries[1]->direct[0]->rates.begin()); },
         Raises::sampleRateNotFound},
        {"late orientation without a served rate", [](auto& f) { f.entries[0]->late[1]->rates.pop_back(); },
         Raises::sampleRateNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The edits are destructive, so each case starts from a fresh tree; otherwise they would
        // pile up and hide which one raised.
        auto file = baseFile();
        c.breakFile(file);
        if (c.raises == Raises::notReadable)
            EXPECT_THROW(open(file), voskserial::FlatbufferDatFileReadableException);
        else
            EXPECT_THROW(open(file), voskserial::FlatbufferDatSampleRateNotFoundException);
    }
}

TEST_F(PbrirDatTest, AnEntryWithoutItsRequiredPositionIsNotReadable)
{
    // The missing position is caught on opening, before a position lookup could read it.
    EXPECT_THROW(voskserial::Factory().createPbrirDat(folder.write("f.dat", datgen::pbrirFileWithEntryLackingPosition())),
                 voskserial::FlatbufferDatFileReadableException);
}
