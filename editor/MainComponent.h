#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/BindingLists.h"
#include "editor/ProcessorParts.h"
#include "editor/bindings/ComboBoxAttachment.h"
#include "editor/window/MainView.h"
#include "plugin/AlternatingPinger.h"
#include "plugin/ControlInterfaces.h"
#include "plugin/IFactory.h"
#include "plugin/IPresenter.h"
#include "plugin/ValueCells.h"
#include "uilib/layout/IComponentManager.h"

namespace voskar::halvix {

// The main layout's descriptions by the view that shows them, each in document order: names
// beginning with "main_" belong to the speaker schematic, names beginning with "room_" to the room
// view, and all others to the main view (case-sensitive prefixes).
struct DescriptionSplit {
    std::vector<voskUI::ComponentDescription> mainView;
    std::vector<voskUI::ComponentDescription> speakerView;
    std::vector<voskUI::ComponentDescription> roomView;
};
DescriptionSplit splitDescriptions(const std::vector<voskUI::ComponentDescription>& descriptions);

// Everything inside the editor window: the main view built from the main layout, and every widget,
// presenter and overlay the user sees, bound to the processor. It keeps the canvas size and is
// drawn scaled by the editor scale. Message thread.
class MainComponent final : public juce::Component, public core::IScaleComponent {
public:
    MainComponent(const ProcessorParts& processor, const voskUI::core::IComponentReader& layout);
    ~MainComponent() override;
    MainComponent(const MainComponent&) = delete;
    MainComponent& operator=(const MainComponent&) = delete;

    void paint(juce::Graphics& g) override;
    // A uniform scale about the top-left corner; the bounds stay at the canvas size.
    void setScale(float scale) override;

    MainView& getMainView() noexcept { return mainView; }

private:
    // The binding steps, in the order the constructor runs them. A widget that the layout lacks
    // or holds as another kind is reported (jassert) and its binding left out.
    void bindMainViewEnablement(IAudioStateHolder& audioState);
    void createMainViewWidgets(const std::vector<voskUI::ComponentDescription>& descriptions);
    void bindSetupMenu(const ProcessorParts& processor);
    void bindChannelStrips(const ProcessorParts& processor, const core::IFactory& factory);
    void addTooltipWindow(core::IBoolValue& tooltipsEnabled);
    void bindOutputSection(const ProcessorParts& processor, const core::IFactory& factory);
    void bindHeadTracking(const ProcessorParts& processor, const core::IFactory& factory);
    void bindVersion(const core::IFactory& factory);
    void bindSettings(IPersistentPropertySetHolder& properties, const core::IFactory& factory);
    void bindBrand(const core::IFactory& factory);
    void bindWarning(core::IBoolValue& audioEnabled, const core::IFactory& factory);
    using OverlayMaker = std::function<std::unique_ptr<juce::Component>()>;
    // Builds the overlay the first time the value becomes true. One that cannot be built sets the
    // value back to false and is tried again the next time.
    void addLazyOverlay(const OverlayMaker& make, core::IBoolValue& shownBy, const core::IFactory& factory);
    // Adds a new overlay in front of everything built before it. One that cannot be built is a
    // fault of its layout: reported, and false returned.
    bool addOverlay(const OverlayMaker& make);

    void attachSlider(juce::AudioProcessorValueTreeState& tree, const char* widgetId, const char* parameterId);
    void attachComboBox(juce::AudioProcessorValueTreeState& tree, juce::ComboBox& box, const char* parameterId);
    BindingLists lists();

    // Declared in the order of construction; destroyed in reverse, so the bindings leave their
    // widgets before the widgets go, and the pinger's timer stops last.
    AlternatingPinger pinger;
    BoolValue versionLabelVisible{false};
    BoolValue settingsOverlayVisible{false};
    BoolValue sylvaOverlayVisible{false};
    MainView mainView;
    std::vector<std::unique_ptr<juce::Component>> components;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<ComboBoxAttachment>> comboBoxAttachments;
    juce::Colour backgroundColour;
};

} // namespace voskar::halvix
