#pragma once

#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/MainComponent.h"
#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/ListenerList.h"
#include "plugin/ScreenSizeChangeNotifier.h"
#include "plugin/ValueCells.h"
#include "uilib/layout/IComponentManager.h"

namespace voskar::halvix {

class Processor;

// The plug-in's editor window. It shows the root component at the editor scale, which follows the
// preference "scaleFactor" unless the editor would not fit on its display; the user resizes it by
// its corner within half and twice the layout size at the layout's aspect ratio. Message thread.
class Editor final : public juce::AudioProcessorEditor, public core::IConstrainedResizeComponent {
public:
    // Errors in reading the main layout leave the constructor.
    explicit Editor(Processor& processor);
    ~Editor() override;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Tells every resize listener the new size, in the order they were added.
    void resized() override;

    // On the constrainer that the host and the corner obey.
    void setFixedAspectRatio(float ratio) override;
    void setSizeLimits(core::Size minimum, core::Size maximum) override;
    // The editor's bounds become (0, 0, width, height). Hides juce::Component::setSize, which
    // does the same for a component at the origin.
    void setSize(int width, int height) override;
    void addListener(core::IConstrainedResizeComponent::Listener* listener) override;
    void removeListener(core::IConstrainedResizeComponent::Listener* listener) override;

    MainComponent& getMainComponent() noexcept { return root; }

private:
    FloatValue editorScale;
    std::unique_ptr<voskUI::core::IComponentManager> mainLayout;
    MainComponent root;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
    ListenerList<core::IConstrainedResizeComponent::Listener> resizeListeners;
    ScreenSizeChangeNotifier screenWatcher;
};

} // namespace voskar::halvix
