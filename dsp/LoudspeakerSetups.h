#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The reader of the loudspeaker-setup documents. The typed reader throws; the plain entry
// function below wraps it for the engine, reports a status instead and hands out plain records.
namespace voskar::vkcl {

class YamlNode;

class InvalidVersionString final : public std::runtime_error {
public:
    InvalidVersionString() : std::runtime_error("Invalid version string") {}
};

struct Version {
    std::int64_t major = 0;
    std::int64_t minor = 0;
    std::int64_t patch = 0;

    friend bool operator==(const Version&, const Version&) = default;
};

// Angles in degrees, azimuth negative to the left. A map entry has distance 1; the LFE entry
// has label "LFE", both angles and the distance 0.
struct Loudspeaker {
    std::string label;
    float azimuth = 0.0f;
    float elevation = 0.0f;
    float distance = 1.0f;
    bool isLfe = false;
};

struct LoudspeakerSetup {
    std::string name;
    std::vector<Loudspeaker> loudspeakers;
};

struct LoudspeakerSetups {
    Version version;
    std::vector<LoudspeakerSetup> setups;
};

// Three numbers separated by runs of dots, each read like atoi (leading blanks, a sign, digits up to
// the first other character); InvalidVersionString unless there are exactly three pieces.
Version parseVersion(const std::string& text);

// The setups of a parsed document, in document order. Throws YamlNodeNotFound,
// YamlInvalidNodeAccess or InvalidVersionString.
LoudspeakerSetups readLoudspeakerSetups(YamlNode& document);

// Parses the document text, then reads it; YamlContentMalformed for text yaml-cpp cannot parse.
LoudspeakerSetups parseLoudspeakerSetups(const std::string& text);

} // namespace voskar::vkcl

// Plain records of the entry function. Every pointer is owned by the result until
// loudspeaker_setups_free; sizes count the terminating NUL.
struct LoudspeakerRecord {
    char* label;
    std::uint64_t labelSize;
    float azimuth;
    float elevation;
    bool isLfe;
};

struct LoudspeakerSetupRecord {
    char* name;
    std::uint64_t nameSize;
    LoudspeakerRecord* loudspeakers;
    std::uint64_t numLoudspeakers;
};

// status: 0 success, 2 content malformed, 3 node missing, 4 invalid node access, 5 invalid version string.
// On any status but 0 the version is 0.0.0 and there are no setups.
struct LoudspeakerSetupsResult {
    std::int32_t status;
    std::int64_t versionMajor;
    std::int64_t versionMinor;
    std::int64_t versionPatch;
    LoudspeakerSetupRecord* setups;
    std::uint64_t numSetups;
};

// Never throws the reader's failures; only out-of-memory and yaml-cpp failures the reader does not
// map leave it as exceptions. A null text reads as an empty document.
LoudspeakerSetupsResult* loudspeaker_setups_parse(const char* text);

// Releases the result and everything it points to; null is allowed.
void loudspeaker_setups_free(LoudspeakerSetupsResult* result);
