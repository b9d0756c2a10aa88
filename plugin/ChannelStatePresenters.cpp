/*
 * Ties buttons and a menu to the stored channel states. User input writes to the values directly,
 * while changes of the values pass through delivery objects whose callbacks update the controls.
 * SoloMuteButtonPresenter serves one fixed channel; TernaryButtonPresenter binds anew to the
 * channel carrying its label whenever the setup changes; SpeakerSetupPresenter resets the states
 * on a selection and enables the setups the input channels suffice for. The constructors register
 * their listeners before showing the current value, and the destructors take them off again.
 */
#include "plugin/ChannelStatePresenters.h"

#include <algorithm>
#include <stdexcept>

namespace voskar::halvix::core {

using engine::ChannelState;

// Both toggles write the same value, which keeps solo and mute exclusive: turning solo on for a
// muted channel replaces Mute by Solo, and turning a toggle off gives Active.
SoloMuteButtonPresenter::SoloMuteButtonPresenter(std::unique_ptr<IToggleButton> soloToggle,
                                                 std::unique_ptr<IToggleButton> muteToggle,
                                                 std::unique_ptr<IChoiceValue<ChannelState>> channelState)
    : soloToggle(std::move(soloToggle)), muteToggle(std::move(muteToggle)), channelState(std::move(channelState)),
      soloListener([this](bool on) { this->channelState->set(on ? ChannelState::Solo : ChannelState::Active); }),
      muteListener([this](bool on) { this->channelState->set(on ? ChannelState::Mute : ChannelState::Active); }),
      delivery([this](ChannelState state) { show(state); })
{
    this->soloToggle->addListener(&soloListener);
    this->muteToggle->addListener(&muteListener);
    this->channelState->addListener(this);
    // Read after registering, so that a change arriving in between is not missed.
    show(this->channelState->get());
}

SoloMuteButtonPresenter::~SoloMuteButtonPresenter()
{
    channelState->removeListener(this);
    muteToggle->removeListener(&muteListener);
    soloToggle->removeListener(&soloListener);
}

void SoloMuteButtonPresenter::onValueChange(ChannelState state)
{
    delivery.deliver(state);
}

void SoloMuteButtonPresenter::show(ChannelState state)
{
    // Solo switches the solo toggle on and the mute toggle off, Mute the reverse, Active both off.
    // A value outside these three leaves the toggles as they are.
    switch (state) {
    case ChannelState::Active:
    case ChannelState::Solo:
    case ChannelState::Mute:
        soloToggle->setToggleState(state == ChannelState::Solo);
        muteToggle->setToggleState(state == ChannelState::Mute);
        break;
    }
}

TernaryButtonPresenter::TernaryButtonPresenter(std::unique_ptr<ITernaryButton> button, std::string loudspeakerLabel,
                                               std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice,
                                               const std::vector<engine::LoudspeakerSetup>& setups,
                                               std::vector<std::unique_ptr<IChoiceValue<std::uint64_t>>> channelStates)
    : button(std::move(button)), label(std::move(loudspeakerLabel)), setupChoice(std::move(setupChoice)), setups(setups),
      channelStates(std::move(channelStates)), setupDelivery([this](std::uint64_t setupIndex) { applySetup(setupIndex); }),
      stateDelivery([this](std::uint64_t state) {
          // Without a bound channel the button is disabled at 0, and a state delivered then must
          // not change it.
          if (boundState != nullptr)
              this->button->setState(static_cast<int>(state));
      }),
      setupListener([this](std::uint64_t setupIndex) { setupDelivery.deliver(setupIndex); }),
      channelStateListener([this](std::uint64_t state) { stateDelivery.deliver(state); })
{
    this->button->addListener(this);
    this->setupChoice->addListener(&setupListener);
    applySetup(this->setupChoice->get());
}

TernaryButtonPresenter::~TernaryButtonPresenter()
{
    // Goes first because the bound channel state still holds a pointer to channelStateListener, a
    // member of this object.
    unbind();
    setupChoice->removeListener(&setupListener);
    button->removeListener(this);
}

void TernaryButtonPresenter::onTernaryStateChange(int newState)
{
    if (boundState == nullptr)
        return;
    // The listener is off while the value is set, so the button's own change does not come back to
    // it as a delivery.
    boundState->removeListener(&channelStateListener);
    boundState->set(static_cast<std::uint64_t>(newState));
    boundState->addListener(&channelStateListener);
}

void TernaryButtonPresenter::unbind()
{
    if (boundState == nullptr)
        return;
    boundState->removeListener(&channelStateListener);
    boundState = nullptr;
    // Once the listener is gone no other thread can deliver for the old channel; what it already
    // noted belongs to that channel and must not reach the button.
    stateDelivery.cancel();
}

void TernaryButtonPresenter::applySetup(std::uint64_t setupIndex)
{
    // Runs before the range check, so even if that throws, the button no longer writes to the old
    // setup's channel.
    unbind();
    if (setupIndex >= setups.size())
        throw std::out_of_range("speaker setup index out of bounds for available speaker setups.");
    const auto& loudspeakers = setups[setupIndex].loudspeakers;
    const auto found = std::find_if(loudspeakers.begin(), loudspeakers.end(),
                                    [this](const engine::Loudspeaker& loudspeaker) { return loudspeaker.label == label; });
    // A loudspeaker's position in the setup is its channel number: a label found third belongs to
    // channelStates[2]. If the label is absent, this equals the setup's size and is rejected below
    // before use.
    const auto channel = static_cast<std::size_t>(found - loudspeakers.begin());
    // Also covers a setup with more loudspeakers than there are channel states. boundState stays
    // null after unbind, so clicks are ignored.
    if (found == loudspeakers.end() || channel >= channelStates.size()) {
        button->setState(0);
        button->setEnabled(false);
        return;
    }
    boundState = channelStates[channel].get();
    boundState->addListener(&channelStateListener);
    button->setEnabled(true);
    // The choice may have moved on since this index was noted. The button then shows 0 instead of
    // the state of a channel in a setup that is no longer chosen.
    button->setState(setupIndex == setupChoice->get() ? static_cast<int>(boundState->get()) : 0);
}

// inputChannelCount is not owned and is used again in the destructor, so it must outlive the
// presenter.
SpeakerSetupPresenter::SpeakerSetupPresenter(std::unique_ptr<IDropDownMenu> menu, IIntValue& inputChannelCount,
                                             std::vector<std::unique_ptr<IChoiceValue<ChannelState>>> channelStates,
                                             const std::vector<engine::LoudspeakerSetup>& setups)
    : menu(std::move(menu)), inputChannelCount(inputChannelCount), channelStates(std::move(channelStates)), setups(setups),
      channelCountDelivery([this](int channelCount) { enableItems(channelCount); })
{
    this->menu->addListener(this);
    inputChannelCount.addListener(this);
    enableItems(inputChannelCount.get());
}

SpeakerSetupPresenter::~SpeakerSetupPresenter()
{
    inputChannelCount.removeListener(this);
    menu->removeListener(this);
}

void SpeakerSetupPresenter::onSelectionChange(int index)
{
    if (index < 0) // the menu reports -1 when nothing is selected: no item was chosen
        return;
    // In another setup the same channel number can belong to a different loudspeaker, so solo and
    // mute are not carried over.
    for (auto& channelState : channelStates)
        channelState->set(ChannelState::Active);
}

void SpeakerSetupPresenter::onValueChange(int channelCount)
{
    channelCountDelivery.deliver(channelCount);
}

void SpeakerSetupPresenter::enableItems(int channelCount)
{
    // Menu item i stands for setups[i], so both must keep the same order. Six input channels
    // enable setups of up to six loudspeakers. The sign is tested before the cast, since -1 would
    // turn into a huge unsigned number and enable everything.
    for (std::size_t i = 0; i < setups.size(); ++i)
        menu->setItemEnabled(static_cast<int>(i),
                             channelCount >= 0 && static_cast<std::size_t>(channelCount) >= setups[i].loudspeakers.size());
}

} // namespace voskar::halvix::core
