/*
 * Describes a data file as text after choosing a summary function by the file's four-character
 * identifier. Each summary first opens the file with the matching reader class, so a file the
 * reader refuses is dropped before its tables are walked. All but the bundle summary then load the
 * file a second time as a VerifiedFile and print from its raw tables, where absent vectors and
 * strings show up as null pointers. inspect collects the text in a buffer and passes it on only
 * once the summary has finished, turning exceptions into a message and exit code 1.
 */
#include "tools/datgen/DatSummary.h"

#include "datafiles/AvailableMrirBundleDat.h"
#include "datafiles/Exceptions.h"
#include "datafiles/Factory.h"
#include "datafiles/HpcDat.h"
#include "datafiles/HrirDat.h"
#include "datafiles/MrirDat.h"
#include "datafiles/MtDat.h"
#include "datafiles/PbrirDat.h"
#include "datafiles/RirDat.h"
#include "datafiles/VndDat.h"
#include "datafiles/internal/DatBuffer.h"
#include "tools/datgen/DatFixtures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace voskar::datgen {
namespace {

using voskserial::Factory;

// The file read again for the parts of the summary the readers do not offer. It is verified
// again, since the file may have changed since its reader read it.
template <typename Root>
class VerifiedFile final {
public:
    // Loads the whole file and runs both checks before any access is possible, because GetRoot
    // itself checks nothing. A file that cannot be opened leaves bytes_ empty and goes to the same
    // checks.
    VerifiedFile(const std::filesystem::path& path, std::string_view identifier)
    {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        voskserial::internal::checkIdentifier(bytes_, identifier);
        // The lambda binds Root to the generic verify function, which supplies the verifier and
        // the identifier.
        voskserial::internal::verify(
            bytes_, identifier, [](flatbuffers::Verifier& verifier, const char* id) { return verifier.VerifyBuffer<Root>(id); });
    }

    // Table pointers obtained here point into bytes_, so they must not outlive this object.
    const Root* operator->() const { return flatbuffers::GetRoot<Root>(bytes_.data()); }

private:
    // Must stay unchanged after construction, since the verification holds for exactly these
    // bytes.
    Bytes bytes_;
};

void printVersion(std::ostream& out, const voskserial::IVersionedDat& reader)
{
    const auto version = reader.getVersion();
    out << "version: " << version.major << '.' << version.minor << '.' << version.patch << '\n';
}

// Works for any container with size() and iteration, and prints for example "rates (2): 44100
// 48000". It ends the line, so callers print their prefix first and call this last.
template <typename Vector>
void printList(std::ostream& out, const char* label, const Vector& items)
{
    out << label << " (" << items.size() << "):";
    for (const auto& item : items)
        out << ' ' << item;
    out << '\n';
}

// One quoted name per line keeps names with spaces, and empty names, recognizable.
template <typename Strings>
void printNames(std::ostream& out, const char* label, const Strings& names)
{
    out << label << " (" << names.size() << "):\n";
    for (const auto& name : names)
        out << "  \"" << name << "\"\n";
}

// Accepts null, which FlatBuffers returns for an absent vector, and gives an empty set for it. The
// set sorts and removes duplicates: 48000, 44100, 48000 becomes 44100, 48000.
template <typename RateList>
std::set<std::int32_t> ratesOf(const RateList* rates)
{
    std::set<std::int32_t> found;
    if (rates != nullptr)
        for (const auto* rate : *rates)
            found.insert(rate->sampleRate());
    return found;
}

// Summarizes one list of responses by its orientation range, rates and response lengths. A direct
// grid of 30 degrees at 48000 Hz with 8 samples prints "12 orientations from -150 to 180", one
// rate and the length 8. Duplicated orientations are counted each time, while rates and lengths
// are listed once.
template <typename Responses>
void printGrid(std::ostream& out, const char* label, const Responses* list)
{
    std::vector<int> orientations;
    std::set<std::int32_t> rates;
    std::set<std::size_t> lengths;
    if (list != nullptr)
        for (const auto* responses : *list) {
            orientations.push_back(responses->orientation());
            // An orientation without rates has already been counted and only adds nothing to the
            // rates and lengths.
            if (responses->rates() == nullptr)
                continue;
            for (const auto* rate : *responses->rates()) {
                rates.insert(rate->sampleRate());
                // The first channel stands for the whole response. A rate without channels or
                // samples is still listed, but gives no length.
                if (rate->channels() != nullptr && rate->channels()->size() > 0 && rate->channels()->Get(0)->samples())
                    lengths.insert(rate->channels()->Get(0)->samples()->size());
            }
        }
    out << "    " << label << ": " << orientations.size() << " orientations";
    // On an empty list min_element returns the end iterator, which must not be dereferenced. The
    // range is searched for because a file may hold its orientations in any order.
    if (!orientations.empty())
        out << " from " << *std::min_element(orientations.begin(), orientations.end()) << " to "
            << *std::max_element(orientations.begin(), orientations.end());
    // The inserted separator yields the stream itself, so printList carries on with the same line.
    printList(out << ", ", "rates", rates);
    out << "      lengths:";
    for (const auto length : lengths)
        out << ' ' << length;
    out << '\n';
}

void summarizeHpc(std::ostream& out, const std::filesystem::path& path)
{
    const voskserial::HpcDat reader(path, Factory());
    printVersion(out, reader);
    const VerifiedFile<schema::HpcFile> file(path, schema::HpcFileIdentifier());
    const auto count = file->entries() ? file->entries()->size() : 0;
    out << "headphone models (" << count << "):\n";
    for (flatbuffers::uoffset_t i = 0; i < count; ++i) {
        const auto* entry = file->entries()->Get(i);
        // An absent name is a null pointer and is printed as an empty one.
        out << "  key " << entry->key() << " \"" << (entry->name() ? entry->name()->str() : std::string()) << "\"\n";
        if (entry->variants() == nullptr)
            continue;
        // Variants are printed in file order, one line each, even when two carry the same flag.
        for (const auto* variant : *entry->variants())
            printList(out << "    variant flag " << (variant->flag() ? "set" : "clear") << ", ", "rates",
                      ratesOf(variant->rates()));
    }
}

void summarizePbrir(std::ostream& out, const std::filesystem::path& path)
{
    const voskserial::PbrirDat reader(path, Factory());
    printVersion(out, reader);
    printList(out, "sample rates", reader.getSampleRates());
    const auto [step0, step1] = reader.getOrientationSteps();
    out << "orientation steps: direct " << step0 << ", late " << step1 << '\n';
    // The id is optional, so it is tested before it is dereferenced.
    out << "LFE id: " << (reader.getLfeId() ? std::to_string(*reader.getLfeId()) : std::string("none")) << '\n';
    std::vector<std::string> positions;
    // Each position becomes one word such as "-30/0", so that printList can separate them by
    // spaces.
    for (const auto& position : reader.getPositions())
        positions.push_back(std::to_string(position.azimuth) + '/' + std::to_string(position.elevation));
    printList(out, "positions (azimuth/elevation)", positions);

    const VerifiedFile<schema::PbrirFile> file(path, schema::PbrirFileIdentifier());
    const auto count = file->entries() ? file->entries()->size() : 0;
    out << "entries (" << count << "):\n";
    for (flatbuffers::uoffset_t i = 0; i < count; ++i) {
        const auto* entry = file->entries()->Get(i);
        // The position is used without a null test because it is a required field, and
        // verification refuses a table that lacks one.
        out << "  id " << entry->id() << " at " << entry->position()->azimuth() << '/' << entry->position()->elevation()
            << (entry->lfe() ? " (LFE)" : "") << '\n';
        printGrid(out, "direct", entry->direct());
        printGrid(out, "late", entry->late());
    }
}

// Prints only what the reader offers, so the file is not loaded a second time here.
void summarizeAvailableMrirBundles(std::ostream& out, const std::filesystem::path& path)
{
    const voskserial::AvailableMrirBundleDat reader(path, Factory());
    printVersion(out, reader);
    out << "value: " << reader.getValue() << '\n';
    printList(out, "keys", reader.getKeys());
    printNames(out, "names", reader.getNames());
    out << "bundles (" << reader.getBundles().size() << "):\n";
    for (const auto& bundle : reader.getBundles())
        out << "  \"" << bundle.name << "\" value " << bundle.value << '\n';
}

void summarizeHrir(std::ostream& out, const std::filesystem::path& path)
{
    // The reader's rate only matters for the sets it hands out; the summary lists the file's sets.
    const voskserial::HrirDat reader(path, 0, std::make_unique<Factory>());
    printVersion(out, reader);
    const VerifiedFile<schema::HrirFile> file(path, schema::HrirFileIdentifier());
    const auto count = file->sets() ? file->sets()->size() : 0;
    out << "sets (" << count << "):\n";
    for (flatbuffers::uoffset_t i = 0; i < count; ++i) {
        const auto* set = file->sets()->Get(i);
        // Union of the rates over all directions of the set. A rate that only one direction has is
        // listed too, so the line does not promise that every direction has every rate.
        std::set<std::int32_t> rates;
        if (set->directions() != nullptr)
            for (const auto* direction : *set->directions())
                rates.merge(ratesOf(direction->rates()));
        // Ends with a separator and no line break, because the rate list below completes the line.
        out << "  id " << set->id() << " \"" << (set->name() ? set->name()->str() : std::string()) << "\" step " << set->step()
            << ", " << (set->directions() ? set->directions()->size() : 0) << " directions, ";
        printList(out, "rates", rates);
    }
}

void summarizeMrir(std::ostream& out, const std::filesystem::path& path)
{
    const voskserial::MrirDat reader(path, Factory());
    printVersion(out, reader);
    out << "value: " << reader.getValue() << '\n';
    const auto pair = reader.getPair();
    out << "pair: " << pair.first << ", " << pair.second << '\n';
    const VerifiedFile<schema::MrirFile> file(path, schema::MrirFileIdentifier());
    // The body may be absent, in which case each of the three lists is passed on as null and
    // printed with a count of 0.
    const auto* body = file->body();
    printList(out, "rates A", ratesOf(body ? body->responsesA() : nullptr));
    printList(out, "rates B", ratesOf(body ? body->responsesB() : nullptr));
    printList(out, "rates C", ratesOf(body ? body->responsesC() : nullptr));
}

// Shared by the three families whose root has an entries vector with a key and rates in each
// entry.
template <typename Root>
void printKeyedEntries(std::ostream& out, const VerifiedFile<Root>& file)
{
    const auto count = file->entries() ? file->entries()->size() : 0;
    out << "entries (" << count << "):\n";
    for (flatbuffers::uoffset_t i = 0; i < count; ++i) {
        const auto* entry = file->entries()->Get(i);
        out << "  key " << entry->key();
        // Whether the entry type has a name is decided at compile time, so a family without that
        // accessor still compiles and just prints no name.
        if constexpr (requires { entry->name(); })
            out << " \"" << (entry->name() ? entry->name()->str() : std::string()) << '"';
        printList(out << ", ", "rates", ratesOf(entry->rates()));
    }
}

void summarizeMt(std::ostream& out, const std::filesystem::path& path)
{
    const voskserial::MtDat reader(path, Factory());
    printVersion(out, reader);
    // The temporary VerifiedFile lives until the call returns, so the table pointers used inside
    // it stay valid.
    printKeyedEntries(out, VerifiedFile<schema::MtFile>(path, schema::MtFileIdentifier()));
}

void summarizeRir(std::ostream& out, const std::filesystem::path& path)
{
    const voskserial::RirDat reader(path, Factory());
    printVersion(out, reader);
    printKeyedEntries(out, VerifiedFile<schema::RirFile>(path, schema::RirFileIdentifier()));
    // These lines follow the reader's list of names rather than the raw entries printed above.
    for (const auto& name : reader.getNames())
        out << "  sources of \"" << name << "\": " << reader.getSourceCount(name) << '\n';
}

void summarizeVnd(std::ostream& out, const std::filesystem::path& path)
{
    const voskserial::VndDat reader(path, Factory());
    printVersion(out, reader);
    printKeyedEntries(out, VerifiedFile<schema::VndFile>(path, schema::VndFileIdentifier()));
}

// The four characters at bytes 4 to 7, or an empty text for a shorter file.
std::string identifierOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char header[8] = {};
    // Fewer than 8 bytes make the read fail, and the resulting empty text matches no key in the
    // summary table.
    if (!in.read(header, sizeof header))
        return {};
    // The length is given because the four characters have no terminating null.
    return std::string(header + 4, 4);
}

} // namespace

int inspect(const std::filesystem::path& path, std::ostream& out, std::ostream& err)
{
    using Summary = void (*)(std::ostream&, const std::filesystem::path&);
    // The keys are the identifiers as stored in the files. A new family needs its summary function
    // and an entry here, otherwise its files are refused as unknown.
    static const std::map<std::string, Summary> summaries{
        {"HPIR", summarizeHpc},  {"BRIR", summarizePbrir}, {"MRDR", summarizeAvailableMrirBundles},
        {"HRIR", summarizeHrir}, {"MRIR", summarizeMrir},  {"MTIR", summarizeMt},
        {"REIR", summarizeRir},  {"VEND", summarizeVnd},
    };
    try {
        std::error_code error;
        // The overload with an error code returns false instead of throwing, so a missing path, a
        // folder and a failed lookup all end in the same exception.
        if (!std::filesystem::is_regular_file(path, error))
            throw voskserial::FlatbufferDatFileNotFoundException();
        const auto identifier = identifierOf(path);
        const auto summary = summaries.find(identifier);
        if (summary == summaries.end())
            throw voskserial::FlatbufferDatFileReadableException();
        // Nothing is printed for a file that a reader rejects half way.
        std::ostringstream text;
        text << "file: " << path.string() << '\n' << "identifier: " << identifier << '\n';
        // An exception from here skips the output below, and the partial text is discarded with
        // the buffer.
        summary->second(text, path);
        out << text.str();
        return 0;
    } catch (const std::exception& failure) {
        // Covers every failure derived from std::exception, including those of the readers, the
        // verification and the standard library.
        err << path.string() << ": " << failure.what() << '\n';
        return 1;
    }
}

} // namespace voskar::datgen
