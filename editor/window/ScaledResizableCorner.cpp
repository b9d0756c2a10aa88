#include "editor/window/ScaledResizableCorner.h"

#include <cmath>

namespace voskar::halvix {

namespace {
constexpr float sideAtScaleOne = 10.0f;
}

ScaledResizableCorner::ScaledResizableCorner(juce::Component* componentToResize, juce::ComponentBoundsConstrainer* constrainer)
    : voskUI::ResizableCorner(componentToResize, constrainer)
{
}

void ScaledResizableCorner::setScale(float newScale)
{
    scale = newScale;
    resized();
}

void ScaledResizableCorner::resized()
{
    if (const auto* parent = getParentComponent()) {
        const auto side = static_cast<int>(std::lround(scale * sideAtScaleOne));
        // A change of size calls resized again, which finds the bounds already in place.
        setBounds(parent->getWidth() - side, parent->getHeight() - side, side, side);
    }
    voskUI::ResizableCorner::resized();
}

} // namespace voskar::halvix
