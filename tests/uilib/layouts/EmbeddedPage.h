#pragma once

#include <string>
#include <vector>

#include "uilib/layout/ComponentDescription.h"
#include "uilib/layout/ComponentReadReport.h"
#include "uilib/layout/ParameterSets.h"

namespace voskar::voskUI::testing {

// One embedded layout document as the library reads it.
struct EmbeddedPage {
    LayoutCanvas canvas;
    std::vector<ComponentDescription> components;
    std::vector<ComponentReadReport> reports;

    // The one component of that name; fails the test (and returns an empty description) when
    // there is none or more than one.
    const ComponentDescription& only(const std::string& name) const;
    // Every component of that name, in document order.
    std::vector<const ComponentDescription*> all(const std::string& name) const;
    // The one component named "label" whose caption reads text.
    const ComponentDescription& caption(const std::string& text) const;
};

// identifier: the resource's identifier ("Design_xml").
EmbeddedPage readEmbeddedPage(const char* identifier);

// Lines of one text, joined by line breaks.
std::string joined(std::initializer_list<const char*> lines);

template <typename Set>
Set setOf(const ComponentDescription& component)
{
    const auto* set = std::any_cast<Set>(&component.parameterSet);
    return set != nullptr ? *set : Set{};
}

} // namespace voskar::voskUI::testing
