/*
 * Checks the reading of loudspeaker setups from YAML, through the C interface that reports a
 * status and through the C++ parser that throws. The embedded documents are compared byte layout
 * first, then setup by setup and label by label, while small documents put together by the helpers
 * below provoke single failures and odd but accepted input. Results of the C interface belong to
 * the caller and are released through a smart pointer. The last test covers the node class for
 * YAML values on its own.
 */
#include "dsp/LoudspeakerSetups.h"
#include "dsp/EmbeddedSetupDocuments.h"
#include "dsp/YamlNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vkcl = voskar::vkcl;

namespace {

// The result comes from the C interface and has to go back to its matching free function, not to
// delete. The smart pointer also releases it when an ASSERT leaves the test early.
struct ResultDeleter {
    void operator()(LoudspeakerSetupsResult* result) const { loudspeaker_setups_free(result); }
};
using Result = std::unique_ptr<LoudspeakerSetupsResult, ResultDeleter>;

// Only the characters up to the first zero byte reach the parser, since the text is passed as a C
// string.
Result parse(const std::string& text)
{
    return Result(loudspeaker_setups_parse(text.c_str()));
}

// Joins the labels with single spaces in stored order, so one string comparison checks both the
// labels and their order. A setup without loudspeakers gives an empty string.
std::string labelsOf(const LoudspeakerSetupRecord& setup)
{
    std::string labels;
    for (std::uint64_t i = 0; i < setup.numLoudspeakers; ++i) {
        labels += (i == 0 ? "" : " ") + std::string(setup.loudspeakers[i].label);
    }
    return labels;
}

// One loudspeaker entry in the documents' own layout.
std::string speaker(const std::string& body)
{
    // The prefix puts the first key at column 8, so further keys in the body need a line break and
    // exactly eight spaces to belong to the same map.
    return "      - " + body + "\n";
}

// The loudspeaker text must already be indented and end with a line break, as the helper above
// makes it. The version is written without quotes.
std::string document(const std::string& version, const std::string& loudspeakers)
{
    return "version: " + version + "\nsetups:\n  - name: Stereo\n    loudspeakers:\n" + loudspeakers;
}

} // namespace

TEST(LoudspeakerSetups, EmbeddedDocumentsReadAsTheFiveSetupsInTheirOwnOrder)
{
    struct Case {
        const char* fileName;
        std::vector<std::string> labels;
    };
    const std::string stereo = "L R";
    const std::string seven = "L R C LS RS LRS RRS";
    const Case cases[] = {
        {"speaker_setups.yml",
         {stereo, seven, "L R C LFE LS RS LRS RRS", "L R C LS RS LTF RTF LTR RTR LRS RRS",
          "L R C LFE LS RS LTF RTF LTR RTR LRS RRS"}},
        {"speaker_setups_logic.yml",
         {stereo, seven, "L R LRS RRS LS RS C LFE", "L R C LS RS LTF RTF LTR RTR LRS RRS",
          "L R LRS RRS LS RS C LFE LTF RTF LTR RTR"}},
        {"speaker_setups_reaper.yml",
         {stereo, seven, "L R C LFE LS RS LRS RRS", "L R C LS RS LRS RRS LTF RTF LTR RTR",
          "L R C LFE LS RS LRS RRS LTF RTF LTR RTR"}},
    };
    // Names and sizes are shared by the three documents, which differ only in the order of the
    // labels inside a setup.
    const char* names[] = {"Stereo", "7_0", "7_1", "7_0_4", "7_1_4"};
    const std::uint64_t sizes[] = {2, 7, 8, 11, 12};

    ASSERT_EQ(vkcl::getEmbeddedSetupDocuments().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const auto bytes = vkcl::getEmbeddedSetupDocument(c.fileName);
        ASSERT_EQ(bytes.size(), 2773u);
        // The zero lies one past the view's end, so it is read through the data pointer. It lets
        // the bytes be passed as a C string further down.
        EXPECT_EQ(bytes.data()[bytes.size()], '\0');
        EXPECT_TRUE(bytes.starts_with("version: 1.0.0\r\nsetups:\r\n"));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                // The test for i > 0 comes first so that a line feed at the very start does not
                // read before the buffer.
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
            }
        }

        const Result result(loudspeaker_setups_parse(bytes.data()));
        ASSERT_EQ(result->status, 0);
        EXPECT_EQ(result->versionMajor, 1);
        EXPECT_EQ(result->versionMinor, 0);
        EXPECT_EQ(result->versionPatch, 0);
        ASSERT_EQ(result->numSetups, 5u);
        for (std::uint64_t s = 0; s < 5; ++s) {
            const auto& setup = result->setups[s];
            EXPECT_STREQ(setup.name, names[s]);
            // The size includes the terminating zero: "Stereo" has six characters and a size of 7.
            // Label sizes follow the same rule.
            EXPECT_EQ(setup.nameSize, std::string(names[s]).size() + 1);
            EXPECT_EQ(setup.numLoudspeakers, sizes[s]);
            EXPECT_EQ(labelsOf(setup), c.labels[s]);
            for (std::uint64_t l = 0; l < setup.numLoudspeakers; ++l) {
                const auto& loudspeaker = setup.loudspeakers[l];
                EXPECT_EQ(loudspeaker.isLfe, std::string(loudspeaker.label) == "LFE");
                EXPECT_EQ(loudspeaker.labelSize, std::string(loudspeaker.label).size() + 1);
            }
        }
    }
    // An underscore in place of the dot finds the same document, and an unknown name gives an
    // empty view instead of an error.
    EXPECT_EQ(vkcl::getEmbeddedSetupDocument("speaker_setups_reaper_yml"),
              vkcl::getEmbeddedSetupDocument("speaker_setups_reaper.yml"));
    EXPECT_TRUE(vkcl::getEmbeddedSetupDocument("speaker_setups.xml").empty());
}

TEST(LoudspeakerSetups, EmbeddedDocumentsPlaceEveryLabelAtItsDirection)
{
    // One table serves all documents because a label has the same direction wherever it appears.
    // Apart from LFE, labels that begin with L have negative azimuths.
    struct Position {
        const char* label;
        float azimuth, elevation;
    };
    const Position positions[] = {{"L", -30, 0},   {"R", 30, 0},      {"C", 0, 0},      {"LS", -90, 0},
                                  {"RS", 90, 0},   {"LRS", -135, 0},  {"RRS", 135, 0},  {"LTF", -45, 45},
                                  {"RTF", 45, 45}, {"LTR", -135, 45}, {"RTR", 135, 45}, {"LFE", 0, 0}};
    for (const auto& document : vkcl::getEmbeddedSetupDocuments()) {
        SCOPED_TRACE(document.fileName);
        const auto setups = vkcl::parseLoudspeakerSetups(std::string(document.bytes));
        for (const auto& setup : setups.setups) {
            for (const auto& loudspeaker : setup.loudspeakers) {
                SCOPED_TRACE(setup.name + " " + loudspeaker.label);
                const auto* position = std::find_if(std::begin(positions), std::end(positions),
                                                    [&](const Position& p) { return loudspeaker.label == p.label; });
                // This has to stop the test on an unknown label, because the next lines
                // dereference the position.
                ASSERT_NE(position, std::end(positions));
                EXPECT_EQ(loudspeaker.azimuth, position->azimuth);
                EXPECT_EQ(loudspeaker.elevation, position->elevation);
                // LFE entries are recognised by a distance of 0, all others stand at distance 1.
                EXPECT_EQ(loudspeaker.distance, loudspeaker.isLfe ? 0.0f : 1.0f);
            }
        }
    }
}

TEST(LoudspeakerSetups, FailuresBecomeStatusesInReadingOrder)
{
    const std::string left = speaker("label: \"L\"\n        azimuth: -30\n        elevation: 0");
    struct Case {
        const char* what;
        std::string text;
        std::int32_t status;
    };
    // In these cases 2 stands for malformed YAML, 3 for a missing key, 4 for a value of the wrong
    // kind and 5 for a bad version. Several texts hold two faults to fix the order of reading:
    // "version: 1.0" without setups gives 5 and not 3, and a bad elevation without any azimuth
    // gives 4 and not 3.
    const Case cases[] = {
        {"well formed", document("1.0.0", left), 0},
        {"unbalanced bracket", "version: [1.0.0\nsetups: []\n", 2},
        {"empty text", "", 3},
        {"no version", "setups: []\n", 3},
        {"no setups", "version: 1.0.0\n", 3},
        {"version checked before setups", "version: 1.0\n", 5},
        {"version too long", document("1.2.3.4", left), 5},
        {"no name", "version: 1.0.0\nsetups:\n  - loudspeakers: []\n", 3},
        {"name is a sequence", "version: 1.0.0\nsetups:\n  - name: [a, b]\n    loudspeakers: []\n", 4},
        {"upper-case LFE is no LFE entry", document("1.0.0", speaker("LFE")), 3},
        {"no label", document("1.0.0", speaker("azimuth: 0\n        elevation: 0")), 3},
        {"label is a map", document("1.0.0", speaker("label: {a: 1}\n        azimuth: 0\n        elevation: 0")), 4},
        {"label read before the angles", document("1.0.0", speaker("azimuth: left\n        elevation: 0")), 3},
        {"no elevation", document("1.0.0", speaker("label: \"L\"\n        azimuth: 0")), 3},
        {"elevation read before azimuth", document("1.0.0", speaker("label: \"L\"\n        elevation: up")), 4},
        {"azimuth is a word", document("1.0.0", speaker("label: \"L\"\n        azimuth: left\n        elevation: 0")), 4},
        {"setups not a sequence", "version: 1.0.0\nsetups: none\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = parse(c.text);
        // A failed parse still returns a result, since the status is stored in it.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->status, c.status);
        if (c.status != 0) {
            // The version is reported as zero even when it was read correctly before the failure,
            // as in the case without a label.
            EXPECT_EQ(result->versionMajor, 0);
            EXPECT_EQ(result->versionMinor, 0);
            EXPECT_EQ(result->versionPatch, 0);
            EXPECT_EQ(result->numSetups, 0u);
        }
    }
}

TEST(LoudspeakerSetups, ReaderFailuresCarryTheirTexts)
{
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // For a value that cannot be converted the message quotes the value, here 'left', and not the
    // key azimuth it belongs to.
    const Case cases[] = {
        {"malformed", "version: [1.0.0\n", "The YAML content is malformed"},
        {"missing key", "version: 1.0.0\n", "Yaml 'setups'"},
        {"word for a number", document("1.0.0", speaker("label: \"L\"\n        elevation: 0\n        azimuth: left")),
         "Invalid YAML node access with key 'left'"},
        {"not a scalar", document("1.0.0", speaker("label: [L]\n        elevation: 0\n        azimuth: 0")),
         "Invalid YAML node access with key ''"},
        {"version", "version: 1.2\n", "Invalid version string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            vkcl::parseLoudspeakerSetups(c.text);
            // This records a failure without throwing, so the handler below sees only exceptions
            // from the parser.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(LoudspeakerSetups, VersionStringsSplitAtRunsOfDots)
{
    struct Case {
        const char* text;
        vkcl::Version expected;
    };
    // Exactly three parts are needed. Dots in a row count as one separator and a trailing dot adds
    // no part, but a leading dot makes an empty first part that reads as 0. Each part gives its
    // leading integer, with spaces and a sign allowed: "4b" is 4, "x" is 0, and a number too large
    // is clamped to the 64-bit maximum.
    const Case cases[] = {
        {"1.0.0", {1, 0, 0}},
        {"1..2.3", {1, 2, 3}},
        {"1.2.3.", {1, 2, 3}},
        {".1.2", {0, 1, 2}},
        {"1.0.x", {1, 0, 0}},
        {" -2.+3.4b", {-2, 3, 4}},
        {"1.2.99999999999999999999", {1, 2, INT64_MAX}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vkcl::parseVersion(c.text), c.expected);
    }
    for (const char* invalid : {"1.2", "1.2.3.4", "", "...", "1"}) {
        SCOPED_TRACE(invalid);
        EXPECT_THROW(vkcl::parseVersion(invalid), vkcl::InvalidVersionString);
    }
}

TEST(LoudspeakerSetups, OddButValidEntriesAreReadAsTheyStand)
{
    // The tilde is YAML's null. It is accepted as a label and comes out as the text "null".
    const auto nullLabel = parse(document("1.0.0", speaker("label: ~\n        azimuth: 10.5\n        elevation: -5")));
    ASSERT_EQ(nullLabel->status, 0);
    ASSERT_EQ(nullLabel->setups[0].numLoudspeakers, 1u);
    EXPECT_STREQ(nullLabel->setups[0].loudspeakers[0].label, "null");
    EXPECT_EQ(nullLabel->setups[0].loudspeakers[0].azimuth, 10.5f);
    EXPECT_EQ(nullLabel->setups[0].loudspeakers[0].elevation, -5.0f);

    // The loudspeakers are a single map here instead of a sequence. That is no error: the setup is
    // kept with no loudspeakers.
    const auto singleMap = parse(
        "version: 1.0.0\nsetups:\n  - name: Mono\n    loudspeakers:\n      label: \"C\"\n      azimuth: 0\n      elevation: 0\n");
    ASSERT_EQ(singleMap->status, 0);
    ASSERT_EQ(singleMap->numSetups, 1u);
    EXPECT_STREQ(singleMap->setups[0].name, "Mono");
    EXPECT_EQ(singleMap->setups[0].numLoudspeakers, 0u);

    // A null text ends like an empty one, with the status for a missing key, and freeing null is
    // allowed.
    const Result nullText(loudspeaker_setups_parse(nullptr));
    EXPECT_EQ(nullText->status, 3);
    loudspeaker_setups_free(nullptr);
}

TEST(YamlNode, KeepsEachLookedUpChild)
{
    auto root = vkcl::YamlNode::load("a: {b: 1.5}\nc: [1, 2]\n");
    auto& first = root["a"];
    // A repeated lookup must return the same node, so that references handed out earlier stay
    // usable. The last check uses the first one again after other lookups.
    EXPECT_EQ(&first, &root["a"]);
    EXPECT_EQ(first["b"].asFloat(), 1.5f);
    EXPECT_EQ(root["c"].asSequence().size(), 2u);
    // Asking a map for its sequence gives an empty one, whereas looking up a key in a sequence or
    // a scalar throws.
    EXPECT_TRUE(root["a"].asSequence().empty());
    EXPECT_THROW(root["c"]["x"], vkcl::YamlNodeNotFound);
    EXPECT_THROW(first["b"]["x"], vkcl::YamlNodeNotFound);
}
