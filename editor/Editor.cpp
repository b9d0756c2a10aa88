#include "editor/Editor.h"

#include <algorithm>
#include <string>

#include "editor/window/ScaledResizableCorner.h"
#include "plugin/Processor.h"
#include "plugin/UiScaleSynchronizer.h"
#include "uilib/factory/ComponentFactory.h"
#include "uilib/media/EmbeddedMedia.h"

namespace voskar::halvix {

namespace {

std::unique_ptr<voskUI::core::IComponentManager> readMainLayout()
{
    voskUI::ComponentFactory factory;
    return factory.createComponentManager(std::string(voskUI::getEmbeddedResource("Design_xml")));
}

} // namespace

Editor::Editor(Processor& processor)
    : juce::AudioProcessorEditor(processor), editorScale(processor.getPersistentPropertySet().getScaleFactor().get()),
      mainLayout(readMainLayout()), root(ProcessorParts::of(processor), *mainLayout), screenWatcher(*this)
{
    // JUCE's setResizeLimits and setConstrainer would replace this corner with an 18-pixel one of
    // their own, so the limits and the ratio go straight to the constrainer.
    auto corner = std::make_unique<ScaledResizableCorner>(this, getConstrainer());
    auto& scaledCorner = *corner;
    resizableCorner = std::move(corner);
    juce::Component::addChildComponent(*resizableCorner);
    resizableCorner->setAlwaysOnTop(true);
    setResizable(true, true);
    addAndMakeVisible(root);

    const core::Size baseSize{mainLayout->getCanvas().width, mainLayout->getCanvas().height};
    auto& scaleFactor = processor.getPersistentPropertySet().getScaleFactor();
    presenters.push_back(std::make_unique<core::ConstrainedResizeComponentPresenter>(*this, scaleFactor, editorScale, baseSize));
    // The root component is scaled, never the editor: the host owns the editor's transform.
    presenters.push_back(std::make_unique<core::ScalePresenter>(root, editorScale));
    presenters.push_back(std::make_unique<core::ScalePresenter>(scaledCorner, editorScale));
    // Sets the editor scale at once, which sizes the editor through the resize presenter.
    synchronizers.push_back(std::make_unique<core::UiScaleSynchronizer>(screenWatcher, scaleFactor, editorScale, baseSize));
}

Editor::~Editor()
{
    // The bindings leave the screen watcher, the resize listeners and the editor scale while all
    // three still exist; the members then go in reverse order.
    synchronizers.clear();
    presenters.clear();
}

void Editor::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    resizeListeners.call(
        [width, height](core::IConstrainedResizeComponent::Listener& listener) { listener.onResize(width, height); });
}

void Editor::setFixedAspectRatio(float ratio)
{
    getConstrainer()->setFixedAspectRatio(ratio > 0.0f ? static_cast<double>(ratio) : 0.0);
}

void Editor::setSizeLimits(core::Size minimum, core::Size maximum)
{
    const auto minimumWidth = std::max(0, minimum.width);
    const auto minimumHeight = std::max(0, minimum.height);
    getConstrainer()->setSizeLimits(minimumWidth, minimumHeight, std::max(minimumWidth, maximum.width),
                                    std::max(minimumHeight, maximum.height));
}

void Editor::setSize(int width, int height)
{
    setBounds(0, 0, width, height);
}

void Editor::addListener(core::IConstrainedResizeComponent::Listener* listener)
{
    resizeListeners.add(listener);
}

void Editor::removeListener(core::IConstrainedResizeComponent::Listener* listener)
{
    resizeListeners.remove(listener);
}

} // namespace voskar::halvix
