#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace voskar::halvix {

namespace internal {

// Marks a pass of notification on the current thread for as long as it lives, so that a removal
// made on the same thread (from inside a callback) does not wait for its own pass.
class PassMarker final {
public:
    PassMarker(const void* owner, std::atomic<int>& passesInFlight) noexcept;
    ~PassMarker();
    PassMarker(const PassMarker&) = delete;
    PassMarker& operator=(const PassMarker&) = delete;

    // The passes of owner that are running on the current thread.
    static int countOnThisThread(const void* owner) noexcept;

private:
    const void* owner;
    std::atomic<int>& passesInFlight;
    const PassMarker* previous;
};

} // namespace internal

// Listeners of host parameters. A host may change a parameter on any of its threads, its audio
// thread included, while views and engine handlers register and unregister on theirs. A pass of
// notification takes no lock and allocates nothing (real-time safe); registrations are serialised
// by a mutex, and a removal returns only once no pass on another thread can still call the removed
// listener. Listeners are called in the order of addition; a null or an already registered
// listener is ignored; a listener removed during a pass is not called later in it, and one added
// during a pass is not called before the next pass.
template <typename Listener, std::size_t capacity = 16>
class ConcurrentListenerList final {
public:
    // Throws std::length_error when `capacity` listeners are registered already.
    void add(Listener* listener)
    {
        if (listener == nullptr)
            return;
        const std::lock_guard lock(registrationMutex);
        auto end = usedEnd.load();
        for (std::size_t i = 0; i < end; ++i)
            if (slots[i].load() == listener)
                return;
        if (end == capacity) { // reuse the first free slot; only then can the order of addition break
            for (auto& slot : slots)
                if (slot.load() == nullptr) {
                    slot.store(listener);
                    return;
                }
            throw std::length_error("too many listeners");
        }
        slots[end].store(listener);
        usedEnd.store(end + 1);
    }

    void remove(Listener* listener)
    {
        if (listener == nullptr)
            return;
        {
            const std::lock_guard lock(registrationMutex);
            auto end = usedEnd.load();
            for (std::size_t i = 0; i < end; ++i)
                if (slots[i].load() == listener)
                    slots[i].store(nullptr);
            while (end > 0 && slots[end - 1].load() == nullptr)
                --end;
            usedEnd.store(end);
        }
        // Passes that started before the removal may still hold the pointer; wait them out.
        while (passesInFlight.load() > internal::PassMarker::countOnThisThread(this))
            std::this_thread::yield();
    }

    // Real-time safe.
    template <typename Callback>
    void call(Callback&& callback)
    {
        const internal::PassMarker marker(this, passesInFlight);
        const auto end = usedEnd.load();
        for (std::size_t i = 0; i < end; ++i)
            if (auto* listener = slots[i].load())
                callback(*listener);
    }

private:
    std::array<std::atomic<Listener*>, capacity> slots{};
    std::atomic<std::size_t> usedEnd{0};
    std::atomic<int> passesInFlight{0};
    std::mutex registrationMutex;
};

} // namespace voskar::halvix
