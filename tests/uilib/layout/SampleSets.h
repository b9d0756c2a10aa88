#pragma once

#include <any>
#include <vector>

// One parameter set of every type with parameters, each field holding a value other than its
// default, chosen so that its text form reads back to the same value.
namespace voskar::voskUI::testing {

std::vector<std::any> nonDefaultSets();

// Whether two std::any hold parameter sets of the same type with equal fields.
bool sameSet(const std::any& first, const std::any& second);

} // namespace voskar::voskUI::testing
