#pragma once

#include <functional>
#include <memory>

#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/MessageThreadDelivery.h"
#include "plugin/Values.h"

// Presenters that show, hide, enable or disable a part of the editor after bool values, at
// construction and on every change. The audio-enabled value is set where the processor prepares
// playback, on a host thread (or the audio thread), so every change reaches the views through a
// MessageThreadDelivery: on the message thread at once, from other threads later and only the
// latest.
namespace voskar::halvix::core {

// Shows a view after a rule over one value.
class BoolViewPresenter : public IPresenter {
public:
    ~BoolViewPresenter() override;

protected:
    // Calls show with the value's current state at once and after every change.
    BoolViewPresenter(IBoolValue& value, std::function<void(bool)> show);

private:
    // The value's listener is a final member rather than a base: a host thread may still be in
    // onValueChange until the removal in the destructor returns, and the virtual table of a base
    // changes under that call as soon as the derived presenter's destruction begins.
    class Forwarder final : public IBoolValue::Listener {
    public:
        explicit Forwarder(MessageThreadDelivery<bool>& delivery) : delivery(delivery) {}
        void onValueChange(bool newValue) override;

    private:
        MessageThreadDelivery<bool>& delivery;
    };

    IBoolValue& value;
    MessageThreadDelivery<bool> delivery;
    Forwarder forwarder{delivery};
};

// Enabled exactly while the value is true.
class ComponentEnablementPresenter final : public BoolViewPresenter {
public:
    ComponentEnablementPresenter(std::unique_ptr<IEnableable> component, IBoolValue& enabled);

private:
    std::unique_ptr<IEnableable> component;
};

// Visible exactly while the value is true.
class ComponentVisibilityPresenter final : public BoolViewPresenter {
public:
    ComponentVisibilityPresenter(std::unique_ptr<IShowable> component, IBoolValue& visible);

private:
    std::unique_ptr<IShowable> component;
};

// The warning overlay is visible exactly while audio is not enabled (no engine could be built).
class WarningOverlayVisibilityPresenter final : public BoolViewPresenter {
public:
    WarningOverlayVisibilityPresenter(std::unique_ptr<IShowable> overlay, IBoolValue& audioEnabled);

private:
    std::unique_ptr<IShowable> overlay;
};

// Either the speaker schematic view (false) or the room view (true) is visible.
class RoomViewVisibilityPresenter final : public BoolViewPresenter {
public:
    RoomViewVisibilityPresenter(std::unique_ptr<IShowable> speakerSchematicView, std::unique_ptr<IShowable> roomView,
                                IBoolValue& roomViewEnabled);

private:
    std::unique_ptr<IShowable> speakerSchematicView;
    std::unique_ptr<IShowable> roomView;
};

// The main view is enabled exactly while neither blocking flag (the visibility of the settings
// and brand overlays) is true and audio is enabled.
class MainViewPresenter final : public IPresenter, private IBoolValue::Listener {
public:
    MainViewPresenter(std::unique_ptr<IEnableable> mainView, IBoolValue& firstBlockingFlag, IBoolValue& secondBlockingFlag,
                      IBoolValue& audioEnabled);
    ~MainViewPresenter() override;

private:
    void onValueChange(bool newValue) override;
    void show();

    std::unique_ptr<IEnableable> mainView;
    IBoolValue& firstBlockingFlag;
    IBoolValue& secondBlockingFlag;
    IBoolValue& audioEnabled;
    MessageThreadDelivery<bool> delivery;
};

// Creates a part of the view (an overlay) the first time the condition holds for the value: at
// construction or at a later change. The creator runs at most once, on the message thread.
class LazyInitializationPresenter final : public IPresenter, private IBoolValue::Listener {
public:
    LazyInitializationPresenter(std::function<void()> creator, IBoolValue& trigger, std::function<bool(bool)> condition);
    ~LazyInitializationPresenter() override;

private:
    void onValueChange(bool newValue) override;
    void createIf(bool state);

    std::function<void()> creator;
    IBoolValue& trigger;
    std::function<bool(bool)> condition;
    bool created = false;
    MessageThreadDelivery<bool> delivery;
};

} // namespace voskar::halvix::core
