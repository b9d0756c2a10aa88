/*
 * Connects bool values to views through a delivery that moves each change to the message thread.
 * The single-value presenters differ only in the function they give BoolViewPresenter, while
 * MainViewPresenter combines three values and LazyInitializationPresenter acts only once. All of
 * them register before they apply the initial state, and unregister in the destructor body, while
 * the delivery still exists.
 */
#include "plugin/VisibilityPresenters.h"

namespace voskar::halvix::core {

BoolViewPresenter::BoolViewPresenter(IBoolValue& value, std::function<void(bool)> show) : value(value), delivery(std::move(show))
{
    value.addListener(&forwarder);
    // This can call show before the derived presenter's members are initialized, so show may use
    // only what it captured.
    delivery.deliver(value.get());
}

BoolViewPresenter::~BoolViewPresenter()
{
    value.removeListener(&forwarder);
}

void BoolViewPresenter::Forwarder::onValueChange(bool newValue)
{
    delivery.deliver(newValue);
}

// Each derived presenter hands the base a rule over the raw pointers of its views, which its own
// members own for as long as the presenter lives.
ComponentEnablementPresenter::ComponentEnablementPresenter(std::unique_ptr<IEnableable> component, IBoolValue& enabled)
    : BoolViewPresenter(enabled, [view = component.get()](bool value) { view->setEnabled(value); }),
      component(std::move(component))
{
}

// The raw pointer is taken before the move, because the base is initialized before the member.
// During the base constructor the argument still owns the view.
ComponentVisibilityPresenter::ComponentVisibilityPresenter(std::unique_ptr<IShowable> component, IBoolValue& visible)
    : BoolViewPresenter(visible, [view = component.get()](bool value) { view->setVisible(value); }),
      component(std::move(component))
{
}

WarningOverlayVisibilityPresenter::WarningOverlayVisibilityPresenter(std::unique_ptr<IShowable> overlay, IBoolValue& audioEnabled)
    : BoolViewPresenter(audioEnabled, [view = overlay.get()](bool enabled) { view->setVisible(!enabled); }),
      overlay(std::move(overlay))
{
}

RoomViewVisibilityPresenter::RoomViewVisibilityPresenter(std::unique_ptr<IShowable> speakerSchematicView,
                                                         std::unique_ptr<IShowable> roomView, IBoolValue& roomViewEnabled)
    : BoolViewPresenter(roomViewEnabled,
                        [schematic = speakerSchematicView.get(), room = roomView.get()](bool enabled) {
                            // Both views are set on every delivery, so the outcome does not depend
                            // on which was visible before: true hides the schematic, then shows
                            // the room.
                            schematic->setVisible(!enabled);
                            room->setVisible(enabled);
                        }),
      speakerSchematicView(std::move(speakerSchematicView)), roomView(std::move(roomView))
{
}

// One delivery serves three values, so its bool cannot tell which of them changed. The callback
// drops it, and show() reads all three again.
MainViewPresenter::MainViewPresenter(std::unique_ptr<IEnableable> mainView, IBoolValue& firstBlockingFlag,
                                     IBoolValue& secondBlockingFlag, IBoolValue& audioEnabled)
    : mainView(std::move(mainView)), firstBlockingFlag(firstBlockingFlag), secondBlockingFlag(secondBlockingFlag),
      audioEnabled(audioEnabled), delivery([this](bool) { show(); })
{
    firstBlockingFlag.addListener(this);
    secondBlockingFlag.addListener(this);
    audioEnabled.addListener(this);
    // Called directly rather than through the delivery, so construction belongs on the message
    // thread.
    show();
}

MainViewPresenter::~MainViewPresenter()
{
    audioEnabled.removeListener(this);
    secondBlockingFlag.removeListener(this);
    firstBlockingFlag.removeListener(this);
}

void MainViewPresenter::onValueChange(bool newValue)
{
    delivery.deliver(newValue);
}

// Recomputed from all three values, on the message thread, whichever of them changed.
void MainViewPresenter::show()
{
    // The audio value may be set on a host thread during this read, so the object passed in must
    // support access from several threads.
    mainView->setEnabled(!firstBlockingFlag.get() && !secondBlockingFlag.get() && audioEnabled.get());
}

LazyInitializationPresenter::LazyInitializationPresenter(std::function<void()> creator, IBoolValue& trigger,
                                                         std::function<bool(bool)> condition)
    : creator(std::move(creator)), trigger(trigger), condition(std::move(condition)),
      delivery([this](bool state) { createIf(state); })
{
    trigger.addListener(this);
    // The creator may already run here, before the constructor returns, so it must not rely on a
    // finished presenter.
    delivery.deliver(trigger.get());
}

LazyInitializationPresenter::~LazyInitializationPresenter()
{
    trigger.removeListener(this);
}

void LazyInitializationPresenter::onValueChange(bool newValue)
{
    // A true quickly followed by false on another thread may arrive as false alone, in which case
    // a condition that waits for true creates nothing.
    delivery.deliver(newValue);
}

void LazyInitializationPresenter::createIf(bool state)
{
    // Once the part exists, the condition is no longer evaluated.
    if (created || !condition(state))
        return;
    // Set before the call, so a creator that changes the trigger and leads back here does not run
    // twice. If the creator throws, it is not tried again.
    created = true;
    creator();
}

} // namespace voskar::halvix::core
