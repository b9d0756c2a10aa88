#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ControlInterfaces.h"

namespace voskar::halvix {

// A group of widgets: moves and enables the group, and reaches its direct children by their
// component id. The lookups throw std::runtime_error "No such component" for an id that no direct
// child has (a grandchild does not count) and change nothing then.
class Component final : public core::IComponent {
public:
    explicit Component(juce::Component& component) : component(component) {}

    void setX(int x) override;
    void setY(int y) override;
    int getX() const override;
    int getY() const override;
    void setEnabled(bool enabled) override;

    int getFocusOrder(const std::string& childId) const override;
    void setFocusOrder(const std::string& childId, int order) override;
    void setTitle(const std::string& childId, const std::string& title) override;

private:
    // The first direct child with that id.
    juce::Component& child(const std::string& childId) const;

    juce::Component& component;
};

} // namespace voskar::halvix
