#pragma once

#include "uilib/layout/IComponentManager.h"
#include "uilib/layout/IComponentSerializer.h"

namespace voskar::voskUI {

// Reads layout documents into a manager and writes a manager out as one, in JUCE's XML text form
// (declaration, empty line, two-space indent, CR LF). Message thread only.
//
// read: text that is not well-formed XML raises core::LayoutParseException and leaves the manager
// as it was. Otherwise the manager is cleared and takes the document's canvas (0 by 0 and colour ""
// where the document has none), then each component in order; missing elements and attributes
// leave defaults. A component of an unknown type raises std::runtime_error "no such type", a
// parameter without a number std::invalid_argument, a number out of range or an unknown font or
// justification core::FileCompatibilityException; the components before the failing one stay in
// the manager. A component whose uuid an earlier one already has is added with its own visibility
// and leaves the earlier one's untouched.
//
// write: raises std::runtime_error "unknown type" for a description without a known parameter set
// and std::out_of_range for a font, justification or orientation without a name.
class ComponentSerializer final : public core::IComponentSerializer {
public:
    // The manager is not owned and must outlive the serializer.
    explicit ComponentSerializer(core::IComponentManager& manager);

    std::vector<ComponentReadReport> read(const std::string& document) override;
    std::string write(const std::string& applicationName, const std::string& applicationVersion) override;

private:
    core::IComponentManager& manager;
};

} // namespace voskar::voskUI
