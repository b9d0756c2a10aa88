#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::voskUI {

// How the pointer engages a widget; looks pick their colours from it.
enum class PointerState { normal, hover, down };

namespace internal {

// Holds the pointer state a widget's look is pinned to. Looks find it through pointerStateFor.
class PointerStatePin {
public:
    virtual ~PointerStatePin() = default;

    std::optional<PointerState> getPinnedPointerState() const noexcept { return pinned; }

protected:
    std::optional<PointerState> pinned;
};

// Parameter-set floats that become pixel counts: truncated towards zero, NaN as 0, and saturated
// at the int range instead of overflowing.
inline int truncateToInt(float value) noexcept
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A parameter-set length as drawn (a border or line thickness, a corner size): NaN and negative
// lengths as 0, and nothing past `limit`. Beyond it the drawing looks the same, but huge or
// negative lengths put path points far outside the widget, which the rasteriser then walks for
// seconds or overflows on.
inline float drawnLength(float length, float limit) noexcept
{
    return std::isnan(length) ? 0.0f : std::clamp(length, 0.0f, std::max(limit, 0.0f));
}

// The corner size of a rounded rectangle: at most half its smaller side, as JUCE draws it anyway.
inline float cornerSize(float size, float width, float height) noexcept
{
    return drawnLength(size, std::min(width, height) / 2.0f);
}

// The inset of a face drawn inside a border of the given thickness: the thickness clamped to
// half the smaller side, then truncated to whole pixels.
inline float borderInset(float thickness, float width, float height) noexcept
{
    return static_cast<float>(truncateToInt(drawnLength(thickness, std::min(width, height) / 2.0f)));
}

// The largest font height a widget draws text at: taller glyphs than this overflow the glyph
// rasteriser and the text's pixel positions, and no widget is this tall.
inline constexpr float maxFontHeight = 1000.0f;

// A parameter-set font height as drawn: NaN and negative heights as 0, and at most maxFontHeight.
inline float fontHeight(float height) noexcept
{
    return drawnLength(height, maxFontHeight);
}

// Calls every listener of a juce::ListenerList in the order they were added (the list itself
// calls the newest first). Listeners removed by an earlier callback are skipped, and the walk
// stops when a callback deletes the component that owns the list.
template <class ListenerType, class Callback>
void callInRegistrationOrder(juce::Component& owner, juce::ListenerList<ListenerType>& listeners, Callback&& callback)
{
    const juce::Component::BailOutChecker checker(&owner);
    const auto snapshot = listeners.getListeners();
    for (auto* listener : snapshot) {
        if (checker.shouldBailOut())
            return;
        if (listeners.contains(listener))
            callback(*listener);
    }
}

// The one of three values that belongs to a pointer state.
template <class Value>
const Value& forPointerState(PointerState state, const Value& normal, const Value& hover, const Value& down)
{
    switch (state) {
    case PointerState::down:
        return down;
    case PointerState::hover:
        return hover;
    case PointerState::normal:
        break;
    }
    return normal;
}

} // namespace internal

// The pointer state a look draws for a component: the state a preview pinned on the widget, or
// else the one given by the flags JUCE hands the look.
PointerState pointerStateFor(const juce::Component& component, bool pressed, bool hovered);

// Base of the library's widgets, over the JUCE component class they extend.
// - Disabled widgets take no user input: JUCE still delivers mouse events to a disabled component,
//   so presses, drags, double clicks and wheel moves are dropped here while it is disabled. A
//   widget with its own press handling overrides enabledMouseDown. Mouse-up is always delivered,
//   so an interaction that began before the widget was disabled still ends.
// - A widget repaints when it is enabled or disabled, since its looks differ.
// - previewPointerState pins the hover or pressed look without a mouse or a window, so tests
//   and the gallery can snapshot every look.
template <class ComponentBase>
class Widget : public ComponentBase, public internal::PointerStatePin {
public:
    using ComponentBase::ComponentBase;

    // Pins the look to a pointer state; std::nullopt follows the mouse again.
    void previewPointerState(std::optional<PointerState> state)
    {
        pinned = state;
        if constexpr (std::is_base_of_v<juce::Button, ComponentBase>) {
            // Buttons hand their own state to their looks.
            static constexpr juce::Button::ButtonState buttonStates[] = {juce::Button::buttonNormal, juce::Button::buttonOver,
                                                                         juce::Button::buttonDown};
            juce::Button::setState(buttonStates[static_cast<int>(state.value_or(PointerState::normal))]);
        }
        this->repaint();
    }

    void mouseDown(const juce::MouseEvent& event) override
    {
        if (this->isEnabled())
            enabledMouseDown(event);
    }

    void mouseDrag(const juce::MouseEvent& event) override
    {
        if (this->isEnabled())
            ComponentBase::mouseDrag(event);
    }

    void mouseDoubleClick(const juce::MouseEvent& event) override
    {
        if (this->isEnabled())
            ComponentBase::mouseDoubleClick(event);
    }

    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override
    {
        if (this->isEnabled())
            ComponentBase::mouseWheelMove(event, wheel);
    }

protected:
    // A mouse-down on the enabled widget; by default the JUCE class's own handling.
    virtual void enabledMouseDown(const juce::MouseEvent& event) { ComponentBase::mouseDown(event); }

    void enablementChanged() override
    {
        ComponentBase::enablementChanged();
        this->repaint();
    }
};

} // namespace voskar::voskUI
