#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::halvix {

// The direct child of parent whose component ID is id, seen as a Widget; null when the layout has
// no such child or another kind of widget under that ID. Either is a fault of the layout: it is
// reported (jassert) and the caller skips the binding.
template <class Widget>
Widget* findWidget(juce::Component& parent, const juce::String& id)
{
    auto* const widget = dynamic_cast<Widget*>(parent.findChildWithID(id));
    jassert(widget != nullptr);
    return widget;
}

} // namespace voskar::halvix
