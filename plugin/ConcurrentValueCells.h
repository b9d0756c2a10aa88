#pragma once

#include <atomic>

#include "plugin/ConcurrentListenerList.h"
#include "plugin/Values.h"

// Value cells that several threads set and observe at once: the host changes the head yaw on any
// of its threads (its audio thread included), and engine handlers register with the yaw and with
// the engine's two preferences on the host threads that build them, while the message thread sets
// those values; the host's threads set the audio-enabled flag and the input channel count while
// presenters register with them on the message thread. Setting and notifying take no lock and allocate nothing (real-time safe); both
// cells notify only when the value changes, with the value current at each listener's turn.
namespace voskar::halvix {

namespace internal {

// The storage and listeners the concurrent cells share.
template <typename Interface, typename T>
class ConcurrentValue : public Interface {
public:
    T get() const override { return value.load(); }

    void set(T newValue) override
    {
        if (value.exchange(newValue) != newValue)
            notify();
    }

    void addListener(typename Interface::Listener* listener) override { listeners.add(listener); }
    void removeListener(typename Interface::Listener* listener) override { listeners.remove(listener); }

protected:
    explicit ConcurrentValue(T initialValue) : value(initialValue) {}

    void notify()
    {
        listeners.call([this](typename Interface::Listener& listener) { listener.onValueChange(value.load()); });
    }

    std::atomic<T> value;

private:
    ConcurrentListenerList<typename Interface::Listener> listeners;
};

} // namespace internal

class ConcurrentIntValue final : public internal::ConcurrentValue<core::IIntValue, int> {
public:
    explicit ConcurrentIntValue(int initialValue);
};

class ConcurrentBoolValue final : public internal::ConcurrentValue<core::IBoolValue, bool> {
public:
    explicit ConcurrentBoolValue(bool initialValue);

    // Inverts the value in one atomic step and notifies, like BoolValue, on every call.
    void toggle() override;
};

} // namespace voskar::halvix
