/*
 * Compares the display's usable area at each timer tick with the stored one and calls the
 * listeners when the size differs. The constructor takes the first reading, so a size is there
 * before the first tick and is not itself reported. getScreenSize() answers from the stored area,
 * which can lag behind the display until the next tick.
 */
#include "plugin/ScreenSizeChangeNotifier.h"

#include <limits>
#include <utility>

namespace voskar::halvix {

namespace {

constexpr int pollIntervalMs = 50;

// Stands for an unknown display: every size fits into it.
const juce::Rectangle<int> unboundedArea{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

} // namespace

// readArea() uses watched and areaSource, so both must stay declared before area in the class.
ScreenSizeChangeNotifier::ScreenSizeChangeNotifier(juce::Component& watched, AreaSource areaSource)
    : watched(watched), areaSource(std::move(areaSource)), area(readArea())
{
    startTimer(pollIntervalMs);
}

ScreenSizeChangeNotifier::~ScreenSizeChangeNotifier()
{
    // Stopped while the members that the callback uses still exist; the Timer base is destroyed
    // only after them.
    stopTimer();
}

core::Size ScreenSizeChangeNotifier::getScreenSize() const
{
    return {area.getWidth(), area.getHeight()};
}

void ScreenSizeChangeNotifier::addListener(Listener* listener)
{
    listeners.add(listener);
}

void ScreenSizeChangeNotifier::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

std::optional<juce::Rectangle<int>> ScreenSizeChangeNotifier::displayUsableArea(const juce::Component& component)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(component.getScreenBounds());
    if (display == nullptr)
        return std::nullopt;
    return display->userArea;
}

void ScreenSizeChangeNotifier::timerCallback()
{
    const auto newArea = readArea();
    if (newArea.getWidth() == area.getWidth() && newArea.getHeight() == area.getHeight())
        return;
    // Stored before the call, so that a listener asking getScreenSize() already gets the new size.
    area = newArea;
    listeners.call([this](Listener& listener) { listener.onScreenSizeChange(area.getWidth(), area.getHeight()); });
}

juce::Rectangle<int> ScreenSizeChangeNotifier::readArea() const
{
    // Losing the display therefore counts as a change of size, from 1920 x 1040, say, to the
    // largest int both ways.
    return areaSource(watched).value_or(unboundedArea);
}

} // namespace voskar::halvix
