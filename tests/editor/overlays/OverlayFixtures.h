#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/Factory.h"
#include "plugin/PersistentPropertySet.h"
#include "plugin/ProcessorHolders.h"
#include "uilib/layout/ComponentManager.h"
#include "uilib/layout/ComponentSerializer.h"
#include "uilib/media/EmbeddedMedia.h"

namespace voskar::halvix::test {

// The processor's preferences, fresh with their defaults.
class Preferences final : public IPersistentPropertySetHolder {
public:
    core::IPersistentPropertySet& getPersistentPropertySet() override { return set; }

private:
    Factory factory;
    core::PersistentPropertySet set{factory};
};

// An embedded layout document rewritten: edit may change a description and returns whether it
// stays in the layout.
inline std::string editedLayout(std::string_view identifier, const std::function<bool(voskUI::ComponentDescription&)>& edit)
{
    voskUI::core::ComponentManager original;
    voskUI::ComponentSerializer(original).read(std::string(voskUI::getEmbeddedResource(identifier)));
    voskUI::core::ComponentManager edited;
    edited.setCanvas(original.getCanvas());
    for (auto description : original.getComponents())
        if (edit(description))
            edited.addComponent(description);
    return voskUI::ComponentSerializer(edited).write("LayoutForge", "2247");
}

// The embedded layout without the components of one name.
inline std::string layoutWithout(std::string_view identifier, const std::string& name)
{
    return editedLayout(identifier, [&](const voskUI::ComponentDescription& description) { return description.name != name; });
}

// The component ids of the direct children, in z-order from the back.
inline std::vector<std::string> childIds(const juce::Component& component)
{
    std::vector<std::string> ids;
    for (const auto* child : component.getChildren())
        ids.push_back(child->getComponentID().toStdString());
    return ids;
}

// The colour at a point of a white page that the overlay covers.
inline juce::Colour colourOverWhitePage(juce::Component& overlay, juce::Point<int> point)
{
    struct WhitePage final : juce::Component {
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
    } page;
    page.setSize(overlay.getWidth(), overlay.getHeight());
    page.addChildComponent(overlay);
    const auto image = page.createComponentSnapshot(page.getLocalBounds(), false);
    page.removeChildComponent(&overlay);
    return image.getPixelAt(point.x, point.y);
}

} // namespace voskar::halvix::test
