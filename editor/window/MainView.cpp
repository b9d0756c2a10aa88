/*
 * Answers JUCE's questions about keyboard focus from a flat list of widgets, gathered and sorted
 * once when a traverser is built. The list holds plain pointers and is not refreshed, so a
 * traverser must not outlive the widgets or a change of the tree. Whether a widget is enabled and
 * showing is read at every lookup instead.
 */
#include "editor/window/MainView.h"

#include <algorithm>

namespace voskar::halvix {

namespace {

void collect(juce::Component& parent, std::vector<juce::Component*>& found)
{
    for (auto* child : parent.getChildren()) {
        if (child->isAccessible() && child->getExplicitFocusOrder() != 0)
            found.push_back(child);
        // Searches below a child that was not taken itself, since a holder without a focus order
        // may carry widgets that have one.
        collect(*child, found);
    }
}

} // namespace

std::unique_ptr<juce::ComponentTraverser> MainView::createKeyboardFocusTraverser()
{
    return std::make_unique<Traverser>(*this);
}

Traverser::Traverser(juce::Component& root) : root(root)
{
    collect(root, components);
    // Stable, so that widgets with equal orders stay in the order of the tree.
    std::stable_sort(components.begin(), components.end(), [](const juce::Component* a, const juce::Component* b) {
        return a->getExplicitFocusOrder() < b->getExplicitFocusOrder();
    });
}

juce::Component* Traverser::getDefaultComponent(juce::Component*)
{
    const auto found = std::find_if(components.begin(), components.end(), [this](const juce::Component* component) {
        return component->getWantsKeyboardFocus() && isReachable(*component);
    });
    return found == components.end() ? nullptr : *found;
}

juce::Component* Traverser::getNextComponent(juce::Component* current)
{
    // Orders count from 1 and positions from 0, so the current order is already the next position:
    // order 3 sits at position 2 and the search starts at 3.
    const auto order = current == nullptr ? 0 : current->getExplicitFocusOrder();
    return firstFrom(order, 1);
}

juce::Component* Traverser::getPreviousComponent(juce::Component* current)
{
    const auto order = current == nullptr ? 0 : current->getExplicitFocusOrder();
    // Order 3 sits at position 2, so the search starts at 1; order 1 gives -1, which wraps to the
    // last position.
    return firstFrom(order - 2, -1);
}

std::vector<juce::Component*> Traverser::getAllComponents(juce::Component*)
{
    return components;
}

juce::Component* Traverser::firstFrom(int start, int step) const
{
    const auto count = static_cast<int>(components.size());
    // The current component is tried last, so it is returned when nothing else is reachable. An
    // empty list skips the loop and with it the modulo by zero.
    for (int tried = 0; tried < count; ++tried) {
        // Orders are ints from the layout; the modulo keeps any of them inside the list.
        const auto position = static_cast<int>(((static_cast<long long>(start) + tried * step) % count + count) % count);
        if (auto* candidate = components[static_cast<std::size_t>(position)]; isReachable(*candidate))
            return candidate;
    }
    return nullptr;
}

bool Traverser::isReachable(const juce::Component& component) const
{
    if (!component.isEnabled())
        return false;
    // isVisible knows only the component's own flag, unlike isEnabled, which already asks the
    // parents. A widget in a hidden speaker view still counts as visible itself, so the walk has
    // to check each holder.
    for (const auto* c = &component; c != nullptr; c = c->getParentComponent()) {
        if (!c->isVisible())
            return false;
        if (c == &root)
            return true;
    }
    return true;
}

} // namespace voskar::halvix
