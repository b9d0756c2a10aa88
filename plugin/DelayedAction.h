#pragma once

#include <functional>

#include <juce_events/juce_events.h>

#include "plugin/ServiceInterfaces.h"

namespace voskar::halvix {

// Runs the action once, on the message thread, when the delay has passed since the last start.
// Destruction stops the timer: a pending action never runs.
class DelayedAction final : public juce::Timer, public core::IDelayedAction {
public:
    DelayedAction(std::function<void()> action, int delayMs);
    ~DelayedAction() override;

    void start() override;
    bool isRunning() const override;
    void stop() override;

private:
    void timerCallback() override;

    std::function<void()> action;
    int delayMs;
};

} // namespace voskar::halvix
