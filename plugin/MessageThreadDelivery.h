#pragma once

#include <atomic>
#include <functional>
#include <utility>

#include <juce_events/juce_events.h>

namespace voskar::halvix {

// Carries changes of a model value to a handler that runs on the message thread, for presenters
// whose model another thread may set (host parameters, the audio-enabled value, the tracked yaw).
// On the message thread the handler runs at once, as a synchronous listener would. On any other
// thread only the latest value is kept and handed over from the message loop; a newer value
// replaces one still waiting, so a flood of changes posts at most one message at a time. deliver
// never waits for the message thread. Destroying the delivery (on the message thread) drops a
// value still waiting, so the handler never runs on a destroyed presenter.
template <typename T>
class MessageThreadDelivery final : private juce::AsyncUpdater {
    static_assert(std::atomic<T>::is_always_lock_free, "values cross threads through one atomic");

public:
    using Handler = std::function<void(T)>;

    explicit MessageThreadDelivery(Handler handler) : handler(std::move(handler)) {}
    ~MessageThreadDelivery() override { cancelPendingUpdate(); }
    MessageThreadDelivery(const MessageThreadDelivery&) = delete;
    MessageThreadDelivery& operator=(const MessageThreadDelivery&) = delete;

    // Any thread.
    void deliver(T value)
    {
        latest.store(value);
        if (!juce::MessageManager::existsAndIsCurrentThread()) {
            triggerAsyncUpdate();
            return;
        }
        // A value posted earlier by another thread is older than this one and must not follow it;
        // one stored by another thread after ours is newer and is the one handed over.
        cancelPendingUpdate();
        handler(latest.load());
    }

    // Message thread: forgets a value still waiting, e.g. after the presenter rebound its model.
    void cancel() { cancelPendingUpdate(); }

private:
    void handleAsyncUpdate() override { handler(latest.load()); }

    Handler handler;
    std::atomic<T> latest{};
};

} // namespace voskar::halvix
