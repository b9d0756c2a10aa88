/*
 * Keeps widgets in step with boolean values, each presenter registering as a listener while it
 * lives. Filter changes pass through a delivery object before they touch the knobs, whereas the
 * boost presenter updates its toggle directly and also writes the user's clicks back to the value.
 */
#include "plugin/EnablementPresenters.h"

namespace voskar::halvix::core {

HpcFilterEnablementPresenter::HpcFilterEnablementPresenter(std::unique_ptr<ISlider> lowShelfKnob,
                                                           std::unique_ptr<ISlider> highShelfKnob,
                                                           std::unique_ptr<IBoolValue> filterEnabled)
    : lowShelfKnob(std::move(lowShelfKnob)), highShelfKnob(std::move(highShelfKnob)), filterEnabled(std::move(filterEnabled)),
      delivery([this](bool enabled) { show(enabled); })
{
    // Registered before the first read: in the reverse order, a change made between the two would
    // be missed.
    this->filterEnabled->addListener(this);
    show(this->filterEnabled->get());
}

HpcFilterEnablementPresenter::~HpcFilterEnablementPresenter()
{
    // Members are destroyed after this body, so the value stops calling while the delivery and the
    // knobs still exist.
    filterEnabled->removeListener(this);
}

void HpcFilterEnablementPresenter::onValueChange(bool enabled)
{
    delivery.deliver(enabled);
}

void HpcFilterEnablementPresenter::show(bool enabled)
{
    lowShelfKnob->setEnabled(enabled);
    highShelfKnob->setEnabled(enabled);
}

LFEGainBoostEnablementPresenter::LFEGainBoostEnablementPresenter(std::unique_ptr<IToggleButton> toggle,
                                                                 IBoolValue& lfeLevelEnabled)
    : toggle(std::move(toggle)), lfeLevelEnabled(lfeLevelEnabled),
      toggleListener([this](bool on) { this->lfeLevelEnabled.set(on); })
{
    this->toggle->setToggleState(lfeLevelEnabled.get());
    this->toggle->addListener(&toggleListener);
    lfeLevelEnabled.addListener(this);
}

LFEGainBoostEnablementPresenter::~LFEGainBoostEnablementPresenter()
{
    lfeLevelEnabled.removeListener(this);
    toggle->removeListener(&toggleListener);
}

void LFEGainBoostEnablementPresenter::onValueChange(bool enabled)
{
    // A click that changes the value may come back here; setToggleState calls no listener, so the
    // round trip ends.
    toggle->setToggleState(enabled);
}

} // namespace voskar::halvix::core
