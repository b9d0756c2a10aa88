/*
 * Keeps one layout in memory: a vector of descriptions, the canvas and three loose values. The
 * mutators that report a change store the new state first and call notify last, so a callback that
 * reads the manager back sees the state it is told about. Lookups by uuid go through find, a
 * linear scan whose first hit wins. setSecondFlag and setFloatValue store their value without
 * telling listeners.
 */
#include "uilib/layout/ComponentManager.h"

#include <algorithm>

namespace voskar::voskUI::core {

ComponentManager::ComponentManager() : ComponentManager(std::make_unique<std::vector<ComponentDescription>>()) {}

// A null pointer is replaced by an empty vector, so the other methods dereference the member
// without a check. Inside the initializer's parentheses the name means the parameter, not the
// member.
ComponentManager::ComponentManager(std::unique_ptr<std::vector<ComponentDescription>> components)
    : components(components ? std::move(components) : std::make_unique<std::vector<ComponentDescription>>())
{
}

const std::vector<ComponentDescription>& ComponentManager::getComponents() const
{
    return *components;
}

const LayoutCanvas& ComponentManager::getCanvas() const
{
    return canvas;
}

void ComponentManager::setCanvas(const LayoutCanvas& newCanvas)
{
    canvas = newCanvas;
    notify([](Listener& listener) { listener.canvasChanged(); });
}

void ComponentManager::addComponent(const ComponentDescription& description)
{
    components->push_back(description);
    notify([&description](Listener& listener) { listener.componentAdded(description); });
}

void ComponentManager::setComponentVisible(const std::string& uuid, bool visible)
{
    // The pointer is used before notify runs, because a callback that adds a component may move
    // the vector's storage.
    if (auto* description = find(uuid)) {
        description->isVisible = visible;
        notify([&uuid, visible](Listener& listener) { listener.componentVisibilityChanged(uuid, visible); });
    }
}

void ComponentManager::setComponentEnabled(const std::string& uuid, bool enabled)
{
    if (auto* description = find(uuid)) {
        description->enabled = enabled;
        notify([&uuid, enabled](Listener& listener) { listener.componentEnablementChanged(uuid, enabled); });
    }
}

void ComponentManager::clear()
{
    // The vector object itself stays, so a reference from getComponents remains usable; references
    // to its elements do not.
    components->clear();
    notify([](Listener& listener) { listener.cleared(); });
}

bool ComponentManager::getFirstFlag() const
{
    return firstFlag;
}

void ComponentManager::setFirstFlag(bool value)
{
    firstFlag = value;
    notify([value](Listener& listener) { listener.firstFlagChanged(value); });
}

bool ComponentManager::getSecondFlag() const
{
    return secondFlag;
}

void ComponentManager::setSecondFlag(bool value)
{
    secondFlag = value;
}

float ComponentManager::getFloatValue() const
{
    return floatValue;
}

void ComponentManager::setFloatValue(float value)
{
    floatValue = value;
}

void ComponentManager::addListener(Listener* listener)
{
    // notify dereferences what the set holds, so null must not get in.
    if (listener != nullptr)
        listeners.insert(listener);
}

void ComponentManager::removeListener(Listener* listener)
{
    listeners.erase(listener);
}

ComponentDescription* ComponentManager::find(const std::string& uuid)
{
    const auto found = std::find_if(components->begin(), components->end(),
                                    [&uuid](const ComponentDescription& description) { return description.uuid == uuid; });
    return found != components->end() ? &*found : nullptr;
}

void ComponentManager::notify(const std::function<void(Listener&)>& call)
{
    // A listener may add or remove listeners from inside its callback: walk a copy of the set and
    // skip those removed on the way.
    const std::vector<Listener*> registered(listeners.begin(), listeners.end());
    // The copy comes from a set ordered by pointer, so the order of calls does not follow the
    // order of registration.
    for (auto* listener : registered)
        if (listeners.contains(listener))
            call(*listener);
}

} // namespace voskar::voskUI::core
