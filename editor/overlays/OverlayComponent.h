#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"

namespace voskar::halvix::internal {

// What the settings, warning and brand overlays share: a page that covers the whole editor, built
// from its own layout document, darkened by the document's canvas colour and shown and hidden only
// by its visibility presenter. Message thread.
class OverlayComponent : public juce::Component {
public:
    // Fills the whole overlay with the canvas colour.
    void paint(juce::Graphics& g) override;

protected:
    // Makes the presenter that shows and hides the overlay through the adapter given to it.
    using VisibilityPresenterMaker = std::function<std::unique_ptr<core::IPresenter>(std::unique_ptr<core::IShowable>)>;

    // Reads the layout document (whatever reading it raises passes through), takes the canvas size
    // and colour, adds every widget of the layout in document order (visible, identified by its
    // name), and hands a Showable over the overlay itself to the visibility presenter, which starts
    // the list of presenters.
    OverlayComponent(std::string_view layoutDocument, const VisibilityPresenterMaker& makeVisibilityPresenter);

    // Destroyed in the reverse order: presenters (and before them whatever a derived overlay
    // declares, such as synchronizers) go before the widgets they are registered with.
    std::vector<std::unique_ptr<juce::Component>> components;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;

private:
    juce::Colour backgroundColour;
};

} // namespace voskar::halvix::internal
