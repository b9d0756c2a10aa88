#pragma once

#include <memory>

#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/MessageThreadDelivery.h"
#include "plugin/ToggleButtonListener.h"
#include "plugin/Values.h"

// Presenters of the headphone filter's shelving knobs and of the LFE boost toggle.
namespace voskar::halvix::core {

// Both shelf knobs are enabled exactly while the headphone filter ("hpc_filter", which the host
// may change on any thread) is on.
class HpcFilterEnablementPresenter final : public IPresenter, private IBoolValue::Listener {
public:
    HpcFilterEnablementPresenter(std::unique_ptr<ISlider> lowShelfKnob, std::unique_ptr<ISlider> highShelfKnob,
                                 std::unique_ptr<IBoolValue> filterEnabled);
    ~HpcFilterEnablementPresenter() override;

private:
    void onValueChange(bool enabled) override;
    void show(bool enabled);

    std::unique_ptr<ISlider> lowShelfKnob;
    std::unique_ptr<ISlider> highShelfKnob;
    std::unique_ptr<IBoolValue> filterEnabled;
    MessageThreadDelivery<bool> delivery;
};

// The LFE boost toggle shows and sets the preference "lfeLevelEnabled". Message thread.
class LFEGainBoostEnablementPresenter final : public IPresenter, private IBoolValue::Listener {
public:
    LFEGainBoostEnablementPresenter(std::unique_ptr<IToggleButton> toggle, IBoolValue& lfeLevelEnabled);
    ~LFEGainBoostEnablementPresenter() override;

private:
    void onValueChange(bool enabled) override;

    std::unique_ptr<IToggleButton> toggle;
    IBoolValue& lfeLevelEnabled;
    ToggleButtonListener toggleListener;
};

} // namespace voskar::halvix::core
