#pragma once

#include <functional>

#include <juce_events/juce_events.h>

namespace voskar::halvix::test {

// Runs the message loop for about durationMs.
inline void pumpMessages(int durationMs)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(durationMs);
}

// Runs the message loop until done() holds; gives up after a generous time so that a broken timer
// fails the test instead of hanging it. Returns done().
inline bool pumpUntil(const std::function<bool()>& done, int giveUpAfterMs = 10000)
{
    const auto giveUpAt = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(giveUpAfterMs);
    while (!done() && juce::Time::getMillisecondCounter() < giveUpAt)
        pumpMessages(5);
    return done();
}

} // namespace voskar::halvix::test
