/*
 * Makes a one-shot out of a repeating JUCE timer, which the first tick stops before the action
 * runs.
 */
#include "plugin/DelayedAction.h"

#include <utility>

namespace voskar::halvix {

DelayedAction::DelayedAction(std::function<void()> action, int delayMs) : action(std::move(action)), delayMs(delayMs) {}

DelayedAction::~DelayedAction()
{
    stopTimer();
}

void DelayedAction::start()
{
    // On a running timer this restarts the countdown, so repeated starts postpone the action.
    startTimer(delayMs);
}

bool DelayedAction::isRunning() const
{
    return isTimerRunning();
}

void DelayedAction::stop()
{
    stopTimer();
}

void DelayedAction::timerCallback()
{
    // Stopped first, so that a start made by the action itself is not cancelled.
    stopTimer();
    action();
}

} // namespace voskar::halvix
