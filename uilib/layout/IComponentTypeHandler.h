#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace voskar::voskUI {

// One row of the component-type table.
struct ComponentTypeInfo {
    // The type name as layouts write it.
    std::string name;
    const std::type_info& parameterSetType;
    int defaultWidth;
    int defaultHeight;
};

} // namespace voskar::voskUI

namespace voskar::voskUI::core {

// Questions about the component-type table. A type's id is its 1-based row; names compare exactly.
// Unknown names raise std::runtime_error "no such type".
class IComponentTypeHandler {
public:
    virtual ~IComponentTypeHandler() = default;

    virtual int getTypeId(const std::string& typeName) const = 0;
    // std::runtime_error "no such id" outside 1 to the number of rows.
    virtual const std::string& getTypeName(int typeId) const = 0;
    virtual const std::type_info& getParameterSetType(const std::string& typeName) const = 0;
    // {width, height} of a newly placed component.
    virtual std::pair<int, int> getDefaultSize(const std::string& typeName) const = 0;
    // The type's parameter set with its defaults.
    virtual std::any makeDefaultParameterSet(const std::string& typeName) const = 0;
    // Calls the function once per row in table order; an empty function raises std::bad_function_call.
    virtual void forEachType(std::function<void(const ComponentTypeInfo&)> function) const = 0;
};

} // namespace voskar::voskUI::core
