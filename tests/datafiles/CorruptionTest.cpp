/*
 * Damages the bytes of eight kinds of sample file and checks how opening and querying the result
 * ends. families() pairs a file's intact bytes with an exercise function, which creates a reader
 * through the factory and sweeps its queries; open() runs that function and turns the way it ends
 * into an Outcome for the tests to judge. Misses inside a sweep are swallowed by tryQuery, so what
 * reaches open() comes from creating a reader or from calls left unwrapped.
 */
#include "datafiles/Exceptions.h"
#include "datafiles/Factory.h"
#include "datafiles/IAvailableMrirBundleDat.h"
#include "datafiles/IHpcDat.h"
#include "datafiles/IHrirDat.h"
#include "datafiles/IMrirDat.h"
#include "datafiles/IMtDat.h"
#include "datafiles/IPbrirDat.h"
#include "datafiles/IRirDat.h"
#include "datafiles/IVndDat.h"
#include "tests/datafiles/SampleFiles.h"
#include "tests/datafiles/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <limits>

namespace voskserial = voskar::voskserial;
namespace datgen = voskar::datgen;

// Damaged files must give either a working reader or the not-readable exception, and a working
// reader must answer every query within its data. The sanitizer build turns any read outside
// the file's bytes or the unpacked data into a failure.
namespace {

// Takes in what the queries return. No expectation looks at the total, so it may overflow or turn
// into NaN without changing a result.
float sink = 0.0f;

void touch(const vktl::AudioBuffer<float>& buffer)
{
    for (std::uint64_t c = 0; c < buffer.getNumChannels(); ++c)
        for (const auto sample : buffer.getReadSpan(c, {}))
            sink += sample;
}

// Runs a query that may miss; a miss is one of the readers' lookup exceptions.
template <typename Query>
void tryQuery(Query&& query)
{
    // The reader exceptions derive from std::runtime_error, the missing sample rate and the
    // not-readable one among them, so inside a query they count as a miss. Other types, such as
    // std::bad_alloc, pass through and fail the test.
    try {
        query();
    } catch (const std::runtime_error&) {
    } catch (const std::out_of_range&) {
    }
}

constexpr std::int32_t probeRates[] = {44100, 48000, 96000};

void exerciseAvailableMrirBundles(const std::filesystem::path& path)
{
    const auto reader = voskserial::Factory().createAvailableMrirBundleDat(path);
    sink += static_cast<float>(reader->getValue() + reader->getKeys().size() + reader->getNames().size());
    for (const auto& bundle : reader->getBundles())
        sink += static_cast<float>(bundle.name.size() + bundle.value);
}

void exerciseHpc(const std::filesystem::path& path)
{
    const auto reader = voskserial::Factory().createHpcDat(path);
    for (const auto key : reader->getKeys()) {
        tryQuery([&] { sink += static_cast<float>(reader->getName(key).size()); });
        for (const auto rate : probeRates)
            for (const auto variant : {0, 1})
                tryQuery([&] { touch(*reader->getImpulseResponse(key, variant, rate)); });
    }
    for (const auto& name : reader->getNames())
        tryQuery([&] { touch(*reader->getImpulseResponse(name, 1, 48000)); });
}

void exerciseHrir(const std::filesystem::path& path)
{
    for (const auto rate : probeRates) {
        // This reader is bound to one rate when it is created, so the file is opened again for
        // each probe rate, and an exception from any of the three creations ends the exercise.
        const auto reader = voskserial::Factory().createHrirDat(path, rate);
        for (const auto* name : {"Grid", "Sparse"})
            tryQuery([&] {
                // A set that is not found ends in the outer tryQuery; the inner one lets a single
                // missing direction pass and the grid go on.
                const auto set = reader->getHrirSet(name);
                // Nine steps each way, -180, -135 and so on to 180, give 81 directions, among them
                // elevations beyond straight up and down.
                for (int elevation = -180; elevation <= 180; elevation += 45)
                    for (int azimuth = -180; azimuth <= 180; azimuth += 45)
                        tryQuery([&] {
                            touch(set->getImpulseResponse(azimuth, elevation));
                            sink += static_cast<float>(set->getValue(azimuth, elevation));
                        });
            });
    }
}

void exerciseMrir(const std::filesystem::path& path)
{
    const auto reader = voskserial::Factory().createMrirDat(path);
    sink += static_cast<float>(reader->getValue() + reader->getPair().first);
    for (const auto rate : probeRates) {
        // Each response is queried on its own because their rates differ: the sample file has C at
        // 96000 but not at 48000, and a miss in one must not skip the others.
        tryQuery([&] { touch(*reader->getImpulseResponseA(rate)); });
        tryQuery([&] { touch(*reader->getImpulseResponseB(rate)); });
        tryQuery([&] { touch(*reader->getImpulseResponseC(rate)); });
    }
}

void exerciseMt(const std::filesystem::path& path)
{
    const auto reader = voskserial::Factory().createMtDat(path);
    for (const auto key : reader->getKeys())
        for (const auto rate : probeRates)
            tryQuery([&] { touch(*reader->getImpulseResponse(key, rate)); });
    for (const auto& name : reader->getNames())
        tryQuery([&] { touch(*reader->getImpulseResponse(name, 48000)); });
}

void exercisePbrir(const std::filesystem::path& path)
{
    const auto reader = voskserial::Factory().createPbrirDat(path);
    for (const auto rate : reader->getSampleRates()) {
        // Holds pointers into the reader, which outlives them in this function; an entry whose
        // lookup misses is left out.
        std::vector<const voskserial::Pbrir*> entries;
        for (const auto& position : reader->getPositions())
            tryQuery([&] { entries.push_back(&reader->getPbrir(position, rate)); });
        if (const auto lfe = reader->getLfeId())
            tryQuery([&] { entries.push_back(&reader->getPbrir(*lfe, rate)); });
        for (const auto* entry : entries)
            for (int orientation = -180; orientation <= 180; orientation += 90) {
                // The direct (0) and late (1) responses are queried apart. In the sample file the
                // direct grid steps by 90 degrees and the late one by 180, so -90 and 90 lie off
                // the late grid.
                tryQuery([&] { touch(entry->getImpulseResponse(0, orientation)); });
                tryQuery([&] { touch(entry->getImpulseResponse(1, orientation)); });
                tryQuery([&] {
                    sink += static_cast<float>(entry->getItdSamples(orientation) + entry->getLateDelaySamples(orientation));
                });
            }
    }
}

void exerciseRir(const std::filesystem::path& path)
{
    const auto reader = voskserial::Factory().createRirDat(path);
    for (const auto key : reader->getKeys())
        for (const auto rate : probeRates)
            tryQuery([&] { touch(*reader->getImpulseResponse(key, rate)); });
    for (const auto& name : reader->getNames())
        tryQuery([&] {
            for (const auto& item : reader->getSources(name).items)
                sink += item.weight + static_cast<float>(item.first + reader->getSourceCount(name));
        });
}

void exerciseVnd(const std::filesystem::path& path)
{
    const auto reader = voskserial::Factory().createVndDat(path);
    for (const auto key : {4, 0})
        for (const auto rate : probeRates)
            tryQuery([&] { touch(*reader->getImpulseResponse(key, rate)); });
}

struct Family {
    const char* identifier;
    datgen::Bytes bytes;
    std::function<void(const std::filesystem::path&)> exercise;
};

std::vector<Family> families()
{
    // Order matters: the non-finite sample test picks entries by index, from 1 for HPIR to 7 for
    // VEND.
    return {
        {"MRDR", sample::availableMrirBundleFile(), exerciseAvailableMrirBundles},
        {"HPIR", sample::hpcFile(), exerciseHpc},
        {"HRIR", sample::hrirFile(), exerciseHrir},
        {"MRIR", sample::mrirFile(), exerciseMrir},
        {"MTIR", sample::mtFile(), exerciseMt},
        {"BRIR", sample::pbrirFile(), exercisePbrir},
        {"REIR", sample::rirFile(), exerciseRir},
        {"VEND", sample::vndFile(), exerciseVnd},
    };
}

enum class Outcome { reader, notReadable, sampleRateNotFound };

// A damaged impulse-response file may also lose a served rate in one of its orientations, which
// the reader reports as a missing sample rate.
Outcome open(const Family& family, const std::filesystem::path& path)
{
    // An exception of another type leaves this function and fails the whole test, and the families
    // still to come are not run.
    try {
        family.exercise(path);
        return Outcome::reader;
    } catch (const voskserial::FlatbufferDatFileReadableException&) {
        return Outcome::notReadable;
    } catch (const voskserial::FlatbufferDatSampleRateNotFoundException&) {
        return Outcome::sampleRateNotFound;
    }
}

void expectAllowed(const Family& family, Outcome outcome)
{
    if (outcome == Outcome::sampleRateNotFound) {
        // A missing rate is allowed for BRIR alone; the other two outcomes pass for each family.
        EXPECT_STREQ(family.identifier, "BRIR");
    }
}

} // namespace

TEST(Corruption, EveryIntactSampleFileGivesAReader)
{
    const TestFolder folder;
    for (const auto& family : families()) {
        SCOPED_TRACE(family.identifier);
        // The baseline for the damage tests. Since tryQuery hides misses, this shows that creation
        // and the unwrapped calls work, not that each query hits.
        EXPECT_EQ(open(family, folder.write("intact.dat", family.bytes)), Outcome::reader);
    }
}

// Only the alignment padding after the last object (less than eight bytes) may be cut without
// losing data.
TEST(Corruption, EveryTruncationThatLosesDataIsNotReadable)
{
    constexpr std::size_t maximumPadding = 7;
    const TestFolder folder;
    for (const auto& family : families()) {
        SCOPED_TRACE(family.identifier);
        for (std::size_t length = 0; length < family.bytes.size(); ++length) {
            SCOPED_TRACE(length);
            const auto outcome = open(family, folder.write("cut.dat", datgen::truncated(family.bytes, length)));
            // For a 100-byte file, lengths 0 to 92 must fail (92 + 7 = 99 < 100), while 93 to 99
            // may have lost padding alone and may also give a reader.
            if (length + maximumPadding < family.bytes.size())
                EXPECT_EQ(outcome, Outcome::notReadable);
            else
                EXPECT_NE(outcome, Outcome::sampleRateNotFound);
        }
    }
}

TEST(Corruption, SeededByteFlipsGiveAReaderOrTheNotReadableException)
{
    const TestFolder folder;
    constexpr std::uint32_t seedsPerFamily = 500;
    for (const auto& family : families()) {
        SCOPED_TRACE(family.identifier);
        int readers = 0;
        for (std::uint32_t seed = 1; seed <= seedsPerFamily; ++seed) {
            SCOPED_TRACE(seed);
            // The last argument cycles through 2, 3, 4 and 1 as the seed goes 1, 2, 3, 4. The seed
            // is in the trace, so a failing run names the arguments to repeat it.
            const auto path = folder.write("flipped.dat", datgen::withFlippedBytes(family.bytes, seed, 1 + seed % 4));
            const auto outcome = open(family, path);
            expectAllowed(family, outcome);
            readers += outcome == Outcome::reader;
        }
        // Flips that land in samples or values leave a readable file; without any such file the
        // sweep would only exercise the verifier, not the readers' queries.
        EXPECT_GT(readers, 0);
    }
}

namespace {

// The file with the first stored sample of that value replaced by another float.
datgen::Bytes withSampleReplaced(datgen::Bytes bytes, float stored, float replacement)
{
    // Searches for the bit pattern at any byte offset, which is why the value must occur nowhere
    // else. The pattern has the host's byte order and FlatBuffers stores little-endian, so the
    // match needs a little-endian host.
    const auto pattern = std::bit_cast<std::array<std::uint8_t, 4>>(stored);
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (found == bytes.end())
        return {};
    const auto with = std::bit_cast<std::array<std::uint8_t, 4>>(replacement);
    // Four bytes replace four, so each offset in the file stays valid and the sample's value is
    // the one thing changed.
    std::copy(with.begin(), with.end(), found);
    return bytes;
}

} // namespace

// A response sample that is NaN or infinite would reach the convolvers and stay in their state:
// the file is not readable. Finite extremes stay readable.
TEST(Corruption, AResponseWithANonFiniteSampleIsNotReadable)
{
    // A sample value each family's file holds in a response and nowhere else.
    struct Stored {
        // Index into families(). Index 0, MRDR, is left out: its exercise asks for no response.
        std::size_t family;
        float sample;
    };
    const Stored stored[] = {{1, 2.0f}, {2, -1.0f}, {3, 9.0f}, {4, 0.25f}, {5, 0.125f}, {6, 6.0f}, {7, 3.0f}};
    struct Replacement {
        const char* what;
        float sample;
        Outcome outcome;
    };
    const Replacement replacements[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN(), Outcome::notReadable},
        {"+Inf", std::numeric_limits<float>::infinity(), Outcome::notReadable},
        {"-Inf", -std::numeric_limits<float>::infinity(), Outcome::notReadable},
        {"the largest float", std::numeric_limits<float>::max(), Outcome::reader},
        {"a denormal", std::numeric_limits<float>::denorm_min(), Outcome::reader},
    };
    const TestFolder folder;
    const auto all = families();
    for (const auto& [index, sample] : stored) {
        const auto& family = all[index];
        SCOPED_TRACE(family.identifier);
        for (const auto& replacement : replacements) {
            SCOPED_TRACE(replacement.what);
            const auto bytes = withSampleReplaced(family.bytes, sample, replacement.sample);
            // Guards the next check: a value that is not found gives empty bytes, and an empty
            // file is not readable either, so the NaN and infinity cases would pass without
            // testing anything.
            ASSERT_FALSE(bytes.empty());
            EXPECT_EQ(open(family, folder.write("replaced.dat", bytes)), replacement.outcome);
        }
    }
}
