/*
 * Adds an embedded drawing as a child of JUCE's resizing corner and fits it again whenever the
 * corner's size changes. If the drawing could not be created, the JUCE component works without it.
 */
#include "uilib/widgets/ResizableCorner.h"

#include <algorithm>

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI {

ResizableCorner::ResizableCorner(juce::Component* componentToResize, juce::ComponentBoundsConstrainer* constrainer)
    : juce::ResizableCornerComponent(componentToResize, constrainer), drawing(createEmbeddedDrawable("resizableCorner_svg"))
{
    if (drawing == nullptr)
        return;
    drawing->setBufferedToImage(true);
    // Adding by reference leaves ownership with the drawing member.
    addAndMakeVisible(*drawing);
}

void ResizableCorner::resized()
{
    juce::ResizableCornerComponent::resized();
    if (drawing == nullptr)
        return;
    const auto bounds = getLocalBounds().toFloat();
    // The width sets the margin on all four sides: a 20 by 20 corner has a margin of 2 and a
    // drawing of 16 by 16.
    const auto inset = bounds.getWidth() / 10.0f;
    drawing->setTransformToFit({bounds.getX() + inset, bounds.getY() + inset, std::max(bounds.getWidth() - 2.0f * inset, 0.0f),
                                std::max(bounds.getHeight() - 2.0f * inset, 0.0f)},
                               juce::RectanglePlacement::stretchToFit);
}

} // namespace voskar::voskUI
