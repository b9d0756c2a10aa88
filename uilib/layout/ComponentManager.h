/*
 * Declares the in-memory layout store behind IComponentManager. It owns the descriptions and the
 * canvas, while listeners are borrowed pointers that must be removed before they are destroyed.
 * The private find and notify carry the shared work of the mutators.
 */
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "uilib/layout/IComponentManager.h"

namespace voskar::voskUI::core {

// Holds one layout: starts at 600 by 400 with colour "FF000000", first flag false, second flag
// true, float value 0. Message thread only; takes no locks.
class ComponentManager final : public IComponentManager {
public:
    ComponentManager();
    explicit ComponentManager(std::unique_ptr<std::vector<ComponentDescription>> components);

    const std::vector<ComponentDescription>& getComponents() const override;
    const LayoutCanvas& getCanvas() const override;

    void setCanvas(const LayoutCanvas& canvas) override;
    void addComponent(const ComponentDescription& description) override;
    void setComponentVisible(const std::string& uuid, bool visible) override;
    void setComponentEnabled(const std::string& uuid, bool enabled) override;
    void clear() override;

    bool getFirstFlag() const override;
    void setFirstFlag(bool value) override;
    bool getSecondFlag() const override;
    void setSecondFlag(bool value) override;
    float getFloatValue() const override;
    void setFloatValue(float value) override;

    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    // The first match, or nullptr for an unknown uuid. The pointer holds until the vector grows or
    // is cleared.
    ComponentDescription* find(const std::string& uuid);
    void notify(const std::function<void(Listener&)>& call);

    // Not null after construction, whichever constructor ran.
    std::unique_ptr<std::vector<ComponentDescription>> components;
    // A set keeps a listener registered twice from being called twice.
    std::set<Listener*> listeners;
    LayoutCanvas canvas{600, 400, "FF000000"};
    bool firstFlag = false;
    bool secondFlag = true;
    float floatValue = 0.0f;
};

} // namespace voskar::voskUI::core
