#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ControlInterfaces.h"
#include "plugin/ListenerList.h"

namespace voskar::halvix {

// Reports mouse presses, releases or both on one component (not on its children). A release
// belongs to the component that took the press, wherever the pointer is then.
class Clickable final : public core::IClickable, public juce::MouseListener {
public:
    // What is reported: one click per press, per release, or per press and per release.
    enum Mode { onPress = 0, onRelease = 1, onPressAndRelease = 2 };

    Clickable(juce::Component& component, int mode);
    ~Clickable() override;
    Clickable(const Clickable&) = delete;
    Clickable& operator=(const Clickable&) = delete;

    void addListener(core::IClickable::Listener* listener) override;
    void removeListener(core::IClickable::Listener* listener) override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;

private:
    void click();

    juce::Component& component;
    const int mode;
    ListenerList<core::IClickable::Listener> listeners;
};

} // namespace voskar::halvix
