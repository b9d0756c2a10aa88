#pragma once

#include "uilib/layout/IComponentTypeHandler.h"

namespace voskar::voskUI {

// The component-type table: 45 types from "VirelanRoomView" (id 1) to "OvraLogo" (id 45). Holds no
// state; may be made and used on any thread.
class ComponentTypeHandler final : public core::IComponentTypeHandler {
public:
    int getTypeId(const std::string& typeName) const override;
    const std::string& getTypeName(int typeId) const override;
    const std::type_info& getParameterSetType(const std::string& typeName) const override;
    std::pair<int, int> getDefaultSize(const std::string& typeName) const override;
    std::any makeDefaultParameterSet(const std::string& typeName) const override;
    void forEachType(std::function<void(const ComponentTypeInfo&)> function) const override;
};

} // namespace voskar::voskUI
