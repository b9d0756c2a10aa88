#include "editor/views/SpeakerViews.h"

#include <memory>
#include <string>
#include <utility>

#include "editor/adapters/Buttons.h"
#include "editor/adapters/Showables.h"
#include "editor/views/SpeakerViewComponent.h"
#include "editor/views/WidgetLookup.h"
#include "plugin/Constants.h"
#include "plugin/ParameterAdapters.h"
#include "uilib/widgets/TernaryButton.h"

namespace voskar::halvix {

namespace {

// One button per channel-state parameter.
constexpr int channelCount = 12;

// Each button has views of its own over all twelve channel states: which channel it stands for
// depends on the setup, and its presenter rebinds when the setup changes.
void bindLoudspeakerButtons(SpeakerViewComponent& schematic, const SpeakerViewModels& models, const BindingLists& lists)
{
    for (int k = 1; k <= channelCount; ++k) {
        auto* const button = findWidget<voskUI::TernaryButton>(schematic, "main_ternaryButton_" + juce::String(k));
        if (button == nullptr)
            continue;
        std::vector<std::unique_ptr<core::IFactory::ChoiceIndex>> channelStates;
        channelStates.reserve(channelCount);
        for (const auto id : core::channelStateIds)
            channelStates.push_back(std::make_unique<ChoiceParameter>(models.parameters, std::string(id)));
        lists.presenters.push_back(models.factory.createTernaryButtonPresenter(
            std::make_unique<TernaryButton>(*button), button->getButtonText().toStdString(),
            std::make_unique<ChoiceParameter>(models.parameters, "setup"), models.setups, std::move(channelStates)));
    }
}

void attachToAmbience(juce::Component& view, const char* sliderId, const SpeakerViewModels& models, const BindingLists& lists)
{
    if (auto* const slider = findWidget<juce::Slider>(view, sliderId))
        lists.sliderAttachments.push_back(
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment>(models.parameters, "ambience", *slider));
}

} // namespace

void bindSpeakerViews(juce::Component& mainView, const voskUI::LayoutCanvas& canvas,
                      const std::vector<voskUI::ComponentDescription>& schematicDescriptions,
                      const std::vector<voskUI::ComponentDescription>& roomDescriptions, const SpeakerViewModels& models,
                      const BindingLists& lists)
{
    auto schematicOwner = std::make_unique<SpeakerViewComponent>(canvas.width, canvas.height, schematicDescriptions);
    auto roomOwner = std::make_unique<SpeakerViewComponent>(canvas.width, canvas.height, roomDescriptions);
    auto& schematic = *schematicOwner;
    auto& room = *roomOwner;

    // Both views go behind everything, the room view last so that it lies behind the schematic.
    // A new component is hidden; the visibility presenter shows one of them.
    mainView.addChildComponent(schematic);
    schematic.toBack();
    mainView.addChildComponent(room);
    room.toBack();
    // Owned before anything refers to their widgets: a binding that throws further on leaves no
    // presenter or attachment over a widget that is gone.
    lists.components.push_back(std::move(schematicOwner));
    lists.components.push_back(std::move(roomOwner));

    bindLoudspeakerButtons(schematic, models, lists);

    // The page's slider and the two value fields show and set one parameter.
    attachToAmbience(mainView, "ambienceSlider", models, lists);
    attachToAmbience(schematic, "main_ambienceValueField", models, lists);
    attachToAmbience(room, "room_ambienceValueField", models, lists);

    lists.presenters.push_back(models.factory.createRoomViewVisibilityPresenter(
        std::make_unique<View>(schematic), std::make_unique<View>(room), models.roomViewEnabled));
}

} // namespace voskar::halvix
