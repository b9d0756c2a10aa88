#include "plugin/MessageThreadDelivery.h"

namespace voskar::halvix::internal {

namespace {
// Short enough that a view follows a host change without a visible lag.
constexpr int pollIntervalMs = 20;
} // namespace

DeliveryPoller::DeliveryPoller()
{
    startTimer(pollIntervalMs);
}

DeliveryPoller::~DeliveryPoller()
{
    stopTimer();
}

void DeliveryPoller::add(Client* client)
{
    clients.add(client);
}

void DeliveryPoller::remove(Client* client)
{
    clients.remove(client);
}

// A handler may build or destroy presenters, and with them deliveries; the list allows both
// during a pass.
void DeliveryPoller::timerCallback()
{
    clients.call([](Client& client) { client.poll(); });
}

} // namespace voskar::halvix::internal
