/*
 * Builds the fixed parameter table and, for each row, the function that carries a raw float to the
 * engine. The row constructors fill in the common fields and the id hash; the make...Row helpers
 * wrap a pointer to an engine operation in a lambda that first makes the value legal.
 * ParameterSpecSet creates the rows in its constructor, and that order is the one forEach reports.
 * Lookups go by hash, and the rows stay at the same address for as long as the set lives.
 */
#include "plugin/ParameterSpecSet.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "plugin/Constants.h"
#include "plugin/ValueConversion.h"

namespace voskar::halvix {

namespace core {

// The id, name and label are views, not copies, so the text behind them must outlive the row;
// string literals do. The hash is computed here once, so id and idHash agree as long as neither is
// changed afterwards.
ParameterSpec::ParameterSpec(std::string_view id, std::string_view name, Kind kind, std::string_view label, bool excludedFromHost,
                             Apply apply)
    : id(id), name(name), idHash(fnv1a64(id)), kind(kind), label(label), excludedFromHost(excludedFromHost),
      apply(std::move(apply))
{
}

// Of the four row types, this one alone lets its caller exclude the row from the host; the others
// pass false.
ParameterSpecInt::ParameterSpecInt(std::string_view id, std::string_view name, std::string_view label, bool excludedFromHost,
                                   int minimum, int maximum, int defaultValue, Apply apply)
    : ParameterSpec(id, name, Kind::Int, label, excludedFromHost, std::move(apply)), minimum(minimum), maximum(maximum),
      defaultValue(defaultValue)
{
}

ParameterSpecFloat::ParameterSpecFloat(std::string_view id, std::string_view name, std::string_view label, float minimum,
                                       float maximum, float defaultValue, float skew, Apply apply)
    : ParameterSpec(id, name, Kind::Float, label, false, std::move(apply)), minimum(minimum), maximum(maximum),
      defaultValue(defaultValue), skew(skew)
{
}

// The base class gets an empty label, as choices carry no unit. The choices are taken by value and
// moved in, so each row owns its list.
ParameterSpecChoice::ParameterSpecChoice(std::string_view id, std::string_view name, std::vector<std::string> choices,
                                         int defaultIndex, Apply apply)
    : ParameterSpec(id, name, Kind::Choice, {}, false, std::move(apply)), choices(std::move(choices)), defaultIndex(defaultIndex)
{
}

ParameterSpecBool::ParameterSpecBool(std::string_view id, std::string_view name, bool defaultValue, Apply apply)
    : ParameterSpec(id, name, Kind::Bool, {}, false, std::move(apply)), defaultValue(defaultValue)
{
}

// Nothing is dropped, sorted or merged, so index i in the result still belongs to setups[i]. The
// replacement works on a copy and leaves the setup's own name as it was.
std::vector<std::string> makeSetupChoiceNames(const std::vector<engine::LoudspeakerSetup>& setups)
{
    std::vector<std::string> names;
    names.reserve(setups.size());
    for (const auto& setup : setups) {
        auto name = setup.name;
        std::replace(name.begin(), name.end(), '_', '.');
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace core

namespace {

using core::ParameterSpec;
using core::ParameterSpecBool;
using core::ParameterSpecChoice;
using core::ParameterSpecFloat;
using core::ParameterSpecInt;

// Read with the same index as core::channelStateIds, whose size bounds the loop in the
// constructor. This array must have at least as many entries, in the same channel order.
constexpr std::array<std::string_view, 12> channelStateDisplayNames{
    "Channel 1 State", "Channel 2 State", "Channel 3 State", "Channel 4 State",  "Channel 5 State",  "Channel 6 State",
    "Channel 7 State", "Channel 8 State", "Channel 9 State", "Channel 10 State", "Channel 11 State", "Channel 12 State"};

// A row whose value does nothing when it reaches the engine ("setup" and "hpc_model" take effect
// by rebuilding the engine).
void applyNothing(engine::IManipulator&, float) {}

// Int rows: the value is clamped into the row's range and truncated; NaN gives the default.
std::unique_ptr<ParameterSpec> makeIntRow(std::string_view id, std::string_view name, std::string_view label,
                                          bool excludedFromHost, int minimum, int maximum, int defaultValue,
                                          void (engine::IManipulator::*operation)(int))
{
    // The lambda copies the bounds, the default and the member pointer, so it does not depend on
    // the row or on this call's arguments. In a row from -100 to 100, 150 reaches the engine as
    // 100 and -12.7 as -12.
    return std::make_unique<ParameterSpecInt>(
        id, name, label, excludedFromHost, minimum, maximum, defaultValue, [=](engine::IManipulator& manipulator, float value) {
            (manipulator.*operation)(core::toClampedInt(value, minimum, maximum, defaultValue));
        });
}

// Float rows: the value is clamped into the row's range; NaN gives the default.
std::unique_ptr<ParameterSpec> makeGainRow(std::string_view id, std::string_view name, float minimum, float maximum,
                                           void (engine::IManipulator::*operation)(float))
{
    // 0 dB serves both as the row's default and as the replacement for NaN, so a range passed in
    // has to include 0.
    constexpr float defaultGainDb = 0.0f;
    return std::make_unique<ParameterSpecFloat>(
        id, name, "dB", minimum, maximum, defaultGainDb, 1.0f, [=](engine::IManipulator& manipulator, float value) {
            (manipulator.*operation)(core::toClampedFloat(value, minimum, maximum, defaultGainDb));
        });
}

// Bool rows: every value that is not exactly zero is true, NaN included.
std::unique_ptr<ParameterSpec> makeBoolRow(std::string_view id, std::string_view name, bool defaultValue,
                                           void (engine::IManipulator::*operation)(bool))
{
    // The comparison makes 0.5 true, while minus zero equals zero and gives false.
    return std::make_unique<ParameterSpecBool>(
        id, name, defaultValue, [=](engine::IManipulator& manipulator, float value) { (manipulator.*operation)(value != 0.0f); });
}

} // namespace

// The order of the push_back calls is the table order, and through forEach also the order in which
// host parameters are created. Moving a row therefore reorders the host's parameters, while
// lookups by hash stay the same.
ParameterSpecSet::ParameterSpecSet(std::vector<std::string> setupChoiceNames, std::vector<std::string> headphoneModelNames)
{
    const std::vector<std::string> channelStates(core::channelStateNames.begin(), core::channelStateNames.end());
    for (std::size_t channel = 0; channel < core::channelStateIds.size(); ++channel)
        specs.push_back(std::make_unique<ParameterSpecChoice>(
            core::channelStateIds[channel], channelStateDisplayNames[channel], channelStates, 0,
            [channel](engine::IManipulator& manipulator, float value) {
                // The channel is captured zero-based, so the row shown as "Channel 1 State" sets
                // channel 0. Clamping before the cast keeps the state within 0 to 2: 7 becomes 2,
                // and NaN becomes 0.
                manipulator.setChannelState(channel, static_cast<engine::ChannelState>(core::toClampedInt(value, 0, 2, 0)));
            }));

    // A choice value is an index into these names, so the caller's order of names decides what
    // each value selects. Index 0 is the default in this row and the next.
    specs.push_back(std::make_unique<ParameterSpecChoice>("setup", "Setup", std::move(setupChoiceNames), 0, applyNothing));
    specs.push_back(
        std::make_unique<ParameterSpecChoice>("hpc_model", "HPC Model", std::move(headphoneModelNames), 0, applyNothing));
    specs.push_back(makeBoolRow("hpc_filter", "HPC Filter On/Off", true, &engine::IManipulator::setHpcFilterEnabled));
    specs.push_back(makeGainRow("hpc_ls", "HPC LS", -4.0f, 4.0f, &engine::IManipulator::setHpcLowShelfGain));
    specs.push_back(makeGainRow("hpc_hs", "HPC HS", -4.0f, 4.0f, &engine::IManipulator::setHpcHighShelfGain));
    specs.push_back(makeIntRow("ambience", "Ambience", "", false, -100, 100, 0, &engine::IManipulator::setAmbience));
    // The one row excluded from the host: createParameterLayout skips it, yet it can still be
    // found by hash, and a pushed value reaches setItdScaleFactor clamped to 70 to 130.
    specs.push_back(
        makeIntRow("itd_scale_factor", "ITD Scale Factor", "%", true, 70, 130, 100, &engine::IManipulator::setItdScaleFactor));
    specs.push_back(makeGainRow("master_gain", "Master Gain", -96.0f, 12.0f, &engine::IManipulator::setMasterGain));
    specs.push_back(makeIntRow("yaw", "Yaw", "degree", false, -180, 180, 0, &engine::IManipulator::setYaw));
    specs.push_back(makeBoolRow("lfe_level", "+10dB LFE Level", false, &engine::IManipulator::setLfeLevelBoost));
}

// The returned reference stays valid while the set lives, because the vector holds pointers and
// gets no new rows after construction. If two ids had the same hash, the earlier row would be
// returned.
const core::ParameterSpec& ParameterSpecSet::getSpec(std::uint64_t idHash) const
{
    for (const auto& spec : specs)
        if (spec->idHash == idHash)
            return *spec;
    throw std::out_of_range("no such parameter spec");
}

// The function runs on the calling thread before this returns. It may keep the address of a row,
// as ParameterQueue does, but only for the lifetime of the set.
void ParameterSpecSet::forEach(const std::function<void(const core::ParameterSpec&)>& function) const
{
    for (const auto& spec : specs)
        function(*spec);
}

} // namespace voskar::halvix
