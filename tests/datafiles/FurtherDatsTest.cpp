/*
 * Writes small dat files into a TestFolder, opens them through voskserial::Factory and checks the
 * edges of the Hrir, Mrir, Mt and Rir readers: wrapped directions, bad grid steps, absent parts
 * and unknown names, keys or rates. The bytes come from the sample builders or from a schema
 * object serialized in the test, so an expected number can be traced back to the code that wrote
 * it. The tests share no state; those that need a file make their own folder.
 */
#include "datafiles/Exceptions.h"
#include "datafiles/Factory.h"
#include "datafiles/HrirSet.h"
#include "datafiles/IHrirDat.h"
#include "datafiles/IMrirDat.h"
#include "datafiles/IMtDat.h"
#include "datafiles/IRirDat.h"
#include "tests/datafiles/SampleFiles.h"
#include "tests/datafiles/TestFolder.h"

#include <gtest/gtest.h>

namespace voskserial = voskar::voskserial;
namespace datgen = voskar::datgen;
namespace schema = voskar::voskserial::schema;

TEST(HrirSet, FindsTheGridCellOfADirectionWrappingOverThePoles)
{
    const TestFolder folder;
    const auto set = voskserial::Factory().createHrirDat(folder.write("hrir.dat", sample::hrirFile()), 48000)->getHrirSet("Grid");
    // Step 90: five columns from azimuth -180, rows at elevation -90, 0 and 90; value = 10 * cell.
    struct Case {
        std::int32_t azimuth, elevation, cell;
    };
    // The expected cell is row * 5 + column, both rounded down, with column = (azimuth + 180) / 90
    // and row = (elevation + 90) / 90. For 100/0 that is column 3, row 1, cell 8. An azimuth of
    // -180 counts as 180 and lands in the last column, cell 9 and not 5. For -100/120 the
    // elevation folds to 60 and the azimuth turns by 180 to 80, giving column 2, row 1, cell 7.
    const Case cases[] = {
        {0, 0, 7},
        {-170, 0, 5},
        {100, 0, 8},
        {180, 0, 9},
        {-180, 0, 9},
        {540, 0, 9},
        {370, 0, 7},
        {0, 90, 12},
        {0, -90, 2},
        {0, -45, 2},
        {0, 450, 12},
        {0, 360, 7},
        // Beyond a pole the direction continues on the other side of the head.
        {-100, 120, 7},
        {100, 120, 6},
        {10, 180, 5},
        {-100, -120, 2},
        {45, 300, 2},
        {45, -300, 7},
        {0, -270, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.azimuth << "/" << c.elevation);
        EXPECT_EQ(set->getValue(c.azimuth, c.elevation), 10 * c.cell);
        EXPECT_EQ(set->getImpulseResponse(c.azimuth, c.elevation).getReadSpan(0, {})[0], static_cast<float>(c.cell));
    }
}

TEST(HrirSet, ACellBeyondTheStoredDirectionsIsOutOfRange)
{
    const TestFolder folder;
    const auto set =
        voskserial::Factory().createHrirDat(folder.write("hrir.dat", sample::hrirFile()), 48000)->getHrirSet("Sparse");
    // Sparse stores cells 0 and 1. This lookup falls in cell 0, while 0/0 needs cell 7 and 180/90
    // needs cell 14, which must raise instead of reading past the end.
    EXPECT_EQ(set->getValue(-170, -90), 0);
    EXPECT_THROW(set->getValue(0, 0), std::out_of_range);
    EXPECT_THROW(set->getImpulseResponse(180, 90), std::out_of_range);
}

TEST(HrirSet, RefusesGridStepsThatDoNotDivideTheCircle)
{
    for (const std::size_t step : {0u, 7u, 720u}) {
        SCOPED_TRACE(step);
        // Both lists are empty, so the step alone causes the refusal: 360 / 7 leaves 3, 720
        // exceeds the circle and 0 cannot divide.
        EXPECT_THROW(voskserial::HrirSet(1, "s", step, {}, {}), std::invalid_argument);
    }
    std::vector<std::unique_ptr<vktl::AudioBuffer<float>>> responses;
    responses.push_back(std::make_unique<vktl::AudioBuffer<float>>(1, vktl::SampleCount(1, 0)));
    // Step 90 is accepted elsewhere; here one response stands beside an empty list of values, and
    // the two must match.
    EXPECT_THROW(voskserial::HrirSet(1, "s", 90, std::move(responses), {}), std::invalid_argument);
}

TEST(HrirDat, RejectsFilesWithUnusableStepsAndReportsMissingSetsAndRates)
{
    const TestFolder folder;
    const voskserial::Factory factory;
    for (const std::int32_t step : {0, -90, 7, 720}) {
        SCOPED_TRACE(step);
        schema::HrirFileT file;
        file.version = datgen::makeVersion(1, 0, 0);
        file.sets.push_back(std::make_unique<schema::HrirSetEntryT>());
        file.sets.back()->step = step;
        // A bad step in a file surfaces as the dat exception, whereas the HrirSet constructor
        // raises std::invalid_argument.
        EXPECT_THROW(factory.createHrirDat(folder.write("hrir.dat", datgen::serialize(file)), 48000),
                     voskserial::FlatbufferDatFileReadableException);
    }
    const auto path = folder.write("good.dat", sample::hrirFile());
    EXPECT_THROW(factory.createHrirDat(path, 48000)->getHrirSet("grid"), voskserial::FlatBufferDatFileHrirNotFoundException);
    EXPECT_THROW(factory.createHrirDat(path, 96000)->getHrirSet("Grid"), voskserial::FlatbufferDatSampleRateNotFoundException);
    EXPECT_THROW(factory.createHrirDat(path, 44100)->getHrirSet("Grid"), voskserial::FlatbufferDatSampleRateNotFoundException)
        << "responses at 44100 Hz but no values";
}

TEST(MrirDat, AFileWithoutABodyReadsAsAnEmptyBody)
{
    // body stays null, so value and pair fall back to zero while a response lookup fails for want
    // of the rate.
    schema::MrirFileT file;
    file.version = datgen::makeVersion(1, 0, 0);
    const TestFolder folder;
    const auto reader = voskserial::Factory().createMrirDat(folder.write("mrir.dat", datgen::serialize(file)));
    EXPECT_EQ(reader->getValue(), 0);
    EXPECT_EQ(reader->getPair(), (voskserial::MrirPair{0, 0}));
    EXPECT_THROW(reader->getImpulseResponseA(48000), voskserial::FlatbufferDatSampleRateNotFoundException);
}

TEST(MtDat, UnknownNamesAndKeysRaiseTheMaterialException)
{
    const TestFolder folder;
    const auto reader = voskserial::Factory().createMtDat(folder.write("mt.dat", sample::mtFile()));
    EXPECT_THROW(reader->getName(4), voskserial::FlatBufferDatFileMtNameNotFoundException);
    EXPECT_THROW(reader->getImpulseResponse(std::string("Wood"), 48000), voskserial::FlatBufferDatFileMtNameNotFoundException);
    EXPECT_THROW(reader->getImpulseResponse(4, 48000), voskserial::FlatBufferDatFileMtNameNotFoundException);
    // Key 1 exists but has a response at 48000 alone, so it is the rate that fails here.
    EXPECT_THROW(reader->getImpulseResponse(1, 44100), voskserial::FlatbufferDatSampleRateNotFoundException);
}

TEST(RirDat, AnEntryWithoutSourcesHasNoneAndUnknownNamesRaise)
{
    const TestFolder folder;
    const auto reader = voskserial::Factory().createRirDat(folder.write("rir.dat", sample::rirFile()));
    // rirFile leaves the sources of room unset; that reads as an empty list with a cleared flag,
    // not as an error.
    const auto sources = reader->getSources("room");
    EXPECT_TRUE(sources.items.empty());
    EXPECT_FALSE(sources.flag);
    EXPECT_EQ(reader->getSourceCount("room"), 0u);
    EXPECT_THROW(reader->getSources("Hall"), voskserial::FlatBufferDatFileRirNameNotFoundException);
    EXPECT_THROW(reader->getSourceCount("x"), voskserial::FlatBufferDatFileRirNameNotFoundException);
    // The file holds keys 1 and 2; an unknown key raises the same exception as an unknown name.
    EXPECT_THROW(reader->getImpulseResponse(3, 48000), voskserial::FlatBufferDatFileRirNameNotFoundException);
    EXPECT_THROW(reader->getName(3), voskserial::FlatBufferDatFileRirNameNotFoundException);
}
