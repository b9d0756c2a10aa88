/*
 * These tests check a flag that tells whether the input channel count is enough for the chosen
 * loudspeaker setup. The setup comes from a host parameter wrapped in a ChoiceParameter and the
 * count from a value cell; the synchronizer listens to both and writes the result to an atomic
 * that the test reads. An index without a setup throws during construction but only clears the
 * flag later on. The last test covers the listeners that pass a value change on to a function.
 */
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ChoiceListener.h"
#include "plugin/ParameterAdapters.h"
#include "plugin/SpeakerSetupValidationSynchronizer.h"
#include "plugin/ValueCells.h"
#include "tests/plugin/EngineRig.h"
#include "tests/plugin/HostParameters.h"

namespace voskar::halvix {
namespace {

void setHostValue(test::HostParameters& host, const char* id, float rawValue)
{
    auto& parameter = host.parameter(id);
    // The host interface takes normalized values from 0 to 1, so the raw value is converted first.
    parameter.setValueNotifyingHost(parameter.convertTo0to1(rawValue));
}

TEST(SpeakerSetupValidationSynchronizer, FollowsTheSetupAndTheInputChannelCount)
{
    test::HostParameters host;
    const auto setups = test::makeTestSetups();
    IntValue inputChannelCount(2);
    // The flag starts as false, so the check after construction shows that the constructor
    // computes it. The synchronizer is declared last and therefore destroyed first, while all it
    // refers to still exists.
    std::atomic<bool> setupValid{false};
    const core::SpeakerSetupValidationSynchronizer synchronizer(std::make_unique<ChoiceParameter>(host.tree, "setup"), setups,
                                                                inputChannelCount, setupValid);
    EXPECT_TRUE(setupValid.load());

    struct Case {
        float setup;
        int channels;
        bool valid;
    };
    // The cases run in order on one synchronizer, so each starts from the state of the one before.
    // Setup 4 needs twelve channels: eight leave the flag false and twelve make it true. The flag
    // is read only after both values are set.
    const Case cases[] = {{2, 2, false}, {2, 8, true}, {4, 8, false}, {4, 12, true}, {0, 1, false}, {0, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "setup " << c.setup << ", " << c.channels << " channels");
        setHostValue(host, "setup", c.setup);
        inputChannelCount.set(c.channels);
        EXPECT_EQ(setupValid.load(), c.valid);
    }
}

// The table offers five setups; here the processor knows only two.
TEST(SpeakerSetupValidationSynchronizer, RefusesAnIndexOfNoSetupAtConstructionButNeverThrowsIntoTheHost)
{
    test::HostParameters host;
    auto setups = test::makeTestSetups();
    // Only the indices 0 and 1 remain, while the host parameter can still be set to 3 or 4.
    setups.resize(2);
    IntValue inputChannelCount(12);
    std::atomic<bool> setupValid{false};

    setHostValue(host, "setup", 3.0f);
    try {
        // The temporary exists only to run its constructor; the next line is reached only if that
        // did not throw.
        core::SpeakerSetupValidationSynchronizer(std::make_unique<ChoiceParameter>(host.tree, "setup"), setups, inputChannelCount,
                                                 setupValid);
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "speaker setup index out of bounds for available speaker setups.");
    }

    // This change reaches everything still registered with the parameter, so the failed
    // construction must not have left a listener behind.
    setHostValue(host, "setup", 1.0f);
    const core::SpeakerSetupValidationSynchronizer synchronizer(std::make_unique<ChoiceParameter>(host.tree, "setup"), setups,
                                                                inputChannelCount, setupValid);
    ASSERT_TRUE(setupValid.load());
    // The same kind of index that threw above now arrives through a host call, where the answer is
    // a false flag.
    EXPECT_NO_THROW(setHostValue(host, "setup", 4.0f));
    EXPECT_FALSE(setupValid.load());
}

// A channel count that changes on a host thread while the synchronizer registers, after the count
// was read but before it was heard: the flag must follow the new count.
TEST(SpeakerSetupValidationSynchronizer, AChannelCountChangedWhileItRegistersIsNotLost)
{
    class ChangingOnRegistration final : public core::IIntValue {
    public:
        int get() const override { return value.get(); }
        void set(int newValue) override { value.set(newValue); }
        void addListener(Listener* listener) override
        {
            // A synchronizer that relied on a count read before registering would keep 2, too few
            // for twelve loudspeakers, and the flag would stay false. Only a read after
            // addListener sees 12.
            value.set(12); // the host's change, before this listener is in the list
            value.addListener(listener);
        }
        void removeListener(Listener* listener) override { value.removeListener(listener); }

    private:
        IntValue value{2};
    };
    test::HostParameters host;
    const auto setups = test::makeTestSetups();
    setHostValue(host, "setup", 4.0f); // twelve loudspeakers
    ChangingOnRegistration inputChannelCount;
    std::atomic<bool> setupValid{false};
    const core::SpeakerSetupValidationSynchronizer synchronizer(std::make_unique<ChoiceParameter>(host.tree, "setup"), setups,
                                                                inputChannelCount, setupValid);
    EXPECT_TRUE(setupValid.load());
}

TEST(ChoiceListener, CallsItsFunctionWithTheNewChoiceAndAnEmptyOneThrows)
{
    std::vector<std::uint64_t> heard;
    core::ChoiceListener listener([&heard](std::uint64_t index) { heard.push_back(index); });
    listener.onValueChange(3);
    EXPECT_EQ(heard, std::vector<std::uint64_t>{3});

    // An empty function is accepted at construction; the exception comes from the standard library
    // when the listener calls it.
    core::ChannelStateListener empty{std::function<void(engine::ChannelState)>{}};
    EXPECT_THROW(empty.onValueChange(engine::ChannelState::Mute), std::bad_function_call);
}

} // namespace
} // namespace voskar::halvix
