/*
 * Covers the base that widgets share: turning floats into pixel counts, choosing the pointer state
 * to draw, and keeping mouse input from disabled widgets. A state pinned with previewPointerState
 * overrides the pressed and hovered flags until it is cleared with nullopt. The widgets are driven
 * by direct calls with synthetic events, so no window or real mouse is involved.
 */
#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {
namespace {

TEST(Widget, FloatsBecomePixelCountsBySaturatingTruncation)
{
    constexpr int maxInt = std::numeric_limits<int>::max();
    constexpr int minInt = std::numeric_limits<int>::min();
    struct Case {
        float value;
        int expected;
    };
    // A plain cast of NaN or of a float beyond int's range is undefined behaviour in C++, so these
    // inputs need defined results: NaN gives 0, and the rest stop at the nearest limit.
    const Case cases[] = {{2.7f, 2},
                          {-2.7f, -2},
                          {0.0f, 0},
                          {std::nanf(""), 0},
                          {1e20f, maxInt},
                          {-1e20f, minInt},
                          {std::numeric_limits<float>::infinity(), maxInt},
                          {-std::numeric_limits<float>::infinity(), minInt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(internal::truncateToInt(c.value), c.expected);
    }
}

TEST(Widget, LooksDrawThePinnedPointerStateOrElseTheFlagsTheyAreGiven)
{
    Widget<juce::Component> widget;
    juce::Component plain;
    struct Case {
        std::optional<PointerState> pin;
        bool pressed, hovered;
        PointerState expected;
    };
    // Without a pin, pressed wins over hovered. A pin wins over both, even when it asks for normal
    // while the button is down.
    const Case cases[] = {
        {std::nullopt, false, false, PointerState::normal},       {std::nullopt, false, true, PointerState::hover},
        {std::nullopt, true, true, PointerState::down},           {PointerState::hover, false, false, PointerState::hover},
        {PointerState::normal, true, true, PointerState::normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        widget.previewPointerState(c.pin);
        EXPECT_EQ(pointerStateFor(widget, c.pressed, c.hovered), c.expected);
    }
    // A component that is not a Widget has no pin to ask for, so its flags decide.
    EXPECT_EQ(pointerStateFor(plain, true, false), PointerState::down);
}

TEST(Widget, PinnedStateOfAButtonIsItsButtonState)
{
    Widget<juce::TextButton> button;
    button.previewPointerState(PointerState::down);
    EXPECT_EQ(button.getState(), juce::Button::buttonDown);
    button.previewPointerState(PointerState::hover);
    EXPECT_EQ(button.getState(), juce::Button::buttonOver);
    button.previewPointerState(std::nullopt);
    EXPECT_EQ(button.getState(), juce::Button::buttonNormal);
}

TEST(Widget, DisabledWidgetDropsPressesDragsAndWheelMoves)
{
    // A slider moves on a press, a drag and a wheel move; disabled, the base drops them before the
    // slider sees them.
    struct CountingSlider final : Widget<juce::Slider> {
        // Called only for presses that the base lets through, and passes them on, since the slider
        // would not react to the press otherwise.
        void enabledMouseDown(const juce::MouseEvent& event) override
        {
            ++presses;
            Widget<juce::Slider>::enabledMouseDown(event);
        }
        int presses = 0;
    };
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        CountingSlider slider;
        slider.setSliderStyle(juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        slider.setRange(0.0, 100.0);
        slider.setBounds(0, 0, 200, 20);
        slider.setEnabled(enabled);
        slider.mouseDown(test::mouseEvent(slider, test::leftButton, {100.0f, 10.0f}));
        slider.mouseDrag(test::mouseEvent(slider, test::leftButton, {180.0f, 10.0f}, true));
        juce::MouseWheelDetails wheel{0.0f, 1.0f, false, false, false};
        slider.mouseWheelMove(test::mouseEvent(slider, {}, {100.0f, 10.0f}), wheel);
        EXPECT_EQ(slider.presses, enabled ? 1 : 0);
        // The value starts at the minimum, 0, so any of the three inputs getting through shows up
        // as a value above it.
        EXPECT_EQ(slider.getValue() > 0.0, enabled);
    }
}

} // namespace
} // namespace voskar::voskUI
