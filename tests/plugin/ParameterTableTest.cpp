/*
 * Pins the parameter table from three sides: the identity and order of its rows, the engine call
 * that a row's apply function makes, and the parameters offered to the host. Rows are found by the
 * hash of their id, so the tests check the hash function first and then that no two rows share a
 * hash. A recording engine turns calls into text that the cases compare literally. The host side
 * is read back through JUCE's parameter classes.
 */
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ParameterLayout.h"
#include "plugin/ParameterSpecSet.h"
#include "tests/plugin/HostParameters.h"

namespace voskar::halvix {
namespace {

using core::fnv1a64;
using core::ParameterSpec;

// Writes every engine call as text, e.g. "setChannelState(4,2)".
class RecordingManipulator final : public engine::IManipulator {
public:
    void setChannelState(std::size_t channel, engine::ChannelState state) override
    {
        // The state is written as the number of its enumerator, and the channel as the engine's
        // index, which starts at 0.
        record("setChannelState(" + std::to_string(channel) + "," + std::to_string(static_cast<int>(state)) + ")");
    }
    void setHpcFilterEnabled(bool enabled) override { record("setHpcFilterEnabled(" + std::to_string(enabled) + ")"); }
    void setHpcLowShelfGain(float gainDb) override { record("setHpcLowShelfGain(" + toText(gainDb) + ")"); }
    void setHpcHighShelfGain(float gainDb) override { record("setHpcHighShelfGain(" + toText(gainDb) + ")"); }
    void setAmbience(int percent) override { record("setAmbience(" + std::to_string(percent) + ")"); }
    void setItdScaleFactor(int percent) override { record("setItdScaleFactor(" + std::to_string(percent) + ")"); }
    void setMasterGain(float gainDb) override { record("setMasterGain(" + toText(gainDb) + ")"); }
    void setYaw(int degrees) override { record("setYaw(" + std::to_string(degrees) + ")"); }
    void setLfeLevelBoost(bool enabled) override { record("setLfeLevelBoost(" + std::to_string(enabled) + ")"); }

    std::vector<std::string> calls;

private:
    // juce::String writes 4.0f as "4" and -2.5f as "-2.5", where std::to_string would pad both to
    // six decimals.
    static std::string toText(float value) { return juce::String(value).toStdString(); }
    void record(std::string call) { calls.push_back(std::move(call)); }
};

// The expected ids in table order: twelve channel states numbered from 1, then ten single
// parameters, which makes 22. It is written out separately so that a row that is moved, renamed or
// added shows up as a difference.
std::vector<std::string> tableIds()
{
    std::vector<std::string> ids;
    for (int channel = 1; channel <= 12; ++channel)
        ids.push_back("channel_" + std::to_string(channel) + "_state");
    for (const char* id : {"setup", "hpc_model", "hpc_filter", "hpc_ls", "hpc_hs", "ambience", "itd_scale_factor", "master_gain",
                           "yaw", "lfe_level"})
        ids.push_back(id);
    return ids;
}

// The pointers refer to rows inside the given set and must not be used after it is destroyed.
std::vector<const ParameterSpec*> rowsOf(const core::IParameterSpecSet& specs)
{
    std::vector<const ParameterSpec*> rows;
    specs.forEach([&](const ParameterSpec& spec) { rows.push_back(&spec); });
    return rows;
}

TEST(ParameterHash, IsFnv1a64OverTheIdBytes)
{
    // Fixed numbers are needed here because the other tests compute their hashes with fnv1a64
    // itself and would not notice a different algorithm.
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(fnv1a64("yaw"), 0xb54d8e19798e16e8ull);
}

TEST(ParameterSpecSet, HoldsTheTwentyTwoRowsInTableOrderWithDistinctHashes)
{
    const ParameterSpecSet specs(test::testSetupNames, {"Model A"});
    const auto rows = rowsOf(specs);
    const auto expectedIds = tableIds();
    ASSERT_EQ(rows.size(), expectedIds.size());

    std::set<std::uint64_t> hashes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expectedIds[i]);
        EXPECT_EQ(rows[i]->id, expectedIds[i]);
        EXPECT_EQ(rows[i]->idHash, fnv1a64(expectedIds[i]));
        // Compares addresses: the lookup has to return the very row that forEach visits, not an
        // equal one.
        EXPECT_EQ(&specs.getSpec(rows[i]->idHash), rows[i]);
        EXPECT_EQ(rows[i]->excludedFromHost, expectedIds[i] == "itd_scale_factor");
        hashes.insert(rows[i]->idHash);
    }
    // A set drops duplicates, so a collision between two ids would make it smaller than the table.
    EXPECT_EQ(hashes.size(), rows.size());
}

TEST(ParameterSpecSet, RefusesAHashOfNoRow)
{
    const ParameterSpecSet specs(test::testSetupNames, {"Model A"});
    try {
        specs.getSpec(fnv1a64("no_such_parameter"));
        // Reached when getSpec returns normally; without it the test would pass although nothing
        // was thrown.
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "no such parameter spec");
    }
    // Calling an empty std::function throws, and the exception must pass through forEach instead
    // of being swallowed.
    EXPECT_THROW(specs.forEach({}), std::bad_function_call);
}

TEST(ParameterSpecSet, ApplyFunctionsCallTheEngineWithClampedValues)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* id;
        float value;
        const char* expectedCall; // empty: the row calls nothing
    };
    // Values are first brought into the row's range and fractions are cut toward zero: state 7
    // becomes 2, and ambience -37.9 becomes -37 rather than -38. NaN gives the row's default, such
    // as 100 for the ITD scale and on for the HPC filter. Channel ids count from 1 and engine
    // channels from 0, so channel_5_state calls channel 4. The switch turns on from 0.5.
    const Case cases[] = {
        {"channel_1_state", 0.0f, "setChannelState(0,0)"},
        {"channel_5_state", 2.0f, "setChannelState(4,2)"},
        {"channel_5_state", 1.9f, "setChannelState(4,1)"},
        {"channel_12_state", 7.0f, "setChannelState(11,2)"},
        {"channel_12_state", -3.0f, "setChannelState(11,0)"},
        {"channel_3_state", nan, "setChannelState(2,0)"},
        {"setup", 3.0f, ""},
        {"hpc_model", 1.0f, ""},
        {"hpc_filter", 0.0f, "setHpcFilterEnabled(0)"},
        {"hpc_filter", 0.5f, "setHpcFilterEnabled(1)"},
        {"hpc_filter", nan, "setHpcFilterEnabled(1)"},
        {"hpc_ls", -2.5f, "setHpcLowShelfGain(-2.5)"},
        {"hpc_ls", nan, "setHpcLowShelfGain(0)"},
        {"hpc_hs", 9.0f, "setHpcHighShelfGain(4)"},
        {"ambience", -37.9f, "setAmbience(-37)"},
        {"ambience", 250.0f, "setAmbience(100)"},
        {"itd_scale_factor", 110.0f, "setItdScaleFactor(110)"},
        {"itd_scale_factor", nan, "setItdScaleFactor(100)"},
        {"master_gain", -6.5f, "setMasterGain(-6.5)"},
        {"master_gain", std::numeric_limits<float>::infinity(), "setMasterGain(12)"},
        {"yaw", 45.7f, "setYaw(45)"},
        {"yaw", -1000.0f, "setYaw(-180)"},
        {"yaw", nan, "setYaw(0)"},
        {"lfe_level", 1.0f, "setLfeLevelBoost(1)"},
        {"lfe_level", 0.0f, "setLfeLevelBoost(0)"},
    };
    const ParameterSpecSet specs(test::testSetupNames, {"Model A"});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.value));
        // A new recorder for each case, so the comparison also fails when a row makes more than
        // one call.
        RecordingManipulator engine;
        specs.getSpec(fnv1a64(c.id)).apply(engine, c.value);
        if (std::string(c.expectedCall).empty())
            EXPECT_TRUE(engine.calls.empty());
        else
            EXPECT_EQ(engine.calls, std::vector<std::string>{c.expectedCall});
    }
}

TEST(SetupChoiceNames, ReplaceUnderscoresByDots)
{
    const std::vector<engine::LoudspeakerSetup> setups{{"Stereo", {}}, {"7_1", {}}, {"7_1_4", {}}};
    EXPECT_EQ(core::makeSetupChoiceNames(setups), (std::vector<std::string>{"Stereo", "7.1", "7.1.4"}));
}

TEST(VersionHint, IsMajorMinorPatchOfThreeParts)
{
    EXPECT_EQ(core::computeVersionHint(), 100000);
    // The parts are weighted 100000, 1000 and 1: 2 * 100000 + 13 * 1000 + 7 = 213007.
    EXPECT_EQ(core::computeVersionHint("2.13.7"), 213007);
    // A wrong number of parts is a runtime_error, while a part that is not a number is an
    // invalid_argument. The trailing dot below falls under the second rule.
    EXPECT_THROW(core::computeVersionHint("1.0"), std::runtime_error);
    EXPECT_THROW(core::computeVersionHint("1.0.0.1"), std::runtime_error);
    EXPECT_THROW(core::computeVersionHint("1.x.0"), std::invalid_argument);
    EXPECT_THROW(core::computeVersionHint("1.0.0."), std::invalid_argument);
}

TEST(ParameterLayout, OffersTwentyOneHostParametersWithTheirRangesDefaultsAndLabels)
{
    struct Case {
        const char* id;
        const char* name;
        float minimum;
        float maximum;
        float defaultValue;
        const char* label;
    };
    // For the choice parameters the range is that of the index, so five setups span 0 to 4 and
    // three channel states span 0 to 2.
    const Case cases[] = {
        {"channel_1_state", "Channel 1 State", 0, 2, 0, ""},
        {"channel_12_state", "Channel 12 State", 0, 2, 0, ""},
        {"setup", "Setup", 0, 4, 0, ""},
        {"hpc_model", "HPC Model", 0, 1, 0, ""},
        {"hpc_filter", "HPC Filter On/Off", 0, 1, 1, ""},
        {"hpc_ls", "HPC LS", -4, 4, 0, "dB"},
        {"hpc_hs", "HPC HS", -4, 4, 0, "dB"},
        {"ambience", "Ambience", -100, 100, 0, ""},
        {"master_gain", "Master Gain", -96, 12, 0, "dB"},
        {"yaw", "Yaw", -180, 180, 0, "degree"},
        {"lfe_level", "+10dB LFE Level", 0, 1, 0, ""},
    };
    test::HostParameters host;
    const auto& all = host.processor.getParameters();
    // One fewer than the table's 22 rows, because itd_scale_factor is excluded from the host.
    ASSERT_EQ(all.size(), 21);
    for (auto* parameter : all) {
        // The processor lists its parameters by a base class that has neither the id nor the
        // version hint; both belong to the hosted type.
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameter);
        ASSERT_NE(hosted, nullptr);
        SCOPED_TRACE(hosted->getParameterID().toStdString());
        EXPECT_EQ(hosted->getVersionHint(), 100000);
        EXPECT_FALSE(parameter->isAutomatable());
    }
    EXPECT_EQ(host.tree.getParameter("itd_scale_factor"), nullptr);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto& parameter = host.parameter(c.id);
        EXPECT_EQ(parameter.getName(100), c.name);
        EXPECT_EQ(parameter.getNormalisableRange().start, c.minimum);
        EXPECT_EQ(parameter.getNormalisableRange().end, c.maximum);
        // JUCE keeps defaults normalised to 0 to 1, so the default has to be converted back before
        // it is compared. On a linear range from -96 to 12, a gain of 0 dB is stored as 96 / 108,
        // about 0.889.
        EXPECT_EQ(parameter.convertFrom0to1(parameter.getDefaultValue()), c.defaultValue);
        EXPECT_EQ(parameter.getLabel(), c.label);
    }
    EXPECT_FLOAT_EQ(host.parameter("master_gain").getNormalisableRange().interval, 0.01f);
    EXPECT_EQ(host.parameter("channel_7_state").getAllValueStrings(), (juce::StringArray{"Active", "Solo", "Mute"}));
    EXPECT_EQ(host.parameter("setup").getAllValueStrings(), (juce::StringArray{"Stereo", "7.0", "7.1", "7.0.4", "7.1.4"}));
}

TEST(ParameterLayout, AMissingHeadphoneFileOffersItsSingleModel)
{
    // The list has a single entry, which must be both the whole choice and the current value.
    test::HostParameters host({"HPC File Missing"});
    auto& model = host.parameter("hpc_model");
    EXPECT_EQ(model.getAllValueStrings(), juce::StringArray{"HPC File Missing"});
    EXPECT_EQ(model.getCurrentValueAsText(), "HPC File Missing");
}

} // namespace
} // namespace voskar::halvix
