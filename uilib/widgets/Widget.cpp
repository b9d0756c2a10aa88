/*
 * A pinned state wins over both flags, and pressed wins over hovered, so a button held under the
 * mouse draws as down.
 */
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

PointerState pointerStateFor(const juce::Component& component, bool pressed, bool hovered)
{
    if (const auto* pin = dynamic_cast<const internal::PointerStatePin*>(&component))
        if (const auto pinned = pin->getPinnedPointerState())
            return *pinned;
    if (pressed)
        return PointerState::down;
    return hovered ? PointerState::hover : PointerState::normal;
}

} // namespace voskar::voskUI
