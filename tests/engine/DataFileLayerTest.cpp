/*
 * Checks which status and how many samples the data-file queries return, for both found and
 * missing entries. Each test writes a small synthetic data folder first and then asks for
 * headphone responses by file, model, variant and rate, or opens an impulse-response file and
 * queries its reader by position, orientation and rate.
 */
#include "engine/DataFileLayer.h"
#include "datafiles/PbrirDat.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

namespace voskar::halvix::engine {
namespace {

using namespace testing;

TEST(DataFileLayer, HeadphoneResponsesAnswerWithStatuses)
{
    const auto folder = makeTempFolder("data");
    auto spec = datgen::tinyDataFolder();
    writeTestDataFolder(folder, spec);
    // A model that only has its flag-set variant.
    auto hpc = datgen::synthesizeHpcFile(spec);
    // The last case asks for "Open Back Studio", so index 2 has to stay in step with the order of
    // the models in the synthesized file.
    hpc.entries[2]->variants.erase(hpc.entries[2]->variants.begin());
    // A separate file name leaves hpc.dat complete for the other cases.
    datgen::writeFile(folder / "hpc_one_variant.dat", datgen::serialize(hpc));

    struct Case {
        const char* name;
        std::string file;
        std::string model;
        std::int32_t variant;
        std::int32_t rate;
        DatStatus status;
        std::size_t samples;
    };
    // Variant 2 is paired with a missing file on purpose: datInvalidRequest instead of
    // datFileNotFound proves the order of the checks. The unknown model differs only in letter
    // case, so names must match exactly.
    const Case cases[] = {
        {"found", "hpc.dat", "Closed Back Studio", 1, 48000, datSuccess, 8},
        {"variant 2 is refused before the file is opened", "missing.dat", "Closed Back Studio", 2, 48000, datInvalidRequest, 0},
        {"missing file", "missing.dat", "Closed Back Studio", 1, 48000, datFileNotFound, 0},
        {"unknown model", "hpc.dat", "Closed back studio", 1, 48000, datEntryNotFound, 0},
        {"missing rate", "hpc.dat", "Closed Back Studio", 1, 96000, datSampleRateNotFound, 0},
        {"no clear-flag variant: an empty response", "hpc_one_variant.dat", "Open Back Studio", 1, 48000, datSuccess, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = hpc_response_create((folder / c.file).string(), c.model, c.variant, c.rate);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.samples.size(), c.samples);
    }
}

TEST(DataFileLayer, ImpulseResponseQueriesAnswerWithStatuses)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    EXPECT_EQ(pbrir_open((folder / "44100_pbrir.dat").string(), 48000).status, datSampleRateNotFound);
    EXPECT_EQ(pbrir_open((folder / "missing.dat").string(), 48000).status, datFileNotFound);
    // This file exists but holds headphone data, which must be told apart from a missing file.
    EXPECT_EQ(pbrir_open((folder / "hpc.dat").string(), 48000).status, datFileNotReadable);

    const auto handle = pbrir_open((folder / "48000_pbrir.dat").string(), 48000);
    // An assertion that ends the test, because the reader is dereferenced below.
    ASSERT_EQ(handle.status, datSuccess);
    EXPECT_TRUE(handle.hasLfe);
    EXPECT_EQ(handle.lfeId, 4);
    EXPECT_EQ(handle.step0, 30);
    EXPECT_EQ(handle.step1, 90);
    EXPECT_EQ(handle.positions.size(), 11u);

    const auto& reader = *handle.reader;
    const PbrirQuery left{-30, 0, 1, false};
    EXPECT_EQ(pbrir_get_itd(reader, left, 30, 48000).status, datSuccess);
    EXPECT_EQ(pbrir_get_itd(reader, left, 15, 48000).status, datEntryNotFound); // off the grid
    EXPECT_EQ(pbrir_get_itd(reader, {45, 0, 1, false}, 0, 48000).status, datEntryNotFound);
    EXPECT_EQ(pbrir_get_late_delay(reader, {99, 0, 1, true}, 0, 48000).status, datEntryNotFound);
    EXPECT_EQ(pbrir_get_late_delay(reader, left, 0, 44100).status, datSampleRateNotFound);
    // With the last query member true, the first one is the LFE id reported by the handle, 4; 99
    // above matches none.
    const auto lfe = pbrir_get_ir(reader, {4, 0, 1, true}, 0, 0, 48000);
    EXPECT_EQ(lfe.status, datSuccess);
    EXPECT_EQ(lfe.channelCount, 2u);
    EXPECT_EQ(lfe.sampleCount, 8u);
    // Part 1 is the late response, on the 90 degree grid: orientation 90 is found, while 30 exists
    // only for the direct part.
    const auto late = pbrir_get_ir(reader, left, 1, 90, 48000);
    EXPECT_EQ(late.sampleCount, 16u);
    EXPECT_EQ(pbrir_get_ir(reader, left, 1, 30, 48000).status, datEntryNotFound); // not on the late grid
}

} // namespace
} // namespace voskar::halvix::engine
