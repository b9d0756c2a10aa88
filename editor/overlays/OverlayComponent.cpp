#include "editor/overlays/OverlayComponent.h"

#include <string>

#include "editor/adapters/Showables.h"
#include "uilib/factory/ComponentFactory.h"

namespace voskar::halvix::internal {

OverlayComponent::OverlayComponent(std::string_view layoutDocument, const VisibilityPresenterMaker& makeVisibilityPresenter)
{
    voskUI::ComponentFactory factory;
    // Needed only while the widgets are made.
    const auto layout = factory.createComponentManager(std::string(layoutDocument));

    const auto& canvas = layout->getCanvas();
    backgroundColour = juce::Colour::fromString(juce::String(canvas.color));
    setSize(canvas.width, canvas.height);

    for (const auto& description : layout->getComponents()) {
        // The factory applies the description's visible flag; on an overlay every widget shows,
        // and the presenters hide what they must.
        auto widget = factory.createComponent(description);
        widget->setComponentID(voskUI::fromUtf8(description.name));
        addAndMakeVisible(*widget);
        components.push_back(std::move(widget));
    }

    // The adapter hides the overlay at once; the presenter shows it again if its value says so.
    presenters.push_back(makeVisibilityPresenter(std::make_unique<Showable>(*this)));
}

void OverlayComponent::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
}

} // namespace voskar::halvix::internal
