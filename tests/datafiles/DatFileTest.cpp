/*
 * Checks the way from a path on disk to a reader: which paths and modes the stream accepts, which
 * broken layouts are refused, and which exception and text come out. The tests that span the eight
 * kinds of file use families(), whose functions just create a reader and drop it. The last test
 * hands HpcDat a stub factory instead of the real one, since its two stream failures are hard to
 * bring about with a real file.
 */
#include "datafiles/Exceptions.h"
#include "datafiles/Factory.h"
#include "datafiles/Fstream.h"
#include "datafiles/HpcDat.h"
#include "datafiles/IAvailableMrirBundleDat.h"
#include "datafiles/IHrirDat.h"
#include "datafiles/IMrirDat.h"
#include "datafiles/IMtDat.h"
#include "datafiles/IPbrirDat.h"
#include "datafiles/IRirDat.h"
#include "datafiles/IVndDat.h"
#include "datafiles/NarrowPath.h"
#include "tests/datafiles/SampleFiles.h"
#include "tests/datafiles/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace voskserial = voskar::voskserial;
namespace datgen = voskar::datgen;
namespace schema = voskar::voskserial::schema;

namespace {

struct Family {
    const char* identifier;
    std::function<void(const std::filesystem::path&)> open;
};

// Opens a file with each family's reader through the factory.
std::vector<Family> families()
{
    const voskserial::Factory factory;
    // Each function holds its own copy of the factory through [=]; a reference would dangle once
    // families() returns.
    return {
        {"MRDR", [=](const auto& path) { factory.createAvailableMrirBundleDat(path); }},
        {"HPIR", [=](const auto& path) { factory.createHpcDat(path); }},
        {"HRIR", [=](const auto& path) { factory.createHrirDat(path, 48000); }},
        {"MRIR", [=](const auto& path) { factory.createMrirDat(path); }},
        {"MTIR", [=](const auto& path) { factory.createMtDat(path); }},
        {"BRIR", [=](const auto& path) { factory.createPbrirDat(path); }},
        {"REIR", [=](const auto& path) { factory.createRirDat(path); }},
        {"VEND", [=](const auto& path) { factory.createVndDat(path); }},
    };
}

} // namespace

TEST(Fstream, OpensRegularFilesForReadingOnlyAndMapsSeekDirections)
{
    const TestFolder folder;
    // Each byte equals its offset, so a byte read back tells where the stream stood.
    const auto path = folder.write("ten.bin", datgen::Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    voskserial::fstream stream;
    stream.open(path, voskserial::openModeInput | voskserial::openModeBinary);
    ASSERT_TRUE(stream.good());
    ASSERT_TRUE(stream.is_open());
    stream.seekg(0, voskserial::seekEnd);
    EXPECT_EQ(stream.tellg(), 10);
    stream.seekg(3, voskserial::seekBegin);
    // 3 from the start plus 2 from there is offset 5, which holds the byte 5.
    stream.seekg(2, voskserial::seekCurrent);
    char byte = 0;
    stream.read(&byte, 1);
    EXPECT_EQ(byte, 5);
    // From offset 8 two of the ten bytes are left, so a read of four falls short.
    stream.seekg(std::int64_t{8});
    char tail[4] = {};
    stream.read(tail, 4);
    EXPECT_FALSE(stream.good()) << "a short read fails the stream";
    stream.close();
    EXPECT_FALSE(stream.is_open());

    struct Case {
        const char* name;
        std::filesystem::path path;
        int mode;
    };
    // The unknown bit comes along with the input mode and is refused all the same, so an extra bit
    // is not just masked away. Each refusal must show in both good() and is_open().
    const Case refused[] = {
        {"folder", folder.path(), voskserial::openModeInput | voskserial::openModeBinary},
        {"missing file", folder.path() / "missing.dat", voskserial::openModeInput | voskserial::openModeBinary},
        {"output mode", path, 2 | voskserial::openModeBinary},
        {"input and output", path, voskserial::openModeInput | 2},
        {"unknown bit", path, voskserial::openModeInput | 64},
        {"no mode", path, 0},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // A new stream for each case, so the failure of one cannot satisfy the checks of the next.
        voskserial::fstream refusing;
        refusing.open(c.path, c.mode);
        EXPECT_FALSE(refusing.good());
        EXPECT_FALSE(refusing.is_open());
    }

    voskserial::fstream seeking;
    seeking.open(path, voskserial::openModeInput);
    seeking.seekg(0, 3);
    EXPECT_FALSE(seeking.good()) << "an unknown seek direction fails the stream";
    // A failed stream gives -1 instead of a position, the same answer FailingStream gives below
    // when its length query fails.
    EXPECT_EQ(seeking.tellg(), -1);
}

TEST(DatFile, OpensFilesByTheirUtf8Names)
{
    const TestFolder folder;
    // The name holds a two-byte and a three-byte UTF-8 sequence, which takes the round trip below
    // beyond plain ASCII.
    const auto narrow = voskserial::toNarrowPath(folder.path() / "Kopfh\xC3\xB6rer \xE2\x80\x93 48000.dat");
    EXPECT_EQ(voskserial::toNarrowPath(voskserial::fromNarrowPath(narrow)), narrow);
    const auto path = voskserial::fromNarrowPath(narrow);
    datgen::writeFile(path, sample::hpcFile());
    EXPECT_EQ(voskserial::Factory().createHpcDat(path)->getNames(), std::vector<std::string>{"H"});
}

TEST(DatFile, MissingFilesAndFoldersAreNotFoundForEveryFamily)
{
    const TestFolder folder;
    for (const auto& family : families()) {
        SCOPED_TRACE(family.identifier);
        EXPECT_THROW(family.open(folder.path() / "missing.dat"), voskserial::FlatbufferDatFileNotFoundException);
        // A folder exists but the stream refuses to open it, as the Fstream test shows, so it must
        // end like a missing file and not as one that is not readable.
        EXPECT_THROW(family.open(folder.path()), voskserial::FlatbufferDatFileNotFoundException);
    }
}

TEST(DatFile, BrokenOrForeignFilesAreNotReadableForEveryFamily)
{
    const TestFolder folder;
    for (const auto& family : families()) {
        SCOPED_TRACE(family.identifier);
        // BRIR is the foreign identifier for seven families; for BRIR itself that would be its
        // own, so it gets HPIR.
        const auto foreign = std::string(family.identifier) == "BRIR" ? "HPIR" : "BRIR";
        const auto good = datgen::rootWithoutFields(family.identifier);
        struct Case {
            const char* name;
            datgen::Bytes bytes;
        };
        // The header is a four-byte root offset and a four-byte identifier, so seven bytes are one
        // short, and a root offset of 5 points into bytes 4 to 7, where the identifier stands. The
        // lowercase identifier is the family's own for HPIR and BRIR; the other families get brir.
        const Case cases[] = {
            {"empty file", {}},
            {"seven bytes", datgen::truncated(good, 7)},
            {"foreign identifier", datgen::rootWithoutFields(foreign)},
            {"lowercase identifier", datgen::withIdentifier(good, std::string(family.identifier) == "HPIR" ? "hpir" : "brir")},
            {"without the required version", good},
            {"root offset past the end", datgen::withRootOffset(good, 4096)},
            {"root offset into the identifier", datgen::withRootOffset(good, 5)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_THROW(family.open(folder.write("broken.dat", c.bytes)), voskserial::FlatbufferDatFileReadableException);
        }
    }
}

TEST(DatFile, ReaderFailuresCarryTheirFixedTexts)
{
    struct Case {
        std::function<void()> raise;
        const char* text;
    };
    // The texts are compared whole, and the DatSummary test looks for two of them in the tool's
    // error output, so a changed text has to change in both places.
    const Case cases[] = {
        {[] { throw voskserial::FlatbufferDatFileNotFoundException(); }, "Flatbuffer .dat file not found"},
        {[] { throw voskserial::FlatbufferDatFileReadableException(); }, "Flatbuffer .dat file not readable"},
        {[] { throw voskserial::FlatbufferDatSampleRateNotFoundException(); },
         "sample rate doesn't exist in the loaded Flatbuffer .dat file"},
        {[] { throw voskserial::FlatBufferDatFileHpcNameNotFoundException(); },
         "Headphone type doesn't exist in the loaded Flatbuffer .dat file"},
        {[] { throw voskserial::FlatBufferDatFilePbrirPositionNotFoundException(); },
         "Speaker position doesn't exist in the loaded Flatbuffer .dat file"},
        {[] { throw voskserial::FlatBufferDatFilePbrirIdNotFoundException(); },
         "Id doesn't exist in the loaded Flatbuffer .dat file"},
        {[] { throw voskserial::FlatBufferDatFilePbrirListenerOrientationNotFoundException(); },
         "Listener orientation doesn't exist in the loaded Flatbuffer .dat file"},
        {[] { throw voskserial::FlatBufferDatFileHrirNotFoundException(); },
         "HrirSet doesn't exist in the loaded Flatbuffer .dat file"},
        {[] { throw voskserial::FlatBufferDatFileMtNameNotFoundException(); },
         "Material IR doesn't exist in the loaded Flatbuffer .dat file"},
        {[] { throw voskserial::FlatBufferDatFileRirNameNotFoundException(); },
         "VirtualAcoustics::Type doesn't exist in the loaded Flatbuffer .dat file"},
        {[] { throw voskserial::FlatBufferDatFileVndNameNotFoundException(); },
         "VelvetNoiseDecorrelation IR doesn't exist in the loaded Flatbuffer .dat file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            c.raise();
            // Reached if raise() returns; without it a case that throws nothing would pass.
            ADD_FAILURE() << "nothing raised";
        } catch (const std::runtime_error& failure) {
            // Catching by the base class also checks that each exception is a std::runtime_error;
            // another type would escape and fail the test.
            EXPECT_STREQ(failure.what(), c.text);
        }
    }
}

// A stream that opens but whose length query fails, and one whose read comes up short.
TEST(DatFile, AFailedLengthQueryOrAShortReadIsNotReadable)
{
    // Starts out open and good whatever path it gets, so a later failure cannot be taken for a
    // missing file. The flag chooses where it breaks: at tellg() when set, otherwise at the first
    // read().
    class FailingStream final : public voskserial::Ifstream {
    public:
        explicit FailingStream(bool failLength) : failLength_(failLength) {}
        void open(const std::filesystem::path&, int) override {}
        void close() override {}
        bool good() const override { return good_; }
        bool is_open() const override { return true; }
        void seekg(std::int64_t, int) override {}
        void seekg(std::int64_t) override {}
        // Leaves the buffer untouched and turns the stream bad, as a read with no data left would.
        void read(char*, std::int64_t) override { good_ = false; }
        std::int64_t tellg() override
        {
            if (failLength_)
                good_ = false;
            // 64 promises bytes that read() then does not deliver; -1 comes with a stream already
            // turned bad.
            return failLength_ ? -1 : 64;
        }

    private:
        bool failLength_;
        bool good_ = true;
    };
    // Hands the failing stream to the reader under test. The test relies on createFstream() alone;
    // the other methods return null.
    class StreamFactory final : public voskserial::IFactory {
    public:
        explicit StreamFactory(bool failLength) : failLength_(failLength) {}
        std::unique_ptr<voskserial::Ifstream> createFstream() const override
        {
            return std::make_unique<FailingStream>(failLength_);
        }
        std::unique_ptr<voskserial::IAvailableMrirBundleDat>
        createAvailableMrirBundleDat(const std::filesystem::path&) const override
        {
            return nullptr;
        }
        std::unique_ptr<voskserial::IHpcDat> createHpcDat(const std::filesystem::path&) const override { return nullptr; }
        std::unique_ptr<voskserial::IHrirDat> createHrirDat(const std::filesystem::path&, std::int32_t) const override
        {
            return nullptr;
        }
        std::unique_ptr<voskserial::IHrirSet> createHrirSet(std::int32_t, std::string, std::size_t,
                                                            std::vector<std::unique_ptr<vktl::AudioBuffer<float>>>,
                                                            std::vector<std::int32_t>) const override
        {
            return nullptr;
        }
        std::unique_ptr<voskserial::IMrirDat> createMrirDat(const std::filesystem::path&) const override { return nullptr; }
        std::unique_ptr<voskserial::IMtDat> createMtDat(const std::filesystem::path&) const override { return nullptr; }
        std::unique_ptr<voskserial::IPbrirDat> createPbrirDat(const std::filesystem::path&) const override { return nullptr; }
        std::unique_ptr<voskserial::IRirDat> createRirDat(const std::filesystem::path&) const override { return nullptr; }
        std::unique_ptr<voskserial::IVndDat> createVndDat(const std::filesystem::path&) const override { return nullptr; }

    private:
        bool failLength_;
    };
    for (const bool failLength : {true, false}) {
        SCOPED_TRACE(failLength ? "length query fails" : "read comes up short");
        // The file any.dat need not exist, because the stub's open() ignores its path. The stub
        // factory is a temporary that lives until the constructor has finished or thrown.
        EXPECT_THROW(voskserial::HpcDat("any.dat", StreamFactory(failLength)), voskserial::FlatbufferDatFileReadableException);
    }
}
