#include "editor/MainComponent.h"

#include "uilib/factory/ComponentFactory.h"

namespace voskar::halvix {

namespace {

bool startsWith(const std::string& name, std::string_view prefix)
{
    return name.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

DescriptionSplit splitDescriptions(const std::vector<voskUI::ComponentDescription>& descriptions)
{
    DescriptionSplit split;
    for (const auto& description : descriptions) {
        if (startsWith(description.name, "main_"))
            split.speakerView.push_back(description);
        else if (startsWith(description.name, "room_"))
            split.roomView.push_back(description);
        else
            split.mainView.push_back(description);
    }
    return split;
}

MainComponent::MainComponent(const ProcessorParts& processor, const voskUI::core::IComponentReader& layout)
{
    const auto& canvas = layout.getCanvas();
    backgroundColour = juce::Colour::fromString(juce::String(canvas.color));
    setBounds(0, 0, canvas.width, canvas.height);
    mainView.setBounds(getLocalBounds());
    addAndMakeVisible(mainView);

    const auto split = splitDescriptions(layout.getComponents());
    createMainViewWidgets(split.mainView);
    addTooltipWindow(processor.properties.getPersistentPropertySet().getTooltipsEnabled());
}

MainComponent::~MainComponent() = default;

void MainComponent::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
}

void MainComponent::setScale(float scale)
{
    setTransform(juce::AffineTransform::scale(scale));
}

void MainComponent::createMainViewWidgets(const std::vector<voskUI::ComponentDescription>& descriptions)
{
    voskUI::ComponentFactory factory;
    for (const auto& description : descriptions) {
        auto widget = factory.createComponent(description);
        widget->setVisible(description.isVisible);
        // The bindings find their widgets by name.
        widget->setComponentID(voskUI::fromUtf8(description.name));
        mainView.addChildComponent(*widget);
        components.push_back(std::move(widget));
    }
}

void MainComponent::addTooltipWindow(core::IBoolValue& tooltipsEnabled)
{
    tooltipWindowSlot = std::make_unique<TooltipWindow>(this, tooltipsEnabled);
    components.push_back(std::move(tooltipWindowSlot));
}

} // namespace voskar::halvix
