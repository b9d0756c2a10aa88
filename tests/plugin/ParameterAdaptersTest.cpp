/*
 * Checks the adapters that present host parameters as typed values, against a real parameter tree.
 * Values are written through the adapter or directly by the host parameter, then read back from
 * the other side, while recorders note what the listeners hear. The recurring rule is that an
 * adapter hands out only legal values, whatever was set. Listeners are removed by hand before they
 * go out of scope.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ParameterAdapters.h"
#include "tests/plugin/HostParameters.h"

namespace voskar::halvix {
namespace {

// Value is the value interface whose Listener is implemented, and T is the type its callback
// receives. Every call is kept in order, so tests can detect duplicate notifications as well as
// wrong values.
template <typename Value, typename T>
struct Recorder final : Value::Listener {
    void onValueChange(T newValue) override { values.push_back(newValue); }
    std::vector<T> values;
};

TEST(ChannelStateChoiceParameter, ASetReachesTheListenersOnceThroughTheTree)
{
    test::HostParameters host;
    ChannelStateChoiceParameter state(host.tree, "channel_3_state");
    Recorder<core::IChoiceValue<engine::ChannelState>, engine::ChannelState> recorder;
    // The recorder is declared after the adapter and so destroyed before it, which is why each
    // test removes it explicitly at the end.
    state.addListener(&recorder);

    state.set(engine::ChannelState::Mute);
    EXPECT_EQ(recorder.values, std::vector<engine::ChannelState>{engine::ChannelState::Mute});
    EXPECT_EQ(state.get(), engine::ChannelState::Mute);
    EXPECT_EQ(host.parameter("channel_3_state").getCurrentValueAsText(), "Mute");
    EXPECT_EQ(state.getNumChoices(), 3u);
    state.removeListener(&recorder);
}

TEST(ChoiceParameter, SelectsSetupsByIndexWithinTheChoices)
{
    test::HostParameters host;
    ChoiceParameter setup(host.tree, "setup");
    EXPECT_EQ(setup.getNumChoices(), 5u);
    setup.set(3);
    EXPECT_EQ(host.parameter("setup").getCurrentValueAsText(), "7.0.4");
    EXPECT_EQ(setup.get(), 3u);
    // An index beyond the five setups ends at the last one, 4, and is not ignored: the value
    // before was 3.
    setup.set(99);
    EXPECT_EQ(setup.get(), 4u);
}

TEST(ChoiceParameter, ANanFromTheHostReadsAsALegalIndex)
{
    test::HostParameters host;
    ChoiceParameter setup(host.tree, "setup");
    ChannelStateChoiceParameter state(host.tree, "channel_1_state");
    Recorder<core::IChoiceValue<std::uint64_t>, std::uint64_t> recorder;
    // Set before the recorder is added, so that it hears only what the NaN causes.
    setup.set(2);
    setup.addListener(&recorder);

    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Writes past the adapter, as a host would. Which index results is left open: the checks ask
    // only for a legal one, both from get() and in whatever the listeners were told.
    host.parameter("setup").setValueNotifyingHost(nan);
    host.parameter("channel_1_state").setValueNotifyingHost(nan);
    EXPECT_LT(setup.get(), 5u);
    for (const auto index : recorder.values)
        EXPECT_LT(index, 5u);
    EXPECT_LE(static_cast<int>(state.get()), 2);
    EXPECT_GE(static_cast<int>(state.get()), 0);
    setup.removeListener(&recorder);
}

// With a missing headphone file the model choice has a single entry, a range JUCE cannot
// normalise: its proportion, and so the parameter's normalised value, is NaN.
TEST(ChoiceParameter, AChoiceOfOneReadsAndWritesIndexZero)
{
    test::HostParameters host({"HPC File Missing"});
    ChoiceParameter model(host.tree, "hpc_model");
    Recorder<core::IChoiceValue<std::uint64_t>, std::uint64_t> recorder;
    model.addListener(&recorder);
    EXPECT_EQ(model.getNumChoices(), 1u);
    EXPECT_EQ(model.get(), 0u);
    model.set(0);
    // 3 is out of range for a single entry and must end at index 0 just like the legal set before
    // it.
    model.set(3);
    EXPECT_EQ(model.get(), 0u);
    for (const auto index : recorder.values)
        EXPECT_EQ(index, 0u);
    model.removeListener(&recorder);
}

TEST(IntParameter, SnapsSetsIntoTheRangeAndForwardsGesturesToTheHost)
{
    // Listens on the JUCE parameter and not on the adapter, so it records the gestures that
    // actually reach the host side.
    struct GestureRecorder final : juce::AudioProcessorParameter::Listener {
        void parameterValueChanged(int, float) override {}
        void parameterGestureChanged(int, bool starting) override { gestures.push_back(starting); }
        std::vector<bool> gestures;
    };
    test::HostParameters host;
    IntParameter yaw(host.tree, "yaw");
    Recorder<core::IIntValue, int> recorder;
    GestureRecorder gestures;
    yaw.addListener(&recorder);
    host.parameter("yaw").addListener(&gestures);

    EXPECT_FALSE(yaw.isChangeGestureActive());
    yaw.beginChangeGesture();
    EXPECT_TRUE(yaw.isChangeGestureActive());
    yaw.set(45);
    // getValue() is normalised to 0..1, so it is converted back to degrees before the comparison.
    EXPECT_EQ(host.parameter("yaw").convertFrom0to1(host.parameter("yaw").getValue()), 45.0f);
    // -200 lies below the range and becomes -180. The recorder must hear the snapped -180, never
    // the -200 that was asked for.
    yaw.set(-200);
    yaw.endChangeGesture();
    EXPECT_FALSE(yaw.isChangeGestureActive());

    EXPECT_EQ(yaw.get(), -180);
    EXPECT_EQ(recorder.values, (std::vector<int>{45, -180}));
    // One begin and one end, although two values were set in between: setting a value inside an
    // open gesture must not add gestures of its own.
    EXPECT_EQ(gestures.gestures, (std::vector<bool>{true, false}));
    host.parameter("yaw").removeListener(&gestures);
    yaw.removeListener(&recorder);
}

TEST(BoolParameter, ToggleTwiceRestoresTheValueAndListenersHearEachStepInOrder)
{
    test::HostParameters host;
    BoolParameter filter(host.tree, "hpc_filter");
    std::vector<int> order;
    // Both listeners write their tag into one shared vector, which shows the order of calls across
    // them. They are declared in the opposite order to their registration, so the expected 1, 2
    // can only stem from the order of the addListener calls.
    struct Ordered final : core::IBoolValue::Listener {
        Ordered(std::vector<int>& order, int tag) : order(order), tag(tag) {}
        void onValueChange(bool newValue) override
        {
            order.push_back(tag);
            values.push_back(newValue);
        }
        std::vector<int>& order;
        int tag;
        std::vector<bool> values;
    } second(order, 2), first(order, 1);
    filter.addListener(&first);
    filter.addListener(&second);

    // The expected sequences below start from true, so a different default must stop the test
    // here.
    ASSERT_TRUE(filter.get());
    filter.toggle();
    EXPECT_FALSE(filter.get());
    filter.toggle();
    EXPECT_TRUE(filter.get());
    EXPECT_EQ(first.values, (std::vector<bool>{false, true}));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
    filter.removeListener(&first);
    filter.removeListener(&second);
}

TEST(ParameterAdapters, RefuseAnIdWithoutHostParameter)
{
    test::HostParameters host;
    // The layout has no parameter with this id, so the constructor must throw at once and leave no
    // adapter without a parameter behind it.
    EXPECT_THROW(IntParameter(host.tree, "itd_scale_factor"), std::invalid_argument);
}

} // namespace
} // namespace voskar::halvix
