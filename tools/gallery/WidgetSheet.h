#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "tools/gallery/cases/WidgetCases.h"

namespace voskar::gallery {

// The cases on one sheet, a section per widget family, each case captioned with its state.
juce::Image drawWidgetSheet(const WidgetCases& cases);

} // namespace voskar::gallery
