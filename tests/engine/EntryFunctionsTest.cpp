/*
 * Checks the engine's free functions without building an engine: the translation of data-file
 * status codes into exceptions, and the parsing of YAML loudspeaker setups. The failure tests are
 * tables whose rows pair an input with a checker, a function pointer that runs the call and
 * reports whether it ended as expected.
 */
#include "engine/DatStatus.h"
#include "engine/EngineInterfaces.h"
#include "engine/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace voskar::halvix::engine {
namespace {

// Gives false for a normal return as well as for an unrelated exception, so a row passes only if
// an E, or a type derived from it, arrives.
template <typename E>
bool throwsExactly(const std::function<void()>& action)
{
    try {
        action();
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

// Has the same signature as throwsExactly, so rows that expect no exception fit into the same
// table column.
bool returns(const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
        return false;
    }
    return true;
}

TEST(EntryFunctions, EveryDatStatusRaisesItsException)
{
    struct Case {
        DatStatus status;
        bool (*check)(const std::function<void()>&);
    };
    // Codes 2 and 5 share one exception type. Unknown codes such as 7 and -1 return quietly, just
    // as 0 does.
    const Case cases[] = {
        {0, &returns},
        {1, &throwsExactly<FlatbufferDatFileNotFoundException>},
        {2, &throwsExactly<FlatbufferDatFileNotReadableException>},
        {3, &throwsExactly<FlatbufferDatFileIrNotFoundException>},
        {4, &throwsExactly<FlatbufferDatFileSampleRateNotFoundException>},
        {5, &throwsExactly<FlatbufferDatFileNotReadableException>},
        {7, &returns},
        {-1, &returns},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_TRUE(c.check([&] { throwOnDatStatus(c.status); }));
    }
}

TEST(EntryFunctions, LoadsSetupsWithTruncatedAnglesAndTheLfeType)
{
    // Angles are cut towards zero: -30.7 becomes -30, where rounding down would give -31, and 44.9
    // becomes 44, not 45. The bare entry lfe needs no angles and gets its type and label from the
    // loader. A setup with an empty list is kept, not dropped.
    const std::string document = "version: 1.0.0\n"
                                 "setups:\n"
                                 "  - name: \"Test\"\n"
                                 "    loudspeakers:\n"
                                 "      - label: \"L\"\n"
                                 "        azimuth: -30.7\n"
                                 "        elevation: 44.9\n"
                                 "      - lfe\n"
                                 "  - name: \"Empty\"\n"
                                 "    loudspeakers: []\n";
    const auto setups = loadLoudspeakerSetups(document);
    ASSERT_EQ(setups.size(), 2u);
    EXPECT_EQ(setups[0].name, "Test");
    ASSERT_EQ(setups[0].loudspeakers.size(), 2u);
    const auto& left = setups[0].loudspeakers[0];
    EXPECT_EQ(left.type, Loudspeaker::ordinaryType);
    EXPECT_EQ(left.azimuth, -30);
    EXPECT_EQ(left.elevation, 44);
    EXPECT_EQ(left.label, "L");
    EXPECT_EQ(setups[0].loudspeakers[1].type, Loudspeaker::lfeType);
    EXPECT_EQ(setups[0].loudspeakers[1].label, "LFE");
    EXPECT_TRUE(setups[1].loudspeakers.empty());
}

TEST(EntryFunctions, SetupDocumentFailuresRaiseTheirExceptions)
{
    struct Case {
        const char* name;
        std::string document;
        bool (*check)(const std::function<void()>&);
    };
    // The exception tells the stage that failed: text that is not YAML, a missing node, a value
    // that cannot be used, or a version without three parts. An azimuth of 3e9 is a valid number
    // but exceeds the int32 maximum of 2147483647, so it is refused like NaN.
    const Case cases[] = {
        {"malformed", "setups: [", &throwsExactly<YamlContentMalformedException>},
        {"no version", "setups: []\n", &throwsExactly<YamlMissingNodeException>},
        {"azimuth not a number",
         "version: 1.0.0\nsetups:\n  - name: T\n    loudspeakers:\n      - {label: L, azimuth: left, elevation: 0}\n",
         &throwsExactly<YamlInvalidNodeAccessException>},
        // Angles without a whole-degree value would make their conversion undefined.
        {"azimuth NaN", "version: 1.0.0\nsetups:\n  - name: T\n    loudspeakers:\n      - {label: L, azimuth: .nan, elevation: 0}\n",
         &throwsExactly<YamlInvalidNodeAccessException>},
        {"elevation infinite",
         "version: 1.0.0\nsetups:\n  - name: T\n    loudspeakers:\n      - {label: L, azimuth: 0, elevation: -.inf}\n",
         &throwsExactly<YamlInvalidNodeAccessException>},
        {"azimuth beyond int32", "version: 1.0.0\nsetups:\n  - name: T\n    loudspeakers:\n      - {label: L, azimuth: 3e9, elevation: 0}\n",
         &throwsExactly<YamlInvalidNodeAccessException>},
        {"two-part version", "version: 1.2\nsetups: []\n", &throwsExactly<YamlInvalidVersionStringException>},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.check([&] { loadLoudspeakerSetups(c.document); }));
    }
}

} // namespace
} // namespace voskar::halvix::engine
