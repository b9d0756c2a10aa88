#pragma once

#include <juce_events/juce_events.h>

#include "plugin/ListenerList.h"
#include "plugin/ServiceInterfaces.h"

namespace voskar::halvix {

// Two pingers served in turn by one 16 ms timer, so each group is pinged every 32 ms and the two
// groups never in the same tick (the channel meters and the output meters). The second pinger is
// served first.
class AlternatingPinger final : public juce::Timer {
public:
    AlternatingPinger();
    ~AlternatingPinger() override;

    core::IPinger& getFirstPinger();
    core::IPinger& getSecondPinger();

private:
    class PingerWrapper final : public core::IPinger {
    public:
        void addListener(Listener* listener) override;
        void removeListener(Listener* listener) override;
        void ping();

    private:
        ListenerList<Listener> listeners;
    };

    void timerCallback() override;

    PingerWrapper first;
    PingerWrapper second;
    bool secondIsDue = true;
};

} // namespace voskar::halvix
