/*
 * Turns the text of a YAML document into typed setups and then into a result made of raw arrays.
 * The typed readers throw on bad input, and loudspeaker_setups_parse maps those exceptions to
 * status numbers. On success makeRecords copies the strings and numbers into fresh allocations, so
 * the result does not depend on the parsed document. The caller must pass each result, failures
 * included, to loudspeaker_setups_free exactly once.
 */
#include "dsp/LoudspeakerSetups.h"

#include "dsp/YamlNode.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>

namespace voskar::vkcl {

namespace {

Loudspeaker readLoudspeaker(YamlNode& item)
{
    // The match is exact and case-sensitive. The scalar test comes first so that a map entry never
    // reaches asString.
    if (item.isScalar() && item.asString() == "lfe") {
        return Loudspeaker{"LFE", 0.0f, 0.0f, 0.0f, true};
    }
    Loudspeaker loudspeaker;
    loudspeaker.label = item["label"].asString();
    loudspeaker.elevation = item["elevation"].asFloat();
    loudspeaker.azimuth = item["azimuth"].asFloat();
    return loudspeaker;
}

// atoi's reading of a number, but saturating instead of overflowing into undefined behaviour.
std::int64_t readLeadingInteger(const std::string& piece)
{
    // A piece without leading digits gives 0, "3-beta" gives 3, and 99999999999999999999 gives
    // 9223372036854775807.
    return std::strtoll(piece.c_str(), nullptr, 10);
}

} // namespace

Version parseVersion(const std::string& text)
{
    // Static, so the pattern is compiled once, on the first call.
    static const std::regex separator("\\.+", std::regex::ECMAScript);
    // Index -1 selects the text between the matches. "1..2.3" gives three pieces; so does ".1.2",
    // whose first piece is empty and reads as 0. An empty piece at the end is dropped, so "1.2.3."
    // passes and "1.2." fails.
    const std::vector<std::string> pieces(std::sregex_token_iterator(text.begin(), text.end(), separator, -1),
                                          std::sregex_token_iterator());
    if (pieces.size() != 3) {
        throw InvalidVersionString();
    }
    return Version{readLeadingInteger(pieces[0]), readLeadingInteger(pieces[1]), readLeadingInteger(pieces[2])};
}

LoudspeakerSetups readLoudspeakerSetups(YamlNode& document)
{
    LoudspeakerSetups result;
    // The version is read before the setups, so a document with faults in both reports the
    // version's.
    result.version = parseVersion(document["version"].asString());
    for (auto& entry : document["setups"].asSequence()) {
        LoudspeakerSetup setup;
        setup.name = entry["name"].asString();
        for (auto& item : entry["loudspeakers"].asSequence()) {
            setup.loudspeakers.push_back(readLoudspeaker(item));
        }
        result.setups.push_back(std::move(setup));
    }
    return result;
}

LoudspeakerSetups parseLoudspeakerSetups(const std::string& text)
{
    auto document = YamlNode::load(text);
    return readLoudspeakerSetups(document);
}

} // namespace voskar::vkcl

namespace {

namespace vkcl = voskar::vkcl;

struct ResultDeleter {
    void operator()(LoudspeakerSetupsResult* result) const { loudspeaker_setups_free(result); }
};
using OwnedResult = std::unique_ptr<LoudspeakerSetupsResult, ResultDeleter>;

char* copyText(const std::string& text, std::uint64_t& size)
{
    auto copy = std::make_unique<char[]>(text.size() + 1);
    // Copies the terminating NUL too, so "LFE" takes 4 bytes and size becomes 4.
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    size = text.size() + 1;
    return copy.release();
}

OwnedResult makeFailure(std::int32_t status)
{
    return OwnedResult(new LoudspeakerSetupsResult{status, 0, 0, 0, nullptr, 0});
}

// Fills the records step by step; every array is attached to the result as soon as it exists and
// its counts are raised as entries are completed, so a failure halfway releases all of it.
OwnedResult makeRecords(const vkcl::LoudspeakerSetups& setups)
{
    auto result = makeFailure(0);
    // The braces zero the records, so pointers not yet filled in are null and their counts 0,
    // which delete[] and the release loops accept.
    result->setups = new LoudspeakerSetupRecord[setups.setups.size()]{};
    for (const auto& setup : setups.setups) {
        auto& record = result->setups[result->numSetups];
        // Raised before the copies below, which can throw: the release then also visits this
        // half-filled record.
        ++result->numSetups;
        record.name = copyText(setup.name, record.nameSize);
        record.loudspeakers = new LoudspeakerRecord[setup.loudspeakers.size()]{};
        for (const auto& loudspeaker : setup.loudspeakers) {
            auto& entry = record.loudspeakers[record.numLoudspeakers];
            ++record.numLoudspeakers;
            entry.label = copyText(loudspeaker.label, entry.labelSize);
            // The distance has no field in the record and is not passed on.
            entry.azimuth = loudspeaker.azimuth;
            entry.elevation = loudspeaker.elevation;
            entry.isLfe = loudspeaker.isLfe;
        }
    }
    result->versionMajor = setups.version.major;
    result->versionMinor = setups.version.minor;
    result->versionPatch = setups.version.patch;
    return result;
}

} // namespace

LoudspeakerSetupsResult* loudspeaker_setups_parse(const char* text)
{
    vkcl::LoudspeakerSetups setups;
    try {
        setups = vkcl::parseLoudspeakerSetups(text != nullptr ? std::string(text) : std::string());
    } catch (const vkcl::YamlContentMalformed&) {
        return makeFailure(2).release();
    } catch (const vkcl::YamlNodeNotFound&) {
        return makeFailure(3).release();
    } catch (const vkcl::YamlInvalidNodeAccess&) {
        return makeFailure(4).release();
    } catch (const vkcl::InvalidVersionString&) {
        return makeFailure(5).release();
    }
    // Outside the try block, so running out of memory while copying reaches the caller as an
    // exception; OwnedResult has released the partial records by then.
    return makeRecords(setups).release();
}

void loudspeaker_setups_free(LoudspeakerSetupsResult* result)
{
    if (result == nullptr) {
        return;
    }
    // Works from the inside out, since the labels are reached through the arrays deleted after
    // them. The counts bound the loops, so a caller must not change them or the pointers.
    for (std::uint64_t s = 0; s < result->numSetups; ++s) {
        auto& setup = result->setups[s];
        for (std::uint64_t l = 0; l < setup.numLoudspeakers; ++l) {
            delete[] setup.loudspeakers[l].label;
        }
        delete[] setup.loudspeakers;
        delete[] setup.name;
    }
    delete[] result->setups;
    delete result;
}
