/*
 * Connects the head-tracking widgets to the connection state, the tracked yaw and the receiver.
 * Committing a port rebinds the receiver and stores the outcome in the connection state, whose
 * listeners then update the light and choose which of the two knobs is visible. Yaw changes take a
 * separate path, through a delivery object to the tracked knob.
 */
#include "plugin/HeadTrackingPresenters.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "plugin/OscReceiver.h"

namespace voskar::halvix::core {

namespace {

constexpr int largestPort = 65535;

// The decimal number a text begins with, saturated above the largest port; none without a digit.
std::optional<int> leadingPort(std::string_view text)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    int port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        // Capping at 65536 on each digit keeps the multiplication from overflowing on long input,
        // yet still lets the caller tell that the number was too large: "99999" gives 65536, "80a"
        // gives 80.
        port = std::min(port * 10 + (c - '0'), largestPort + 1);
    }
    return port;
}

} // namespace

HeadTrackingConnectionStatePresenter::HeadTrackingConnectionStatePresenter(std::unique_ptr<ITernaryLight> light,
                                                                           IIntValue& connectionState)
    : light(std::move(light)), connectionState(connectionState)
{
    onValueChange(connectionState.get());
    connectionState.addListener(this);
}

HeadTrackingConnectionStatePresenter::~HeadTrackingConnectionStatePresenter()
{
    connectionState.removeListener(this);
}

void HeadTrackingConnectionStatePresenter::onValueChange(int newState)
{
    light->setState(newState);
    light->setHelpText(std::string(connectionStateText(newState)));
}

HeadTrackingKnobVisibilityPresenter::HeadTrackingKnobVisibilityPresenter(std::unique_ptr<IShowable> manualKnob,
                                                                         std::unique_ptr<IShowable> trackedKnob,
                                                                         IIntValue& connectionState)
    : manualKnob(std::move(manualKnob)), trackedKnob(std::move(trackedKnob)), connectionState(connectionState)
{
    onValueChange(connectionState.get());
    connectionState.addListener(this);
}

HeadTrackingKnobVisibilityPresenter::~HeadTrackingKnobVisibilityPresenter()
{
    connectionState.removeListener(this);
}

// A port that is merely open still shows the manual knob; the tracked one replaces it once a valid
// message has arrived.
void HeadTrackingKnobVisibilityPresenter::onValueChange(int newState)
{
    const bool tracking = newState == validMessageReceived;
    manualKnob->setVisible(!tracking);
    trackedKnob->setVisible(tracking);
}

HeadTrackingOscKnobPresenter::HeadTrackingOscKnobPresenter(std::unique_ptr<ISlider> trackedKnob, IIntValue& yaw)
    : trackedKnob(std::move(trackedKnob)), yaw(yaw),
      delivery([this](int newValue) { this->trackedKnob->setValue(static_cast<float>(newValue)); })
{
    yaw.addListener(this);
}

HeadTrackingOscKnobPresenter::~HeadTrackingOscKnobPresenter()
{
    yaw.removeListener(this);
}

// The knob is set by the function given to the delivery object in the constructor, not directly
// here.
void HeadTrackingOscKnobPresenter::onValueChange(int newValue)
{
    delivery.deliver(newValue);
}

HeadTrackingPortPresenter::HeadTrackingPortPresenter(std::unique_ptr<ITextEditor> portField, IIntValue& connectionState,
                                                     IOscReceiver& receiver)
    : portField(std::move(portField)), connectionState(connectionState), receiver(receiver)
{
    // The field is filled and the first connection made before listening starts, so this initial
    // text is not handled as a user's commit.
    this->portField->setText(std::to_string(receiver.getPort()));
    connect();
    this->portField->addListener(this);
}

HeadTrackingPortPresenter::~HeadTrackingPortPresenter()
{
    portField->removeListener(this);
}

// Empty text selects the default port, and a number above 65535 becomes 65535; both are written
// back to the field. Text that does not start with a digit restores the receiver's current port
// and leaves the connection alone.
void HeadTrackingPortPresenter::onTextCommit(const std::string& text)
{
    int candidate = OscReceiver::defaultPort;
    if (text.empty()) {
        portField->setText(std::to_string(candidate));
    } else if (const auto port = leadingPort(text)) {
        candidate = *port;
        if (candidate > largestPort) {
            candidate = largestPort;
            portField->setText(std::to_string(candidate));
        }
    } else {
        portField->setText(std::to_string(receiver.getPort()));
        return;
    }
    // Committing the port already in use must not reconnect, since that would reset a state of
    // valid messages received to port available.
    if (candidate == receiver.getPort())
        return;
    receiver.setPort(candidate);
    connect();
}

void HeadTrackingPortPresenter::connect()
{
    connectionState.set(receiver.connect() ? portAvailable : portBlocked);
}

} // namespace voskar::halvix::core
