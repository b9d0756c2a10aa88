#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::voskUI {

// The editor's resize handle: JUCE's corner resizer with the library's corner drawing on top,
// inset on both axes by a tenth of the width. The drawing takes no clicks, so drags reach the
// corner beneath it.
class ResizableCorner : public juce::ResizableCornerComponent {
public:
    ResizableCorner(juce::Component* componentToResize, juce::ComponentBoundsConstrainer* constrainer);

    void resized() override;

    // Null when its resource did not parse.
    const juce::Drawable* getDrawing() const noexcept { return drawing.get(); }

private:
    std::unique_ptr<juce::Drawable> drawing;
};

} // namespace voskar::voskUI
