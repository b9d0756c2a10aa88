/*
 * Passes position, enablement, focus order and titles through to a JUCE component. The calls that
 * take a child id all go through one lookup, which either yields a live child or throws, so they
 * need no null check of their own.
 */
#include "editor/adapters/Component.h"

#include <stdexcept>

#include "uilib/layout/ComponentDescription.h"

namespace voskar::halvix {

void Component::setX(int x)
{
    // JUCE moves both coordinates together, so the current y is handed back unchanged; the size
    // stays as it is.
    component.setTopLeftPosition(x, component.getY());
}

void Component::setY(int y)
{
    component.setTopLeftPosition(component.getX(), y);
}

int Component::getX() const
{
    return component.getX();
}

int Component::getY() const
{
    return component.getY();
}

void Component::setEnabled(bool enabled)
{
    component.setEnabled(enabled);
}

int Component::getFocusOrder(const std::string& childId) const
{
    return child(childId).getExplicitFocusOrder();
}

void Component::setFocusOrder(const std::string& childId, int order)
{
    child(childId).setExplicitFocusOrder(order);
}

void Component::setTitle(const std::string& childId, const std::string& title)
{
    child(childId).setTitle(voskUI::fromUtf8(title));
}

juce::Component& Component::child(const std::string& childId) const
{
    if (auto* found = component.findChildWithID(voskUI::fromUtf8(childId)))
        return *found;
    throw std::runtime_error("No such component");
}

} // namespace voskar::halvix
