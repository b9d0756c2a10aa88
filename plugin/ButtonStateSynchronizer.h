#pragma once

#include <memory>
#include <vector>

#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"

namespace voskar::halvix::core {

// Keeps the visual states of a group of buttons equal, so that hovering or pressing one of them
// shows the same on the others (the power toggle and the text toggle of the headphone filter).
// Message thread.
class ButtonStateSynchronizer final : public ISynchronizer, private IButton::Listener {
public:
    explicit ButtonStateSynchronizer(std::vector<std::unique_ptr<IButton>> buttons);
    ~ButtonStateSynchronizer() override;

private:
    void onStateChange(int state) override;

    std::vector<std::unique_ptr<IButton>> buttons;
    // The last state handled; the echoes of the buttons set below carry it and end there.
    int lastState = 0;
};

} // namespace voskar::halvix::core
