/*
 * Turns the mouse events of one component into clicks, with the mode deciding which of the two
 * events counts.
 */
#include "editor/adapters/Clickable.h"

namespace voskar::halvix {

Clickable::Clickable(juce::Component& component, int mode) : component(component), mode(mode)
{
    component.addMouseListener(this, false);
}

Clickable::~Clickable()
{
    component.removeMouseListener(this);
}

void Clickable::addListener(core::IClickable::Listener* listener)
{
    listeners.add(listener);
}

void Clickable::removeListener(core::IClickable::Listener* listener)
{
    listeners.remove(listener);
}

void Clickable::mouseDown(const juce::MouseEvent&)
{
    // Each handler rules out only the opposite mode: with 0 a press and its release give one
    // click, with 2 they give two.
    if (mode != onRelease)
        click();
}

void Clickable::mouseUp(const juce::MouseEvent&)
{
    if (mode != onPress)
        click();
}

void Clickable::click()
{
    listeners.call([](core::IClickable::Listener& listener) { listener.onClick(); });
}

} // namespace voskar::halvix
