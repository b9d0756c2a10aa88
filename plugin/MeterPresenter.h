#pragma once

#include <functional>
#include <memory>

#include "engine/EngineInterfaces.h"
#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/ServiceInterfaces.h"

namespace voskar::halvix::core {

// The meter scale: a level in dB to a position from 0 to 1, linear between the breakpoints
// -96, -48, -24, -12, -6 and 0 dB (positions 0, 0.2, 0.4, 0.6, 0.8, 1); 0 at or below -96 dB
// (and for NaN), 1 above 0 dB.
float meterPosition(float levelDb) noexcept;

// Refreshes one meter on every ping: the bar moves half way to the rms level, the peak mark
// jumps up to a higher peak and otherwise falls by 0.01 of the scale per ping, and the mark is
// highlighted while the peak is above 0 dB. Message thread.
class MeterPresenter final : public IPresenter, private IPinger::Listener {
public:
    // levelGetter gives the current rms and peak level in dB.
    MeterPresenter(std::unique_ptr<IMeter> meter, IPinger& pinger, std::function<engine::Level()> levelGetter);
    ~MeterPresenter() override;

private:
    void onPing() override;

    std::unique_ptr<IMeter> meter;
    IPinger& pinger;
    std::function<engine::Level()> levelGetter;
};

} // namespace voskar::halvix::core
