#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace voskar::halvix {

// Listeners called in the order of their registration (JUCE's own list calls the newest first).
// A null or an already registered listener is ignored. During a pass, a removed listener is not
// called any more and an added one is not called before the next pass; passes may nest. Not
// thread-safe: registration and notification belong to one thread at a time.
template <typename Listener>
class ListenerList final {
public:
    void add(Listener* listener)
    {
        if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back(listener);
    }

    void remove(Listener* listener)
    {
        const auto found = std::find(listeners.begin(), listeners.end(), listener);
        if (found == listeners.end() || listener == nullptr)
            return;
        if (passes > 0)
            *found = nullptr; // erased when the outermost pass ends, so running passes keep their indices
        else
            listeners.erase(found);
    }

    template <typename Callback>
    void call(Callback&& callback)
    {
        const PassScope scope{*this};
        const auto count = listeners.size();
        for (std::size_t i = 0; i < count; ++i)
            if (auto* listener = listeners[i])
                callback(*listener);
    }

private:
    struct PassScope {
        explicit PassScope(ListenerList& owner) : list(owner) { ++list.passes; }
        ~PassScope()
        {
            if (--list.passes == 0)
                std::erase(list.listeners, nullptr);
        }
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;
        ListenerList& list;
    };

    std::vector<Listener*> listeners;
    int passes = 0;
};

} // namespace voskar::halvix
