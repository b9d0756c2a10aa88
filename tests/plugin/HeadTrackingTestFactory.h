/*
 * Builds the real head-tracking synchronizers and presenters for tests, but replaces their delayed
 * actions by ones that run on demand. A test creates objects through the factory, finds the
 * delayed actions they asked for in delayedActions, and calls elapse() where the real delay would
 * have passed. No clock is involved, so a time-out of seconds costs a test no time.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugin/HeadTrackingPresenters.h"
#include "plugin/HeadTrackingSynchronizers.h"
#include "tests/plugin/CellFactory.h"

namespace voskar::halvix::test {

// A delayed action that fires only when the test says so.
class ManualDelayedAction final : public core::IDelayedAction {
public:
    ManualDelayedAction(std::function<void()> action, int delayMs) : action(std::move(action)), delayMs(delayMs) {}

    // Only marks the action as due. Starting it again while it runs changes nothing, since no time
    // is counted.
    void start() override { running = true; }
    bool isRunning() const override { return running; }
    void stop() override { running = false; }

    // As the timer does when the delay has passed.
    void elapse()
    {
        // An action that was never started, was stopped or has already fired does nothing here, so
        // a test can call elapse() to show that a time-out no longer acts.
        if (!running)
            return;
        // Cleared before the call, so the action sees itself as stopped and may start again;
        // clearing it afterwards would undo that start.
        running = false;
        action();
    }

    const std::function<void()> action;
    // Kept only so that tests can check the requested delay, such as 5000.
    const int delayMs;
    bool running = false;
};

// The head-tracking synchronizers and presenters with time-outs the test controls.
class HeadTrackingTestFactory final : public CellFactory {
public:
    std::unique_ptr<core::IDelayedAction> createDelayedAction(std::function<void()> action, int delayMs) const override
    {
        auto delayed = std::make_unique<ManualDelayedAction>(std::move(action), delayMs);
        // The raw pointer is recorded before ownership goes to the caller. Entries stand in order
        // of creation.
        delayedActions.push_back(delayed.get());
        return delayed;
    }
    std::unique_ptr<core::ISynchronizer> createHeadTrackingParameterSynchronizer(core::IIntParameter& yawParameter,
                                                                                 core::IIntValue& yaw,
                                                                                 core::IIntValue& connectionState) const override
    {
        return std::make_unique<core::HeadTrackingParameterSynchronizer>(yawParameter, yaw, connectionState);
    }
    std::unique_ptr<core::ISynchronizer>
    createHeadTrackingParameterResetSynchronizer(core::IIntParameter& yawParameter, core::IIntValue& yaw,
                                                 core::IIntValue& connectionState) const override
    {
        return std::make_unique<core::HeadTrackingParameterResetSynchronizer>(yawParameter, yaw, connectionState);
    }
    std::unique_ptr<core::ISynchronizer> createHeadTrackingOscSynchronizer(core::IOscReceiver& receiver, core::IIntValue& yaw,
                                                                           core::IIntValue& connectionState) const override
    {
        // Passes the factory itself, through which the synchronizer gets its time-out. That is how
        // the action comes to be listed in delayedActions.
        return std::make_unique<core::HeadTrackingOscSynchronizer>(receiver, yaw, connectionState, *this);
    }
    std::unique_ptr<core::IPresenter> createHeadTrackingConnectionStatePresenter(std::unique_ptr<core::ITernaryLight> light,
                                                                                 core::IIntValue& connectionState) const override
    {
        // The view is moved into the presenter, so a test that wants to look at it later must keep
        // a raw pointer beforehand. The connection state is passed by reference and stays with the
        // caller.
        return std::make_unique<core::HeadTrackingConnectionStatePresenter>(std::move(light), connectionState);
    }
    std::unique_ptr<core::IPresenter> createHeadTrackingKnobVisibilityPresenter(std::unique_ptr<core::IShowable> manualKnob,
                                                                                std::unique_ptr<core::IShowable> trackedKnob,
                                                                                core::IIntValue& connectionState) const override
    {
        return std::make_unique<core::HeadTrackingKnobVisibilityPresenter>(std::move(manualKnob), std::move(trackedKnob),
                                                                           connectionState);
    }
    std::unique_ptr<core::IPresenter> createHeadTrackingPortPresenter(std::unique_ptr<core::ITextEditor> portField,
                                                                      core::IIntValue& connectionState,
                                                                      core::IOscReceiver& receiver) const override
    {
        return std::make_unique<core::HeadTrackingPortPresenter>(std::move(portField), connectionState, receiver);
    }
    std::unique_ptr<core::IPresenter> createHeadTrackingOscKnobPresenter(std::unique_ptr<core::ISlider> trackedKnob,
                                                                         core::IIntValue& yaw) const override
    {
        return std::make_unique<core::HeadTrackingOscKnobPresenter>(std::move(trackedKnob), yaw);
    }

    // Mutable because createDelayedAction() is const. The pointers do not own the actions and are
    // not removed when an action is destroyed, so use an entry only while the object that asked
    // for it lives.
    mutable std::vector<ManualDelayedAction*> delayedActions;
};

} // namespace voskar::halvix::test
