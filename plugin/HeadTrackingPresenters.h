#pragma once

#include <memory>
#include <string>

#include "plugin/ControlInterfaces.h"
#include "plugin/IHeadTracking.h"
#include "plugin/IPresenter.h"
#include "plugin/MessageThreadDelivery.h"
#include "plugin/Values.h"

// The head-tracking controls of the editor. Each presenter owns its view adapters, registers in its
// constructor and unregisters in its destructor; all of them live on the message thread.
namespace voskar::halvix::core {

// The three-state light with the connection state's text as its help text.
class HeadTrackingConnectionStatePresenter final : public IPresenter, private IIntValue::Listener {
public:
    HeadTrackingConnectionStatePresenter(std::unique_ptr<ITernaryLight> light, IIntValue& connectionState);
    ~HeadTrackingConnectionStatePresenter() override;
    HeadTrackingConnectionStatePresenter(const HeadTrackingConnectionStatePresenter&) = delete;
    HeadTrackingConnectionStatePresenter& operator=(const HeadTrackingConnectionStatePresenter&) = delete;

private:
    void onValueChange(int newState) override;

    std::unique_ptr<ITernaryLight> light;
    IIntValue& connectionState;
};

// Shows the tracked yaw knob while valid messages arrive, and the manual yaw knob otherwise.
class HeadTrackingKnobVisibilityPresenter final : public IPresenter, private IIntValue::Listener {
public:
    HeadTrackingKnobVisibilityPresenter(std::unique_ptr<IShowable> manualKnob, std::unique_ptr<IShowable> trackedKnob,
                                        IIntValue& connectionState);
    ~HeadTrackingKnobVisibilityPresenter() override;
    HeadTrackingKnobVisibilityPresenter(const HeadTrackingKnobVisibilityPresenter&) = delete;
    HeadTrackingKnobVisibilityPresenter& operator=(const HeadTrackingKnobVisibilityPresenter&) = delete;

private:
    void onValueChange(int newState) override;

    std::unique_ptr<IShowable> manualKnob;
    std::unique_ptr<IShowable> trackedKnob;
    IIntValue& connectionState;
};

// Turns the tracked yaw knob to every new yaw; shows nothing at construction. The yaw also changes
// on the host's threads (its audio thread included); such a change reaches the knob through the
// message thread.
class HeadTrackingOscKnobPresenter final : public IPresenter, private IIntValue::Listener {
public:
    HeadTrackingOscKnobPresenter(std::unique_ptr<ISlider> trackedKnob, IIntValue& yaw);
    ~HeadTrackingOscKnobPresenter() override;
    HeadTrackingOscKnobPresenter(const HeadTrackingOscKnobPresenter&) = delete;
    HeadTrackingOscKnobPresenter& operator=(const HeadTrackingOscKnobPresenter&) = delete;

private:
    // Any thread; real-time safe.
    void onValueChange(int newValue) override;

    std::unique_ptr<ISlider> trackedKnob;
    IIntValue& yaw;
    MessageThreadDelivery<int> delivery;
};

// The port field: binds the receiver when the editor opens and whenever another port is committed,
// and sets the connection state to "port available" or "port blocked".
class HeadTrackingPortPresenter final : public IPresenter, private ITextEditor::Listener {
public:
    HeadTrackingPortPresenter(std::unique_ptr<ITextEditor> portField, IIntValue& connectionState, IOscReceiver& receiver);
    ~HeadTrackingPortPresenter() override;
    HeadTrackingPortPresenter(const HeadTrackingPortPresenter&) = delete;
    HeadTrackingPortPresenter& operator=(const HeadTrackingPortPresenter&) = delete;

private:
    // An empty text means the default port 7001, a number above 65535 the largest port; a text
    // that does not begin with a digit keeps the current port.
    void onTextCommit(const std::string& text) override;
    void connect();

    std::unique_ptr<ITextEditor> portField;
    IIntValue& connectionState;
    IOscReceiver& receiver;
};

} // namespace voskar::halvix::core
