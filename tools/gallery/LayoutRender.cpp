/*
 * Draws a layout document into an image: the factory turns it into a canvas description and
 * widgets, which are placed on an off-screen component and captured. A widget that cannot be built
 * is noted and left out, while an error in the document itself goes to the caller.
 */
#include "tools/gallery/LayoutRender.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "uilib/factory/ComponentFactory.h"

namespace voskar::gallery {

namespace {

class Canvas final : public juce::Component {
public:
    explicit Canvas(juce::Colour colour) : colour(colour) {}
    void paint(juce::Graphics& g) override { g.fillAll(colour); }

private:
    juce::Colour colour;
};

} // namespace

juce::Image renderLayout(const std::string& document, std::ostream& notes)
{
    voskUI::ComponentFactory factory;
    const auto manager = factory.createComponentManager(document);
    const auto& canvasInfo = manager->getCanvas();
    Canvas canvas(juce::Colour::fromString(voskUI::fromUtf8(canvasInfo.color)));
    // At least one pixel each way, since JUCE gives no image for an empty area.
    canvas.setSize(std::max(1, canvasInfo.width), std::max(1, canvasInfo.height));

    std::vector<std::unique_ptr<juce::Component>> widgets;
    for (const auto& description : manager->getComponents()) {
        try {
            widgets.push_back(factory.createComponent(description));
            // Unlike addAndMakeVisible, this leaves the visibility as the factory set it, so
            // hidden widgets stay out of the picture.
            canvas.addChildComponent(*widgets.back());
        } catch (const std::exception& error) {
            notes << description.name << " (" << description.typeName << "): " << error.what() << "\n";
        }
    }
    const auto image = canvas.createComponentSnapshot(canvas.getLocalBounds(), true, 1.0f);
    canvas.removeAllChildren();
    return image;
}

} // namespace voskar::gallery
