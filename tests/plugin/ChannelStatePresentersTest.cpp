/*
 * Tests the presenters that tie channel states to buttons and menus: solo and mute toggles, a
 * three-state speaker button and the speaker setup menu. Each fixture builds fakes, keeps raw
 * pointers to them and moves the owning pointers into a presenter, and the tests then act as user
 * or host on one side and read the other. A change on the test's own thread shows at once, while
 * one from another thread shows only after the message loop is pumped. The last test replaces the
 * fake channel states with parameters in a host tree.
 */
#include <array>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/ChannelStatePresenters.h"
#include "plugin/ParameterAdapters.h"
#include "plugin/ValueCells.h"
#include "tests/plugin/FakeViews.h"
#include "tests/plugin/HostParameters.h"
#include "tests/plugin/MessageLoop.h"
#include "tests/plugin/TestSetups.h"

namespace voskar::halvix {
namespace {

using engine::ChannelState;
using test::FakeChoice;
using test::FakeToggleButton;

// Holds one presenter with its two toggles and its state. The raw pointers refer to objects given
// to the presenter, so they must not be used after presenter.reset().
struct SoloMuteFixture {
    explicit SoloMuteFixture(ChannelState initial)
    {
        auto [soloView, solo] = test::makeFake<FakeToggleButton>();
        auto [muteView, mute] = test::makeFake<FakeToggleButton>();
        auto [stateValue, state] = test::makeFake<FakeChoice<ChannelState>>(initial);
        // The structured bindings above hide the members of the same name, so this-> is needed to
        // reach the members.
        this->solo = solo;
        this->mute = mute;
        this->state = state;
        presenter =
            std::make_unique<core::SoloMuteButtonPresenter>(std::move(soloView), std::move(muteView), std::move(stateValue));
    }

    FakeToggleButton* solo = nullptr;
    FakeToggleButton* mute = nullptr;
    FakeChoice<ChannelState>* state = nullptr;
    std::unique_ptr<core::SoloMuteButtonPresenter> presenter;
};

TEST(SoloMuteButtonPresenter, ShowsEachStateOnTheTwoToggles)
{
    struct Case {
        ChannelState state;
        bool soloOn;
        bool muteOn;
    };
    const Case cases[] = {
        {ChannelState::Active, false, false}, {ChannelState::Solo, true, false}, {ChannelState::Mute, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        SoloMuteFixture atConstruction(c.state);
        EXPECT_EQ(atConstruction.solo->on, c.soloOn);
        EXPECT_EQ(atConstruction.mute->on, c.muteOn);

        // The start has to differ from the state under test, or set would bring no change to show.
        // Mute therefore starts from Solo, and the other two start from Mute: for Active, the mute
        // toggle has to go from on to off.
        SoloMuteFixture onChange(c.state == ChannelState::Mute ? ChannelState::Solo : ChannelState::Mute);
        onChange.state->set(c.state);
        EXPECT_EQ(onChange.solo->on, c.soloOn);
        EXPECT_EQ(onChange.mute->on, c.muteOn);
    }
}

TEST(SoloMuteButtonPresenter, SetsTheStateFromTheUsersSwitchOnceAndWithoutEcho)
{
    struct Case {
        const char* name;
        ChannelState before;
        bool solo; // which toggle the user switches
        bool on;
        ChannelState after;
    };
    const Case cases[] = {
        {"solo on", ChannelState::Active, true, true, ChannelState::Solo},
        {"solo on while muted", ChannelState::Mute, true, true, ChannelState::Solo},
        {"solo off", ChannelState::Solo, true, false, ChannelState::Active},
        {"mute on", ChannelState::Active, false, true, ChannelState::Mute},
        {"mute on while soloed", ChannelState::Solo, false, true, ChannelState::Mute},
        {"mute off", ChannelState::Mute, false, false, ChannelState::Active},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoloMuteFixture fixture(c.before);
        (c.solo ? fixture.solo : fixture.mute)->userSwitch(c.on);
        EXPECT_EQ(fixture.state->get(), c.after);
        // One write is the user's own. Soloing a muted channel also turns the mute toggle off, and
        // if that counted as a user action it would write a second time and could end in Active
        // instead of Solo.
        EXPECT_EQ(fixture.state->sets.load(), 1);
        // The display rule follows: the other toggle turns off.
        EXPECT_EQ(fixture.solo->on, c.after == ChannelState::Solo);
        EXPECT_EQ(fixture.mute->on, c.after == ChannelState::Mute);
    }
}

TEST(SoloMuteButtonPresenter, IgnoresAStateOutsideTheThreeStates)
{
    SoloMuteFixture fixture(ChannelState::Solo);
    // The value 3 matches none of the three states, so the toggles keep showing Solo instead of
    // both going dark.
    fixture.state->set(static_cast<ChannelState>(3));
    EXPECT_TRUE(fixture.solo->on);
    EXPECT_FALSE(fixture.mute->on);
}

TEST(SoloMuteButtonPresenter, ShowsAHostChangeOnTheMessageThreadAndSurvivesItsOwnDestructionBeforeDelivery)
{
    SoloMuteFixture fixture(ChannelState::Active);
    std::thread([&] { fixture.state->set(ChannelState::Mute); }).join();
    // The state has already changed here, but the toggle may not move until the message loop runs
    // on this thread.
    EXPECT_FALSE(fixture.mute->on);
    EXPECT_TRUE(test::pumpUntil([&] { return fixture.mute->on; }));
    EXPECT_EQ(fixture.solo->callsOffMessageThread() + fixture.mute->callsOffMessageThread(), 0);

    // A change still waiting when the presenter goes is dropped with it.
    std::thread([&] { fixture.state->set(ChannelState::Solo); }).join();
    // The order matters: the change is queued first, the presenter is destroyed next, and only
    // then does the loop run, which gives a late delivery its chance to touch freed objects. The
    // fixture's raw pointers are dangling from here on, so nothing is read through them.
    fixture.presenter.reset();
    test::pumpMessages(30);
}

// The speaker views' buttons over the default document's setups: Stereo, 7.0, 7.1, 7.0.4, 7.1.4.
struct TernaryFixture {
    TernaryFixture(std::string label, std::uint64_t setupIndex) : setups(test::documentSetups())
    {
        auto [buttonView, button] = test::makeFake<test::FakeTernaryButton>();
        auto [choice, setup] = test::makeFake<FakeChoice<std::uint64_t>>(setupIndex, setups.size());
        this->button = button;
        this->setup = setup;
        std::vector<std::unique_ptr<core::IChoiceValue<std::uint64_t>>> channelStates;
        for (std::size_t channel = 0; channel < 12; ++channel) {
            // Neighbouring channels start in different states, so a button bound one channel off
            // shows the wrong number: channel 9 starts at 0 and channel 10 at 1.
            auto [state, fake] = test::makeFake<FakeChoice<std::uint64_t>>(channel % 3);
            states[channel] = fake;
            channelStates.push_back(std::move(state));
        }
        presenter = std::make_unique<core::TernaryButtonPresenter>(std::move(buttonView), std::move(label), std::move(choice),
                                                                   setups, std::move(channelStates));
    }

    std::vector<engine::LoudspeakerSetup> setups;
    test::FakeTernaryButton* button = nullptr;
    FakeChoice<std::uint64_t>* setup = nullptr;
    std::array<FakeChoice<std::uint64_t>*, 12> states{};
    // Declared last and so destroyed first, while the setups passed to it still exist.
    std::unique_ptr<core::TernaryButtonPresenter> presenter;
};

TEST(TernaryButtonPresenter, BindsToTheChannelThatCarriesItsLabelInTheChosenSetup)
{
    struct Case {
        const char* label;
        std::uint64_t setupIndex;
        bool enabled;
        int state; // channel N starts at N mod 3
    };
    const Case cases[] = {
        {"LTF", 2, false, 0}, // 7.1 has no height loudspeakers
        {"LFE", 1, false, 0}, // nor has 7.0 an LFE
        {"LFE", 2, true, 0},  // channel 3
        {"LRS", 3, true, 0},  // channel 9 in 7.0.4
        {"LRS", 4, true, 1},  // channel 10 in 7.1.4
        {"R", 0, true, 1},    // channel 1
        {"LS", 2, true, 1},   // channel 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " in setup " + std::to_string(c.setupIndex));
        const TernaryFixture fixture(c.label, c.setupIndex);
        // A button without a channel shows state 0, which is also the start of channels 3 and 9.
        // Only the enabled flag tells LFE missing from 7.0 apart from LFE on channel 3 in 7.1.
        EXPECT_EQ(fixture.button->enabled, c.enabled);
        EXPECT_EQ(fixture.button->state, c.state);
    }
}

TEST(TernaryButtonPresenter, FollowsTheBoundChannelAndRebindsWhenTheSetupChanges)
{
    TernaryFixture fixture("LRS", 3); // channel 9
    fixture.states[9]->set(2);
    EXPECT_EQ(fixture.button->state, 2);

    // Rebinding has to show the new channel's state at once, without waiting for it to change: the
    // button goes from 2 to 1 because channel 10 starts at 10 mod 3 = 1.
    fixture.setup->set(4); // LRS is channel 10 in 7.1.4
    EXPECT_EQ(fixture.button->state, 1);
    fixture.states[9]->set(0); // no longer bound
    EXPECT_EQ(fixture.button->state, 1);
    fixture.states[10]->set(2);
    EXPECT_EQ(fixture.button->state, 2);

    fixture.setup->set(2); // LRS is channel 6 in 7.1
    EXPECT_TRUE(fixture.button->enabled);
    // Channel 6 has not been written, so it still holds 6 mod 3 = 0.
    EXPECT_EQ(fixture.button->state, 0);
}

TEST(TernaryButtonPresenter, WritesTheUsersChoiceToTheBoundChannelWithoutEcho)
{
    TernaryFixture fixture("C", 2); // channel 2
    fixture.button->state = -1;     // anything the presenter sets from now on shows here
    fixture.button->userChoose(1);
    EXPECT_EQ(fixture.states[2]->get(), 1u);
    EXPECT_EQ(fixture.button->state, 1); // the user's own choice, not written back
    fixture.states[2]->set(2);
    EXPECT_EQ(fixture.button->state, 2); // listening again after the write

    // Stereo has no LTF, so the choice has no channel to go to. All twelve write counts must stay
    // at zero, which also rules out a write to a wrong channel.
    TernaryFixture unbound("LTF", 0);
    unbound.button->userChoose(2);
    for (const auto* state : unbound.states)
        EXPECT_EQ(state->sets.load(), 0);
}

TEST(TernaryButtonPresenter, RefusesASetupIndexBeyondTheSetups)
{
    // The catch is written out so that the message can be compared as well as the type. With five
    // setups the last valid index is 4, so 5 is the first one refused.
    try {
        const TernaryFixture fixture("L", 5);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "speaker setup index out of bounds for available speaker setups.");
    }
}

TEST(TernaryButtonPresenter, ShowsOnlyTheLatestBindingsStateAfterChangesOnAnotherThread)
{
    TernaryFixture fixture("LRS", 3);
    std::thread([&] {
        fixture.states[9]->set(2);
        fixture.setup->set(4);
        fixture.states[10]->set(2);
    }).join();
    // Nothing has been delivered yet, so the button still shows the start of channel 9, 9 mod 3 =
    // 0.
    EXPECT_EQ(fixture.button->state, 0);
    EXPECT_TRUE(test::pumpUntil([&] { return fixture.button->state == 2; }));
    // Both channels were set to 2, so the 2 on the button does not tell which one it came from.
    // Moving channel 9 alone settles it.
    fixture.states[9]->set(1); // the old channel is unbound
    EXPECT_EQ(fixture.button->state, 2);
    EXPECT_EQ(fixture.button->callsOffMessageThread(), 0);
}

// Like TernaryFixture, but the channel states are ChannelState values and the input channel count
// is a cell the tests can change later. The cell and the setups are declared before the presenter,
// so they outlive it.
struct SpeakerSetupFixture {
    explicit SpeakerSetupFixture(int channelCount) : setups(test::documentSetups()), inputChannelCount(channelCount)
    {
        auto [menuView, menu] = test::makeFake<test::FakeDropDownMenu>();
        this->menu = menu;
        std::vector<std::unique_ptr<core::IChoiceValue<ChannelState>>> channelStates;
        for (std::size_t channel = 0; channel < 12; ++channel) {
            auto [state, fake] = test::makeFake<FakeChoice<ChannelState>>(static_cast<ChannelState>(channel % 3));
            states[channel] = fake;
            channelStates.push_back(std::move(state));
        }
        presenter = std::make_unique<core::SpeakerSetupPresenter>(std::move(menuView), inputChannelCount,
                                                                  std::move(channelStates), setups);
    }

    std::vector<engine::LoudspeakerSetup> setups;
    IntValue inputChannelCount;
    test::FakeDropDownMenu* menu = nullptr;
    std::array<FakeChoice<ChannelState>*, 12> states{};
    std::unique_ptr<core::SpeakerSetupPresenter> presenter;
};

TEST(SpeakerSetupPresenter, EnablesTheSetupsTheInputHasChannelsFor)
{
    struct Case {
        int channelCount;
        std::map<int, bool> enabled;
    };
    const Case cases[] = {
        {0, {{0, false}, {1, false}, {2, false}, {3, false}, {4, false}}},
        {2, {{0, true}, {1, false}, {2, false}, {3, false}, {4, false}}},
        {7, {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}}},
        {8, {{0, true}, {1, true}, {2, true}, {3, false}, {4, false}}},
        {11, {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}}},
        {12, {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}}},
    };
    // This one fixture passes through all the counts, first down from 2 to 0 and then up to 12, so
    // items have to be disabled as well as enabled. The counts 2, 7, 8, 11 and 12 are each the
    // lowest that enables one more setup.
    SpeakerSetupFixture changing(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channelCount) + " channels");
        // A fresh fixture checks the state right after construction. The temporary lives until the
        // whole comparison is done, so reading through its menu pointer is valid.
        EXPECT_EQ(SpeakerSetupFixture(c.channelCount).menu->itemEnabled, c.enabled);
        changing.inputChannelCount.set(c.channelCount);
        EXPECT_EQ(changing.menu->itemEnabled, c.enabled);
    }
}

TEST(SpeakerSetupPresenter, ResetsEveryChannelStateWhenTheUserChoosesASetupEvenTheCurrentOne)
{
    SpeakerSetupFixture fixture(12);
    // Makes setup 4 the current one, so the first round chooses it again and the second changes to
    // 0.
    fixture.menu->showSelection(4);
    for (int choice : {4, 0}) {
        SCOPED_TRACE(choice);
        // Set anew in each round, since the previous choice has reset them and the check would
        // otherwise pass without a reset.
        fixture.states[1]->set(ChannelState::Solo);
        fixture.states[5]->set(ChannelState::Mute);
        fixture.menu->userChoose(choice);
        for (const auto* state : fixture.states)
            EXPECT_EQ(state->get(), ChannelState::Active);
    }
    fixture.states[3]->set(ChannelState::Solo);
    fixture.menu->userChoose(-1); // the menu's report of no selection: no item was chosen
    EXPECT_EQ(fixture.states[3]->get(), ChannelState::Solo);
}

// The host restores a project: the parameter tree gets the saved solo and mute states and setup,
// and the setup drop-down's attachment shows the restored setup. Nothing resets the states.
TEST(SpeakerSetupPresenter, LeavesRestoredChannelStatesAsTheyAre)
{
    test::HostParameters host;
    std::vector<engine::LoudspeakerSetup> setups = test::documentSetups();
    IntValue inputChannelCount(12);
    auto [menuView, menu] = test::makeFake<test::FakeDropDownMenu>();
    std::vector<std::unique_ptr<core::IChoiceValue<ChannelState>>> channelStates;
    // Parameter ids count from 1 while the vector counts from 0, so channel_2_state is the element
    // at index 1.
    for (int channel = 1; channel <= 12; ++channel)
        channelStates.push_back(
            std::make_unique<ChannelStateChoiceParameter>(host.tree, "channel_" + std::to_string(channel) + "_state"));
    const core::SpeakerSetupPresenter presenter(std::move(menuView), inputChannelCount, std::move(channelStates), setups);

    auto saved = host.tree.copyState();
    auto setParameter = [&saved](const char* id, float value) {
        // getChildWithProperty returns a handle to the shared node, so setting the value through
        // this temporary changes saved itself. The live tree stays as it was until replaceState.
        saved.getChildWithProperty("id", id).setProperty("value", value, nullptr);
    };
    setParameter("setup", 4.0f);
    setParameter("channel_2_state", 1.0f);
    setParameter("channel_7_state", 2.0f);
    host.tree.replaceState(saved);
    // Shows the setup as an attachment would, not as a user's choice. Only userChoose may reset
    // the states, or each project load would lose its solos and mutes.
    menu->showSelection(4);

    EXPECT_EQ(host.tree.getRawParameterValue("channel_2_state")->load(), 1.0f);
    EXPECT_EQ(host.tree.getRawParameterValue("channel_7_state")->load(), 2.0f);

    // The counter-check: the same setup chosen by the user does reset both states, so the
    // presenter was connected and the values above did not survive merely because nothing was
    // listening.
    menu->userChoose(4);
    EXPECT_EQ(host.tree.getRawParameterValue("channel_2_state")->load(), 0.0f);
    EXPECT_EQ(host.tree.getRawParameterValue("channel_7_state")->load(), 0.0f);
}

} // namespace
} // namespace voskar::halvix
