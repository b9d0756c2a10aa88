#pragma once

#include "uilib/factory/IComponentFactory.h"

namespace voskar::voskUI {

// Holds no state; make one wherever layouts are built.
//
// createComponent: the widget gets the description's bounds, its uuid as component id, its
// visibility and accessibility (focus order, title, description and help text only when
// accessibility is on; the order clamped into int) and, where it takes one, its tooltip. The
// description's enabled flag is not applied. Texts are UTF-8.
class ComponentFactory final : public IComponentFactory {
public:
    std::unique_ptr<core::IComponentManager> createComponentManager(const std::string& document) override;
    std::unique_ptr<juce::Component> createComponent(const ComponentDescription& description) override;
    std::unique_ptr<IParameterSetUpdater> createParameterSetUpdater() override;

    // The bare widget of a type name (exact, case-sensitive), made from a copy of the set the
    // std::any holds for types that take one; other types ignore it. An unknown name raises
    // std::runtime_error "ComponentFactory: unknown type", a set of another type or none
    // std::bad_any_cast, both before anything is built.
    static std::unique_ptr<juce::Component> create(const std::string& typeName, const std::any* parameterSet);
};

} // namespace voskar::voskUI
