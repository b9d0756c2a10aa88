#pragma once

#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/widgets/Widget.h"

namespace voskar::voskUI::test {

inline constexpr PointerState pointerStates[] = {PointerState::normal, PointerState::hover, PointerState::down};

// The component drawn into an image of its own size, without a window.
inline juce::Image snapshot(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

inline juce::Colour pixel(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y);
}

// Images keep translucent pixels premultiplied, so they read back within a step or two.
inline ::testing::AssertionResult near(juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    const auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.getAlpha(), expected.getAlpha()) && close(actual.getRed(), expected.getRed()) &&
        close(actual.getGreen(), expected.getGreen()) && close(actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toString() << " is not " << expected.toString();
}

// An image of the given size with whatever draw paints into it.
template <class Draw>
juce::Image drawn(int width, int height, Draw&& draw)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    draw(g);
    return image;
}

// A synthetic mouse event on a component, at its centre unless a position is given.
inline juce::MouseEvent mouseEvent(juce::Component& component, juce::ModifierKeys mods,
                                   juce::Point<float> position = {-1.0f, -1.0f}, bool dragged = false)
{
    if (position.x < 0.0f)
        position = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                            &component, &component, now, position, now, 1, dragged);
}

inline const juce::ModifierKeys leftButton{juce::ModifierKeys::leftButtonModifier};
inline const juce::ModifierKeys rightButton{juce::ModifierKeys::rightButtonModifier};
inline const juce::ModifierKeys middleButton{juce::ModifierKeys::middleButtonModifier};
inline const juce::ModifierKeys ctrlLeftButton{juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier};

// Rows [top, bottom) in which some pixel of the image is not transparent; {-1, -1} when none is.
inline std::pair<int, int> inkRows(const juce::Image& image)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0) {
                if (top < 0)
                    top = y;
                bottom = y + 1;
                break;
            }
    return {top, bottom};
}

// The smallest rectangle holding every pixel whose opaque colour is within the tolerance of the
// given one (translucent edge pixels count by their colour alone); empty when there is none.
inline juce::Rectangle<int> pixelsOfColour(const juce::Image& image, juce::Colour colour, int tolerance = 2)
{
    juce::Rectangle<int> found;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            const auto actual = image.getPixelAt(x, y);
            if (actual.getAlpha() == 0 || !near(actual.withAlpha(colour.getAlpha()), colour, tolerance))
                continue;
            const juce::Rectangle<int> here(x, y, 1, 1);
            found = any ? found.getUnion(here) : here;
            any = true;
        }
    return found;
}

} // namespace voskar::voskUI::test
