#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineInterfaces.h"
#include "plugin/ChoiceListener.h"
#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/MessageThreadDelivery.h"
#include "plugin/ToggleButtonListener.h"
#include "plugin/Values.h"

// Presenters of the channel-state parameters: the solo and mute toggles of a channel strip, the
// three-state loudspeaker buttons of the speaker views and the setup drop-down. The parameters
// may change on any thread (host automation, state restore); the views change on the message
// thread.
namespace voskar::halvix::core {

// Solo on sets solo, mute on sets mute, either off sets active; the toggles show the state
// (active: both off; solo: solo only; mute: mute only). A state outside 0..2 changes nothing.
class SoloMuteButtonPresenter final : public IPresenter, private IChoiceValue<engine::ChannelState>::Listener {
public:
    SoloMuteButtonPresenter(std::unique_ptr<IToggleButton> soloToggle, std::unique_ptr<IToggleButton> muteToggle,
                            std::unique_ptr<IChoiceValue<engine::ChannelState>> channelState);
    ~SoloMuteButtonPresenter() override;

private:
    void onValueChange(engine::ChannelState state) override;
    void show(engine::ChannelState state);

    std::unique_ptr<IToggleButton> soloToggle;
    std::unique_ptr<IToggleButton> muteToggle;
    std::unique_ptr<IChoiceValue<engine::ChannelState>> channelState;
    ToggleButtonListener soloListener;
    ToggleButtonListener muteListener;
    MessageThreadDelivery<engine::ChannelState> delivery;
};

// A loudspeaker button of the speaker views. It stands for one loudspeaker label and binds to the
// channel state of whichever input channel carries that label in the chosen setup; without such
// a channel it is disabled and shows 0. A state chosen on the button is written to the bound
// channel state without echoing back.
class TernaryButtonPresenter final : public IPresenter, private ITernaryButton::Listener {
public:
    // channelStates: "channel_1_state" to "channel_12_state", in that order. Throws
    // std::out_of_range when the current setup index is not below the number of setups.
    TernaryButtonPresenter(std::unique_ptr<ITernaryButton> button, std::string loudspeakerLabel,
                           std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice,
                           const std::vector<engine::LoudspeakerSetup>& setups,
                           std::vector<std::unique_ptr<IChoiceValue<std::uint64_t>>> channelStates);
    ~TernaryButtonPresenter() override;

private:
    void onTernaryStateChange(int newState) override;
    void applySetup(std::uint64_t setupIndex);
    void unbind();

    std::unique_ptr<ITernaryButton> button;
    const std::string label;
    std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice;
    const std::vector<engine::LoudspeakerSetup>& setups;
    std::vector<std::unique_ptr<IChoiceValue<std::uint64_t>>> channelStates;
    IChoiceValue<std::uint64_t>* boundState = nullptr;
    MessageThreadDelivery<std::uint64_t> setupDelivery;
    MessageThreadDelivery<std::uint64_t> stateDelivery;
    ChoiceListener setupListener;
    ChoiceListener channelStateListener; // the channel states are seen as choice indices here
};

// Greys out the setups that need more input channels than the plug-in has, and resets every
// channel state to active whenever the user chooses a setup, even the current one. The choice
// itself reaches "setup" through the drop-down's parameter attachment. The drop-down reports only
// the user's own choices: a selection that the attachment shows because the host restored a state
// or automated "setup" is no choice, so restored solo and mute states survive.
class SpeakerSetupPresenter final : public IPresenter, private IDropDownMenu::Listener, private IIntValue::Listener {
public:
    SpeakerSetupPresenter(std::unique_ptr<IDropDownMenu> menu, IIntValue& inputChannelCount,
                          std::vector<std::unique_ptr<IChoiceValue<engine::ChannelState>>> channelStates,
                          const std::vector<engine::LoudspeakerSetup>& setups);
    ~SpeakerSetupPresenter() override;

private:
    void onSelectionChange(int index) override;
    void onValueChange(int channelCount) override;
    void enableItems(int channelCount);

    std::unique_ptr<IDropDownMenu> menu;
    IIntValue& inputChannelCount;
    std::vector<std::unique_ptr<IChoiceValue<engine::ChannelState>>> channelStates;
    const std::vector<engine::LoudspeakerSetup>& setups;
    MessageThreadDelivery<int> channelCountDelivery;
};

} // namespace voskar::halvix::core
