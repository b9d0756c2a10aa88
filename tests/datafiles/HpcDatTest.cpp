/*
 * Builds Hpc dat files from small helpers, writes them to a TestFolder and checks what HpcDat
 * reads back. A lookup goes from entry (by key or name) to variant (by flag) to sample rate and
 * takes the first match at each stage. The shared hpcFile holds duplicates at all three stages, so
 * a wrong pick shows up in the samples. The fixture opens that file anew for each of its tests;
 * the last two tests write files of their own.
 */
#include "datafiles/HpcDat.h"
#include "datafiles/Exceptions.h"
#include "datafiles/Factory.h"
#include "tests/datafiles/TestFolder.h"

#include <gtest/gtest.h>

namespace voskserial = voskar::voskserial;
namespace datgen = voskar::datgen;
namespace schema = voskar::voskserial::schema;

namespace {

// A variantType of 0 selects a variant with the flag set, a nonzero one a variant with it cleared.
std::unique_ptr<schema::HpcVariantT> variant(bool flag, std::vector<std::unique_ptr<schema::RateChannelsT>> rates)
{
    auto v = std::make_unique<schema::HpcVariantT>();
    v->flag = flag;
    v->rates = std::move(rates);
    return v;
}

std::unique_ptr<schema::HpcEntryT> entry(std::int32_t key, std::string name,
                                         std::vector<std::unique_ptr<schema::HpcVariantT>> variants)
{
    auto e = std::make_unique<schema::HpcEntryT>();
    e->key = key;
    e->name = std::move(name);
    e->variants = std::move(variants);
    return e;
}

std::unique_ptr<schema::RateChannelsT> mono(std::int32_t sampleRate, std::vector<float> samples)
{
    return datgen::makeRateChannels(sampleRate, {std::move(samples)});
}

// "Model" twice (keys 10 and 11), a UTF-8 name, and a model with only the flag-set variant.
schema::HpcFileT hpcFile()
{
    schema::HpcFileT file;
    file.version = datgen::makeVersion(1, 2, 3);
    // makeList takes the parts as arguments because a braced initializer list would have to copy
    // them, and unique_ptr cannot be copied. No sample value repeats in this file, so the samples
    // alone tell which entry, variant and rate were read.
    file.entries = datgen::makeList(
        entry(10, "Model",
              datgen::makeList(
                  variant(true, datgen::makeList(mono(48000, {0.25f, 0.5f}))),
                  variant(false, datgen::makeList(mono(44100, {4.0f}), mono(48000, {1.0f, 2.0f, 3.0f}), mono(48000, {9.0f}))),
                  variant(false, datgen::makeList(mono(48000, {7.0f}))))),
        entry(11, "Model", datgen::makeList(variant(false, datgen::makeList(mono(48000, {8.0f}))))),
        entry(12, "Kopfh\xC3\xB6rer \xE2\x80\x93 Studio",
              datgen::makeList(variant(false, datgen::makeList(mono(48000, {5.0f}))))),
        entry(13, "Only Flagged", datgen::makeList(variant(true, datgen::makeList(mono(48000, {6.0f}))))));
    return file;
}

std::vector<float> samplesOf(const vktl::AudioBuffer<float>& buffer, std::uint64_t channel)
{
    // The empty second argument yields the full channel, and the returned copy stays valid after
    // the buffer is gone.
    const auto span = buffer.getReadSpan(channel, {});
    return {span.begin(), span.end()};
}

class HpcDatTest : public testing::Test {
protected:
    HpcDatTest() : reader(folder.write("hpc.dat", datgen::serialize(hpcFile())), voskserial::Factory()) {}

    // folder must be declared before reader: members are constructed in declaration order, and the
    // constructor writes the file through folder to get the path that reader opens.
    TestFolder folder;
    voskserial::HpcDat reader;
};

} // namespace

TEST_F(HpcDatTest, ListsEveryKeyAndNameInFileOrder)
{
    EXPECT_EQ(reader.getVersion(), (voskserial::Version{1, 2, 3}));
    EXPECT_EQ(reader.getKeys(), (std::vector<std::int32_t>{10, 11, 12, 13}));
    // A repeated name is listed once per entry, so names and keys line up by index.
    EXPECT_EQ(reader.getNames(),
              (std::vector<std::string>{"Model", "Model", "Kopfh\xC3\xB6rer \xE2\x80\x93 Studio", "Only Flagged"}));
    EXPECT_EQ(reader.getName(11), "Model");
    EXPECT_THROW(reader.getName(14), voskserial::FlatBufferDatFileHpcNameNotFoundException);
}

TEST_F(HpcDatTest, ChoosesModelVariantAndRateByTheFirstMatch)
{
    struct Case {
        const char* name;
        std::int32_t variantType, sampleRate;
        std::vector<float> expected;
    };
    // Model resolves to key 10, the first entry of that name. Types 1, 7 and -1 pass over its
    // flagged variant and take the first unflagged one; there 48000 gives 1, 2, 3 and not the
    // later 9. Type 0 takes the flagged variant, hence 0.25, 0.5.
    const Case cases[] = {
        {"Model", 1, 48000, {1.0f, 2.0f, 3.0f}},
        {"Model", 7, 48000, {1.0f, 2.0f, 3.0f}},
        {"Model", -1, 44100, {4.0f}},
        {"Model", 0, 48000, {0.25f, 0.5f}},
        {"Kopfh\xC3\xB6rer \xE2\x80\x93 Studio", 1, 48000, {5.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " variant " << c.variantType << " at " << c.sampleRate);
        const auto response = reader.getImpulseResponse(std::string(c.name), c.variantType, c.sampleRate);
        ASSERT_EQ(response->getNumChannels(), 1u);
        EXPECT_EQ(samplesOf(*response, 0), c.expected);
    }
    // A name lookup stops at the first Model, so the second one has to be reached by its key.
    EXPECT_EQ(samplesOf(*reader.getImpulseResponse(11, 1, 48000), 0), std::vector<float>{8.0f});
}

TEST_F(HpcDatTest, NamesMatchByteForByte)
{
    // Letter case, outer spaces and a missing umlaut each make a name unknown; nothing is trimmed
    // or folded.
    for (const std::string name : {"model", "Model ", " Model", "MODEL", "Kopfhorer \xE2\x80\x93 Studio", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(reader.getImpulseResponse(name, 1, 48000), voskserial::FlatBufferDatFileHpcNameNotFoundException);
    }
    EXPECT_THROW(reader.getImpulseResponse(99, 1, 48000), voskserial::FlatBufferDatFileHpcNameNotFoundException);
}

TEST_F(HpcDatTest, AMissingVariantGivesAnEmptyBufferAndAMissingRateRaises)
{
    // This entry has no unflagged variant, which yields a buffer without channels instead of an
    // exception or the flagged samples.
    const auto empty = reader.getImpulseResponse(std::string("Only Flagged"), 1, 48000);
    EXPECT_EQ(empty->getNumChannels(), 0u);
    EXPECT_EQ(empty->getNumSamples().count, 0u);
    EXPECT_THROW(reader.getImpulseResponse(std::string("Model"), 1, 96000), voskserial::FlatbufferDatSampleRateNotFoundException);
    // An unflagged variant does hold 44100, but the search stays inside the flagged one already
    // chosen.
    EXPECT_THROW(reader.getImpulseResponse(std::string("Model"), 0, 44100), voskserial::FlatbufferDatSampleRateNotFoundException);
}

TEST(HpcDat, CopiesNoFurtherThanEachChannelAndZeroFillsShorterOnes)
{
    schema::HpcFileT file;
    file.version = datgen::makeVersion(1, 0, 0);
    // Channel 0 sets the length, here 3: the single sample of channel 1 is padded to 4, 0, 0 and
    // channel 2 loses its 8 and 9.
    file.entries = datgen::makeList(entry(
        1, "Wide",
        datgen::makeList(variant(false, datgen::makeList(datgen::makeRateChannels(48000, {{1, 2, 3}, {4}, {5, 6, 7, 8, 9}}))))));
    const TestFolder folder;
    const voskserial::HpcDat reader(folder.write("hpc.dat", datgen::serialize(file)), voskserial::Factory());
    const auto response = reader.getImpulseResponse(1, 1, 48000);
    ASSERT_EQ(response->getNumChannels(), 3u);
    EXPECT_EQ(samplesOf(*response, 0), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(samplesOf(*response, 1), (std::vector<float>{4, 0, 0}));
    EXPECT_EQ(samplesOf(*response, 2), (std::vector<float>{5, 6, 7}));
}

TEST(HpcDat, AFileWithoutEntriesListsNothing)
{
    schema::HpcFileT file;
    file.version = datgen::makeVersion(1, 0, 0);
    const TestFolder folder;
    const voskserial::HpcDat reader(folder.write("hpc.dat", datgen::serialize(file)), voskserial::Factory());
    EXPECT_TRUE(reader.getNames().empty());
    EXPECT_TRUE(reader.getKeys().empty());
    EXPECT_THROW(reader.getImpulseResponse(0, 1, 48000), voskserial::FlatBufferDatFileHpcNameNotFoundException);
}
