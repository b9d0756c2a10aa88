/*
 * Opens a sample file of each of the eight kinds through the factory and compares what the readers
 * return with the values known to be in it. Each case bundles a family's identifier, its bytes and
 * a check; the loop writes the bytes to a file and hands the path to the check. Two short tests
 * then look at lifetimes and at a stream that has not been opened.
 */
#include "datafiles/Factory.h"
#include "datafiles/Exceptions.h"
#include "datafiles/Fstream.h"
#include "datafiles/IAvailableMrirBundleDat.h"
#include "datafiles/IHpcDat.h"
#include "datafiles/IHrirDat.h"
#include "datafiles/IMrirDat.h"
#include "datafiles/IMtDat.h"
#include "datafiles/IPbrirDat.h"
#include "datafiles/IRirDat.h"
#include "datafiles/IVndDat.h"
#include "datafiles/VersionedDat.h"
#include "tests/datafiles/SampleFiles.h"
#include "tests/datafiles/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace voskserial = voskar::voskserial;
namespace datgen = voskar::datgen;

namespace {

std::vector<float> samplesOf(const vktl::AudioBuffer<float>& buffer, std::uint64_t channel)
{
    // The span points into the buffer; copying it gives a vector that can be compared with == and
    // printed on failure.
    const auto span = buffer.getReadSpan(channel, {});
    return {span.begin(), span.end()};
}

template <typename Reader>
voskserial::Version versionOf(const Reader& reader)
{
    // The version is reached through a separate interface by a cast at run time; a reader that
    // does not implement it makes the cast throw std::bad_cast, which fails the test.
    return dynamic_cast<const voskserial::IVersionedDat&>(reader).getVersion();
}

} // namespace

TEST(Factory, RoundTripsEveryFamily)
{
    const TestFolder folder;
    const voskserial::Factory factory;
    struct Case {
        const char* family;
        datgen::Bytes bytes;
        std::function<void(const std::filesystem::path&)> check;
    };
    // The checks capture the factory by reference, which holds because they run before this test
    // returns.
    const Case cases[] = {
        {"MRDR", sample::availableMrirBundleFile(),
         [&](const auto& path) {
             const auto reader = factory.createAvailableMrirBundleDat(path);
             EXPECT_EQ(versionOf(*reader), (voskserial::Version{3, 0, 1}));
             EXPECT_EQ(reader->getValue(), 42);
             // Keys keep the file's order and its duplicate: 3, 1, 3 is neither sorted nor made
             // unique.
             EXPECT_EQ(reader->getKeys(), (std::vector<std::int32_t>{3, 1, 3}));
             EXPECT_EQ(reader->getNames(), (std::vector<std::string>{"b", "a"}));
             EXPECT_EQ(reader->getBundles(), (std::vector<voskserial::AvailableMrirBundle>{{"x", 7}, {"y", 65535}}));
         }},
        {"HPIR", sample::hpcFile(),
         [&](const auto& path) {
             const auto reader = factory.createHpcDat(path);
             EXPECT_EQ(versionOf(*reader), (voskserial::Version{1, 0, 2}));
             EXPECT_EQ(reader->getNames(), std::vector<std::string>{"H"});
             EXPECT_EQ(samplesOf(*reader->getImpulseResponse(5, 1, 48000), 0), (std::vector<float>{1, 2}));
         }},
        {"HRIR", sample::hrirFile(),
         [&](const auto& path) {
             const auto reader = factory.createHrirDat(path, 48000);
             EXPECT_EQ(versionOf(*reader), (voskserial::Version{1, 1, 0}));
             const auto set = reader->getHrirSet("Grid");
             EXPECT_EQ(set->getId(), 2);
             EXPECT_EQ(set->getName(), "Grid");
             EXPECT_EQ(set->getValue(0, 0), 70);
             EXPECT_EQ(samplesOf(set->getImpulseResponse(0, 0), 0), (std::vector<float>{7, 7}));
             EXPECT_EQ(samplesOf(set->getImpulseResponse(0, 0), 1), (std::vector<float>{7, 0}));
         }},
        {"MRIR", sample::mrirFile(),
         [&](const auto& path) {
             const auto reader = factory.createMrirDat(path);
             EXPECT_EQ(versionOf(*reader), (voskserial::Version{0, 9, 0}));
             EXPECT_EQ(reader->getValue(), 3);
             EXPECT_EQ(samplesOf(*reader->getImpulseResponseA(48000), 0), std::vector<float>{1});
             EXPECT_EQ(samplesOf(*reader->getImpulseResponseB(48000), 0), std::vector<float>{2});
             EXPECT_EQ(samplesOf(*reader->getImpulseResponseC(96000), 0), (std::vector<float>{3, 3}));
             // The file has C at 96000 but not at 48000: a missing rate throws and is not filled
             // in from another rate.
             EXPECT_THROW(reader->getImpulseResponseC(48000), voskserial::FlatbufferDatSampleRateNotFoundException);
             EXPECT_EQ(reader->getPair(), (voskserial::MrirPair{4, -5}));
         }},
        {"MTIR", sample::mtFile(),
         [&](const auto& path) {
             const auto reader = factory.createMtDat(path);
             EXPECT_EQ(reader->getKeys(), (std::vector<std::int32_t>{1, 2, 3}));
             EXPECT_EQ(reader->getNames(), (std::vector<std::string>{"wood", "stone", "wood"}));
             EXPECT_EQ(reader->getName(3), "wood");
             // Both key 1 and key 3 are named wood. The lookup by name gives the first one, 0.5,
             // so the second, 9, has to be asked for by its key.
             EXPECT_EQ(samplesOf(*reader->getImpulseResponse(std::string("wood"), 48000), 0), std::vector<float>{0.5f});
             EXPECT_EQ(samplesOf(*reader->getImpulseResponse(3, 48000), 0), std::vector<float>{9.0f});
         }},
        {"BRIR", sample::pbrirFile(),
         [&](const auto& path) {
             const auto reader = factory.createPbrirDat(path);
             EXPECT_EQ(reader->getSampleRates(), std::vector<std::int32_t>{48000});
             EXPECT_EQ(reader->getOrientationSteps(), std::make_pair(90, 180));
             // Compares an optional with a number, so an empty one fails here as well.
             EXPECT_EQ(reader->getLfeId(), 3);
             const auto& right = reader->getPbrir(voskserial::PbrirPosition{30, 0, 1}, 48000);
             // The first direct sample encodes the orientation: 2000 - 90 = 1910 at -90, so a
             // response taken from another grid step would show.
             EXPECT_EQ(right.getImpulseResponse(0, -90).getReadSpan(0, {})[0], 2000.0f - 90.0f);
             EXPECT_EQ(right.getImpulseResponse(1, 180).getNumSamples().count, 3u);
             EXPECT_EQ(right.getItdSamples(90), 2);
             EXPECT_EQ(right.getLateDelaySamples(180), 102);
         }},
        {"REIR", sample::rirFile(),
         [&](const auto& path) {
             const auto reader = factory.createRirDat(path);
             EXPECT_EQ(reader->getKeys(), (std::vector<std::int32_t>{1, 2}));
             EXPECT_EQ(reader->getName(2), "room");
             const auto hall = reader->getImpulseResponse(std::string("hall"), 48000);
             EXPECT_EQ(samplesOf(*hall, 0), (std::vector<float>{1, 2}));
             EXPECT_EQ(samplesOf(*hall, 1), (std::vector<float>{3, 0}));
             EXPECT_EQ(samplesOf(*reader->getImpulseResponse(2, 44100), 0), std::vector<float>{2});
             const auto sources = reader->getSources("hall");
             EXPECT_TRUE(sources.flag);
             EXPECT_EQ(sources.items, (std::vector<voskserial::RirSourceItem>{{1, 2, 3, 0.25f}, {-1, -2, -3, 1.5f}}));
             EXPECT_EQ(reader->getSourceCount("hall"), 2u);
         }},
        {"VEND", sample::vndFile(),
         [&](const auto& path) {
             const auto reader = factory.createVndDat(path);
             EXPECT_EQ(samplesOf(*reader->getImpulseResponse(4, 48000), 0), (std::vector<float>{2, 3}));
             // Two kinds of miss are kept apart: key 4 exists but has no 96000, while key 5 is
             // unknown even at a rate the file has.
             EXPECT_THROW(reader->getImpulseResponse(4, 96000), voskserial::FlatbufferDatSampleRateNotFoundException);
             EXPECT_THROW(reader->getImpulseResponse(5, 48000), voskserial::FlatBufferDatFileVndNameNotFoundException);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        // In a FlatBuffers file the identifier follows the four-byte root offset, so it stands in
        // bytes 4 to 7. A sample with the wrong one stops the test before its reader is tried.
        ASSERT_EQ(std::string(c.bytes.begin() + 4, c.bytes.begin() + 8), c.family);
        c.check(folder.write(std::string(c.family) + ".dat", c.bytes));
    }
}

TEST(Factory, ReadersOfTwoFactoriesAreInterchangeableAndOutliveThem)
{
    const TestFolder folder;
    const auto path = folder.write("48000_pbrir.dat", sample::pbrirFile());
    // Each factory is a temporary destroyed at the end of its statement, so a reader that kept a
    // reference to it would be left dangling in the calls below.
    const auto first = voskserial::Factory().createPbrirDat(path);
    const auto second = voskserial::Factory().createPbrirDat(path);
    EXPECT_EQ(first->getPositions(), second->getPositions());
    EXPECT_EQ(first->getPbrir(1, 48000).getItdSamples(0), second->getPbrir(1, 48000).getItdSamples(0));
}

TEST(Factory, MakesClosedStreams)
{
    const auto stream = voskserial::Factory().createFstream();
    EXPECT_FALSE(stream->is_open());
    // A stream that has not been opened is good but not open, so good() alone does not tell a
    // caller that there is a file.
    EXPECT_TRUE(stream->good());
}
