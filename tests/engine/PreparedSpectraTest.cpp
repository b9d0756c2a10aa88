#include "engine/PreparedSpectra.h"

#include "engine/PbrirSource.h"
#include "engine/YawResponseTable.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace voskar::halvix::engine {
namespace {

using namespace testing;

constexpr std::int32_t rate = 48000;

// Engines of the same responses, rate, block size and setup share one set of spectra while any
// of them lives; anything that changes the spectra gets its own.
TEST(PreparedSpectra, AreSharedByEnginesOfTheSameResponsesRateBlockAndLoudspeakers)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    const PbrirSource source(tools::FolderPath(folder).getPbrirDatPath(rate).string(), rate);
    const auto stereo = loudspeakersOf(stereoLabels());
    const YawResponseTable table(source, stereo);

    const auto first = PreparedSpectra::obtain(table, stereo, rate, 128);
    EXPECT_EQ(PreparedSpectra::obtain(table, stereo, rate, 128), first);
    EXPECT_NE(PreparedSpectra::obtain(table, stereo, rate, 64), first);
    const auto withCentre = loudspeakersOf({"L", "R", "C"});
    EXPECT_NE(PreparedSpectra::obtain(YawResponseTable(source, withCentre), withCentre, rate, 128), first);

    // The same file elsewhere shares; a file of the same size with one sample changed does not.
    const auto copy = makeTempFolder("copy");
    writeTestDataFolder(copy, datgen::tinyDataFolder());
    const PbrirSource copySource(tools::FolderPath(copy).getPbrirDatPath(rate).string(), rate);
    EXPECT_EQ(PreparedSpectra::obtain(YawResponseTable(copySource, stereo), stereo, rate, 128), first);
    const auto edited = makeTempFolder("edited");
    writeTestDataFolder(edited, datgen::tinyDataFolder(), [](auto& file) {
        for (auto& entry : file.entries)
            entry->late.front()->rates.front()->channels.front()->samples.back() += 0.25f;
    });
    const PbrirSource editedSource(tools::FolderPath(edited).getPbrirDatPath(rate).string(), rate);
    EXPECT_NE(PreparedSpectra::obtain(YawResponseTable(editedSource, stereo), stereo, rate, 128), first);
}

// Every loudspeaker gets both channels of both parts at every orientation of the file; the LFE's
// direct part only its left channel.
TEST(PreparedSpectra, HoldEveryOrientationOfEveryLoudspeaker)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    const auto file = tools::FolderPath(folder).getPbrirDatPath(rate);
    const PbrirSource source(file.string(), rate);
    const auto loudspeakers = loudspeakersOf({"L", "R", "LFE"});
    const YawResponseTable table(source, loudspeakers);
    const PreparedSpectra spectra(table, loudspeakers, rate, 64);

    // The tiny folder's grids: 30 degrees for the direct part, 90 for the late one.
    for (const auto& [part, step] : {std::pair{0, 30}, std::pair{1, 90}}) {
        for (const auto orientation : datgen::orientationGrid(static_cast<std::int16_t>(step))) {
            SCOPED_TRACE(::testing::Message() << "part " << part << " orientation " << orientation);
            for (std::size_t i = 0; i < loudspeakers.size(); ++i) {
                const auto [left, right] = spectra.find(part, orientation, i);
                EXPECT_NE(left, nullptr);
                EXPECT_EQ(right == nullptr, part == 0 && loudspeakers[i].type == Loudspeaker::lfeType);
            }
        }
    }
    EXPECT_EQ(spectra.find(0, 15, 0), PreparedSpectra::Pair{});
}

// An engine closes its data file once it is built: after attaching the spectra, no row of the
// table refers to the file's samples, and every response a row hands out comes as spectra.
TEST(PreparedSpectra, StandInForTheFileSamplesOnceAttached)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    const auto loudspeakers = loudspeakersOf({"L", "R", "LFE"});
    auto source = std::make_unique<PbrirSource>(tools::FolderPath(folder).getPbrirDatPath(rate).string(), rate);
    YawResponseTable table(*source, loudspeakers);
    const PreparedSpectra spectra(table, loudspeakers, rate, 64);
    table.attach(spectra);
    source.reset();

    for (std::size_t row = 0; row < YawResponseTable::numRows; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(table.isComplete(row));
        const auto responses = table.responsesAt(row);
        for (std::size_t i = 0; i < responses.size(); ++i) {
            const bool lfe = loudspeakers[i].type == Loudspeaker::lfeType;
            for (const auto* response : {&responses[i].direct, &responses[i].late}) {
                EXPECT_TRUE(response->left.empty());
                EXPECT_TRUE(response->right.empty());
                EXPECT_NE(response->preparedLeft, nullptr);
                EXPECT_EQ(response->preparedRight == nullptr, lfe && response == &responses[i].direct);
            }
        }
    }
}

} // namespace
} // namespace voskar::halvix::engine
