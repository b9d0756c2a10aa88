#pragma once

#include <any>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "uilib/layout/ComponentReadReport.h"

// Parameter sets to and from the key/value texts of a layout document's "parameter" elements.
namespace voskar::voskUI {

// One component's parameters: key to value text.
using ParameterMap = std::map<std::string, std::string>;

// {key, value text} in the order the layout writer emits them.
using ParameterTexts = std::vector<std::pair<std::string, std::string>>;

struct ParameterSetReading {
    std::any set;
    ComponentReadReport report;
};

// Reads the set of the given type, keeping the default of every key the map lacks and listing
// those keys in the report. Throws std::invalid_argument for a value with no number where one is
// expected, std::out_of_range for a number outside its field's range or an unknown font or
// justification name, std::runtime_error "unknown type" for a type that is no parameter set.
ParameterSetReading readParameterSet(const ParameterMap& parameters, const std::type_info& setType,
                                     const std::string& componentName);

// The set's keys and value texts. Throws std::runtime_error "unknown type" for an empty std::any or
// one holding no parameter set, std::out_of_range for a font, justification or orientation that
// has no name in its table.
ParameterTexts writeParameterSet(const std::any& set);

} // namespace voskar::voskUI
