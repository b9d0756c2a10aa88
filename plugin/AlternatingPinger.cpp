/*
 * Shares one timer between two groups of listeners: a tick pings one group through its wrapper's
 * listener list and flips a flag, so the next tick serves the other.
 */
#include "plugin/AlternatingPinger.h"

namespace voskar::halvix {

namespace {
constexpr int tickIntervalMs = 16;
}

AlternatingPinger::AlternatingPinger()
{
    startTimer(tickIntervalMs);
}

AlternatingPinger::~AlternatingPinger()
{
    // Before the pingers and their listener lists go.
    stopTimer();
}

core::IPinger& AlternatingPinger::getFirstPinger()
{
    // Refers to a member, so users must remove their listeners before this object goes.
    return first;
}

core::IPinger& AlternatingPinger::getSecondPinger()
{
    return second;
}

void AlternatingPinger::timerCallback()
{
    (secondIsDue ? second : first).ping();
    // Starting from true, the ticks serve second, first, second and so on.
    secondIsDue = !secondIsDue;
}

void AlternatingPinger::PingerWrapper::addListener(Listener* listener)
{
    listeners.add(listener);
}

void AlternatingPinger::PingerWrapper::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void AlternatingPinger::PingerWrapper::ping()
{
    listeners.call([](Listener& listener) { listener.onPing(); });
}

} // namespace voskar::halvix
