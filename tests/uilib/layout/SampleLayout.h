#pragma once

#include <vector>

#include "uilib/layout/ComponentDescription.h"
#include "uilib/layout/IComponentManager.h"

namespace voskar::voskUI::testing {

// The layout of the golden document: one component of every type in table order, every
// parameter and every description field away from its default.
LayoutCanvas sampleCanvas();
std::vector<ComponentDescription> sampleComponents();

// Each description equal field by field, the parameter set included.
void expectSameComponents(const std::vector<ComponentDescription>& actual, const std::vector<ComponentDescription>& expected);

} // namespace voskar::voskUI::testing
