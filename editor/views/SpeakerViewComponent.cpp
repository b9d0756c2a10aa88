/*
 * Builds one child widget per layout description and owns them all; a later widget lies in front
 * of an earlier one.
 */
#include "editor/views/SpeakerViewComponent.h"

#include "uilib/factory/ComponentFactory.h"

namespace voskar::halvix {

SpeakerViewComponent::SpeakerViewComponent(int width, int height, const std::vector<voskUI::ComponentDescription>& descriptions)
{
    setBounds(0, 0, width, height);
    voskUI::ComponentFactory factory;
    components.reserve(descriptions.size());
    for (const auto& description : descriptions) {
        auto widget = factory.createComponent(description);
        widget->setComponentID(voskUI::fromUtf8(description.name));
        addAndMakeVisible(*widget);
        components.push_back(std::move(widget));
    }
}

SpeakerViewComponent::~SpeakerViewComponent()
{
    // A vector leaves the order in which it destroys its elements open, so each widget is deleted
    // by hand, first to last.
    for (auto& component : components)
        component.reset();
}

} // namespace voskar::halvix
