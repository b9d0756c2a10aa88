/*
 * These tests cover the registration of listeners by parameter id and the passing on of host
 * changes to them. A change made on the host's parameter goes through State to the listeners of
 * that id, and core::Parameter narrows this to one id with a plain value. Listeners are held as
 * raw pointers, so the tests take them out before the objects go away. The last test registers and
 * unregisters while another thread keeps notifying.
 */
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/State.h"
#include "tests/plugin/HostParameters.h"

namespace voskar::halvix {
namespace {

struct StateRecorder final : core::IState::Listener {
    void onParameterChange(const std::string& parameterId, float newValue) override { calls.emplace_back(parameterId, newValue); }
    std::vector<std::pair<std::string, float>> calls;
};

struct ValueRecorder final : core::IParameter::Listener {
    void onValueChange(float newValue) override { values.push_back(newValue); }
    std::vector<float> values;
};

void setRaw(juce::RangedAudioParameter& parameter, float rawValue)
{
    parameter.setValueNotifyingHost(parameter.convertTo0to1(rawValue));
}

TEST(State, PassesEachChangeOnToTheListenersOfItsIdOnce)
{
    test::HostParameters host;
    // The recorders are declared after the state and so are destroyed before it, which is why each
    // must be removed before the test ends.
    State state(host.tree, host.specs);
    StateRecorder gain, gainAgain, yaw;
    state.addListener("hpc_ls", &gain);
    // Adding the same listener again must have no effect: the recorder gets one call per change,
    // not two.
    state.addListener("hpc_ls", &gain);
    state.addListener("hpc_ls", &gainAgain);
    state.addListener("yaw", &yaw);

    setRaw(host.parameter("hpc_ls"), 2.5f);
    const std::vector<std::pair<std::string, float>> expected{{"hpc_ls", 2.5f}};
    EXPECT_EQ(gain.calls, expected);
    EXPECT_EQ(gainAgain.calls, expected);
    EXPECT_TRUE(yaw.calls.empty());
    EXPECT_FLOAT_EQ(state.getValue("hpc_ls"), 2.5f);

    // One removal is enough although the listener was added twice: its count stays at 1 below
    // while the other recorder reaches 2.
    state.removeListener("hpc_ls", &gain);
    setRaw(host.parameter("hpc_ls"), -1.0f);
    EXPECT_EQ(gain.calls.size(), 1u);
    EXPECT_EQ(gainAgain.calls.size(), 2u);
    state.removeListener("hpc_ls", &gainAgain);
    state.removeListener("yaw", &yaw);
}

TEST(State, KnowsEveryRowOfTheTableButReadsOnlyHostParameters)
{
    test::HostParameters host;
    State state(host.tree, host.specs);
    StateRecorder listener;
    // This id is in the table but is no host parameter. Listening to it is allowed, yet reading
    // its value throws, as does listening to an id the table lacks.
    state.addListener("itd_scale_factor", &listener);
    state.removeListener("itd_scale_factor", &listener);
    EXPECT_THROW(state.addListener("no_such_parameter", &listener), std::out_of_range);
    EXPECT_THROW(state.getValue("itd_scale_factor"), std::out_of_range);
    // Nothing has set this parameter, so the value read is its default.
    EXPECT_FLOAT_EQ(state.getValue("hpc_filter"), 1.0f);
}

TEST(Parameter, ForwardsTheChangesOfItsIdWhileItLives)
{
    test::HostParameters host;
    State state(host.tree, host.specs);
    ValueRecorder recorder;
    {
        core::Parameter yaw(state, "yaw");
        yaw.addListener(&recorder);
        setRaw(host.parameter("yaw"), 30.0f);
        // A change of another id must not reach the recorder, so only the 30 is in its list.
        setRaw(host.parameter("ambience"), 10.0f);
        EXPECT_EQ(recorder.values, std::vector<float>{30.0f});
        EXPECT_FLOAT_EQ(yaw.getValue(), 30.0f);
        yaw.removeListener(&recorder);
        setRaw(host.parameter("yaw"), 31.0f);
        EXPECT_EQ(recorder.values.size(), 1u);
    }
    // No expectation follows: a registration left behind would make this call reach a destroyed
    // object.
    setRaw(host.parameter("yaw"), 32.0f); // the destroyed parameter is no longer registered
}

// A host may change parameters on its own threads while engine handlers come and go on others.
TEST(State, RegistrationsMayChangeWhileAnotherThreadNotifies)
{
    // The count is only written, by the notifying thread; no check reads it.
    struct Counter final : core::IParameter::Listener {
        void onValueChange(float) override { ++count; }
        int count = 0;
    };
    test::HostParameters host;
    State state(host.tree, host.specs);
    std::atomic<bool> stop{false};
    std::atomic<int> changes{0};
    std::thread automation([&] {
        // The value runs from -100 to 99 and differs at every step, so each round is a real
        // change.
        for (int i = 0; !stop; ++i, ++changes)
            setRaw(host.parameter("ambience"), static_cast<float>(i % 200 - 100));
    });
    // Waiting for 100 changes makes sure that notifications are already under way when the
    // registrations begin.
    while (changes < 100)
        std::this_thread::yield();
    for (int i = 0; i < 20000; ++i) {
        auto counter = std::make_unique<Counter>();
        auto parameter = std::make_unique<core::Parameter>(state, "ambience");
        parameter->addListener(counter.get());
        // Once this returns, the counter is destroyed almost at once, so a notification still
        // running on the other thread must not use it any more.
        parameter->removeListener(counter.get());
        parameter.reset();
        counter.reset();
    }
    stop = true;
    automation.join();
}

} // namespace
} // namespace voskar::halvix
