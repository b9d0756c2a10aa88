#pragma once

#include <string>
#include <vector>

#include "uilib/layout/ComponentReadReport.h"

namespace voskar::voskUI::core {

// Layout documents (XML text, UTF-8) to and from a component manager.
class IComponentSerializer {
public:
    virtual ~IComponentSerializer() = default;

    // Replaces the manager's layout with the document's and reports, per component read, the
    // parameter keys it lacked.
    virtual std::vector<ComponentReadReport> read(const std::string& document) = 0;
    // The manager's layout as a document; the manager is not changed.
    virtual std::string write(const std::string& applicationName, const std::string& applicationVersion) = 0;
};

} // namespace voskar::voskUI::core
