#pragma once

#include <string>
#include <vector>

namespace voskar::voskUI {

// What reading one component of a layout document found missing.
struct ComponentReadReport {
    std::string componentName;
    // The parameter keys the document did not have, in the order they were looked up.
    std::vector<std::string> missingKeys;

    bool operator==(const ComponentReadReport&) const = default;
};

} // namespace voskar::voskUI
