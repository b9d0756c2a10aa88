#pragma once

#include <functional>
#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ListenerList.h"
#include "plugin/ServiceInterfaces.h"

namespace voskar::halvix {

// Polls, every 50 ms, the usable area (without task bars) of the display that shows the watched
// component and reports a change of its width or height. A move to another display of the same
// usable size, or a change of position alone, is not reported. While no display is known the
// area counts as unbounded, so that everything fits.
class ScreenSizeChangeNotifier final : public juce::Timer, public core::IScreenSizeChangeNotifier {
public:
    // The usable area of the display for a component, if a display is known.
    using AreaSource = std::function<std::optional<juce::Rectangle<int>>(const juce::Component&)>;

    explicit ScreenSizeChangeNotifier(juce::Component& watched, AreaSource areaSource = displayUsableArea);
    ~ScreenSizeChangeNotifier() override;

    core::Size getScreenSize() const override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

    // JUCE's choice of display for the component's screen bounds.
    static std::optional<juce::Rectangle<int>> displayUsableArea(const juce::Component& component);

private:
    void timerCallback() override;
    juce::Rectangle<int> readArea() const;

    juce::Component& watched;
    AreaSource areaSource;
    juce::Rectangle<int> area;
    ListenerList<Listener> listeners;
};

} // namespace voskar::halvix
