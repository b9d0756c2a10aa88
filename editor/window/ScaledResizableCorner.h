#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ControlInterfaces.h"
#include "uilib/widgets/ResizableCorner.h"

namespace voskar::halvix {

// The editor's resize corner, a square of 10 pixels times the editor scale in its parent's
// bottom-right corner. JUCE's editor lays its corner out as 18 by 18 after every resize; the
// resulting resize lays it out again at the scale's size.
class ScaledResizableCorner final : public voskUI::ResizableCorner, public core::IScaleComponent {
public:
    ScaledResizableCorner(juce::Component* componentToResize, juce::ComponentBoundsConstrainer* constrainer);

    void setScale(float newScale) override;
    void resized() override;

private:
    float scale = 1.0f;
};

} // namespace voskar::halvix
