#pragma once

#include <atomic>
#include <functional>
#include <utility>

#include <juce_events/juce_events.h>

#include "plugin/ListenerList.h"

namespace voskar::halvix {

namespace internal {

// One message-thread timer that serves every MessageThreadDelivery while any exists. Message
// thread only.
class DeliveryPoller final : private juce::Timer {
public:
    class Client {
    public:
        virtual ~Client() = default;
        virtual void poll() = 0;
    };

    DeliveryPoller();
    ~DeliveryPoller() override;
    DeliveryPoller(const DeliveryPoller&) = delete;
    DeliveryPoller& operator=(const DeliveryPoller&) = delete;

    void add(Client* client);
    void remove(Client* client);

private:
    void timerCallback() override;

    ListenerList<Client> clients;
};

} // namespace internal

// Carries changes of a model value to a handler that runs on the message thread, for presenters
// whose model another thread may set (host parameters, which hosts also change on their audio
// thread; the audio-enabled value; the tracked yaw). On the message thread the handler runs at
// once, as a synchronous listener would. On any other thread deliver only notes the value (two
// atomic stores: no lock, no allocation, real-time safe) and the message thread hands the latest
// noted value over within a few tens of milliseconds; a newer value replaces one still waiting.
// Built and destroyed on the message thread; destruction drops a value still waiting, so the
// handler never runs on a destroyed presenter.
template <typename T>
class MessageThreadDelivery final : private internal::DeliveryPoller::Client {
    static_assert(std::atomic<T>::is_always_lock_free, "values cross threads through one atomic");

public:
    using Handler = std::function<void(T)>;

    explicit MessageThreadDelivery(Handler handler) : handler(std::move(handler)) { poller->add(this); }
    ~MessageThreadDelivery() override { poller->remove(this); }
    MessageThreadDelivery(const MessageThreadDelivery&) = delete;
    MessageThreadDelivery& operator=(const MessageThreadDelivery&) = delete;

    // Any thread.
    void deliver(T value)
    {
        latest.store(value);
        if (!juce::MessageManager::existsAndIsCurrentThread()) {
            pending.store(true);
            return;
        }
        // A value noted earlier by another thread is older than this one and must not follow it;
        // one noted after this store is newer and is the one handed over.
        pending.store(false);
        handler(latest.load());
    }

    // Message thread: forgets a value still waiting, e.g. after the presenter rebound its model.
    void cancel() { pending.store(false); }

private:
    void poll() override
    {
        if (pending.exchange(false))
            handler(latest.load());
    }

    Handler handler;
    std::atomic<T> latest{};
    std::atomic<bool> pending{false};
    juce::SharedResourcePointer<internal::DeliveryPoller> poller;
};

} // namespace voskar::halvix
