#include "plugin/ConcurrentListenerList.h"

namespace voskar::halvix::internal {

namespace {

// The innermost pass running on this thread; the markers chain through their stack frames.
thread_local const PassMarker* innermostPass = nullptr;

} // namespace

PassMarker::PassMarker(const void* owner, std::atomic<int>& passesInFlight) noexcept
    : owner(owner), passesInFlight(passesInFlight), previous(innermostPass)
{
    passesInFlight.fetch_add(1);
    innermostPass = this;
}

PassMarker::~PassMarker()
{
    innermostPass = previous;
    passesInFlight.fetch_sub(1);
}

int PassMarker::countOnThisThread(const void* owner) noexcept
{
    int count = 0;
    for (auto* pass = innermostPass; pass != nullptr; pass = pass->previous)
        count += pass->owner == owner ? 1 : 0;
    return count;
}

} // namespace voskar::halvix::internal
