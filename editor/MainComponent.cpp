/*
 * Builds the page of the plug-in editor and ties its widgets to parameters, levels, head tracking
 * and overlays. The constructor first creates the widgets from the layout, with their names as
 * component IDs; the bind methods then look them up by ID and leave out a binding whose widgets
 * are missing. Attachments link widgets straight to parameters, while presenters get small
 * adapters around the widgets and the values to follow. The member lists own what is made here.
 * Overlays are built on demand and share a boolean value with the presenters that open them.
 */
#include "editor/MainComponent.h"

#include <array>
#include <string>

#include "editor/adapters/Buttons.h"
#include "editor/adapters/Clickable.h"
#include "editor/adapters/Component.h"
#include "editor/adapters/DropDownMenu.h"
#include "editor/adapters/Indicators.h"
#include "editor/adapters/Showables.h"
#include "editor/adapters/Sliders.h"
#include "editor/adapters/TextEditor.h"
#include "editor/bindings/ChannelStrip.h"
#include "editor/bindings/LevelGetters.h"
#include "editor/overlays/SettingsOverlayComponent.h"
#include "editor/overlays/SylvaOverlayComponent.h"
#include "editor/overlays/WarningOverlayComponent.h"
#include "editor/views/SpeakerViews.h"
#include "editor/views/WidgetLookup.h"
#include "editor/window/TooltipWindow.h"
#include "plugin/ChannelStatePresenters.h"
#include "plugin/Constants.h"
#include "plugin/Factory.h"
#include "plugin/ParameterAdapters.h"
#include "plugin/ParameterLayout.h"
#include "plugin/VisibilityPresenters.h"
#include "uilib/factory/ComponentFactory.h"
#include "uilib/widgets/Meter.h"
#include "uilib/widgets/TernaryLight.h"

namespace voskar::halvix {

namespace {

// The setup menu's channel states, the strips and the check for a complete set of strips rely on
// this one count.
constexpr int channelCount = 12;

// Channels count from 1 and the id array from 0, so channel 1 reads entry 0. A channel outside the
// array throws std::out_of_range.
std::string channelStateId(int channel)
{
    return std::string(core::channelStateIds.at(static_cast<std::size_t>(channel - 1)));
}

// Channel 3 with "Meter" gives "ch3Meter", which must match the name in the layout exactly, or the
// lookup finds nothing.
juce::String channelWidgetId(int channel, const char* kind)
{
    return "ch" + juce::String(channel) + kind;
}

} // namespace

// Sorts the descriptions by name prefix and keeps their order within each group. Note that "main_"
// leads to the speaker view, not the main view, which takes whatever has neither prefix, such as
// "versionLabel".
DescriptionSplit splitDescriptions(const std::vector<voskUI::ComponentDescription>& descriptions)
{
    DescriptionSplit split;
    for (const auto& description : descriptions) {
        if (description.name.starts_with("main_"))
            split.speakerView.push_back(description);
        else if (description.name.starts_with("room_"))
            split.roomView.push_back(description);
        else
            split.mainView.push_back(description);
    }
    return split;
}

MainComponent::MainComponent(const ProcessorParts& processor, const voskUI::core::IComponentReader& layout)
{
    // Lives only as long as this constructor, so a callback that runs later must not capture it by
    // reference.
    const Factory factory;
    const auto& canvas = layout.getCanvas();
    backgroundColour = juce::Colour::fromString(juce::String(canvas.color));
    // The canvas size has to be set before mainView copies the local bounds. Both stay in layout
    // units, as setScale works through the transform.
    setBounds(0, 0, canvas.width, canvas.height);
    mainView.setBounds(getLocalBounds());
    addAndMakeVisible(mainView);

    bindMainViewEnablement(processor.audioState);
    const auto split = splitDescriptions(layout.getComponents());
    // Must come before the bindings that follow, which look for these widgets in mainView.
    createMainViewWidgets(split.mainView);
    bindSetupMenu(processor);
    bindChannelStrips(processor, factory);
    addTooltipWindow(processor.properties.getPersistentPropertySet().getTooltipsEnabled());
    bindOutputSection(processor, factory);
    bindHeadTracking(processor, factory);
    bindVersion(factory);
    bindSettings(processor.properties, factory);
    // The speaker and room descriptions are handed over unbuilt, and what is made from them is
    // appended to this component's own lists.
    bindSpeakerViews(mainView, canvas, split.speakerView, split.roomView,
                     {processor.processor.getAudioProcessorValueTreeState(), processor.speakerSetups.getSpeakerSetups(),
                      processor.properties.getPersistentPropertySet().getRoomViewEnabled(), factory},
                     lists());
    bindBrand(factory);
    bindWarning(processor.audioState.getAudioEnabled(), factory);
}

MainComponent::~MainComponent() = default;

void MainComponent::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
}

// Scales the drawing and the mouse input together while the bounds keep the layout's size, so
// children need no new layout when the scale changes.
void MainComponent::setScale(float scale)
{
    setTransform(juce::AffineTransform::scale(scale));
}

void MainComponent::bindMainViewEnablement(IAudioStateHolder& audioState)
{
    // Enabled only while no overlay covers it and audio can be rendered.
    presenters.push_back(std::make_unique<core::MainViewPresenter>(std::make_unique<halvix::Component>(mainView),
                                                                   settingsOverlayVisible, sylvaOverlayVisible,
                                                                   audioState.getAudioEnabled()));
}

void MainComponent::createMainViewWidgets(const std::vector<voskUI::ComponentDescription>& descriptions)
{
    voskUI::ComponentFactory factory;
    for (const auto& description : descriptions) {
        auto widget = factory.createComponent(description);
        widget->setVisible(description.isVisible);
        // The bindings find their widgets by name.
        widget->setComponentID(voskUI::fromUtf8(description.name));
        // Unlike addAndMakeVisible, this keeps the visibility just taken from the layout. The
        // parent does not own the child, so the widget moves into components next.
        mainView.addChildComponent(*widget);
        components.push_back(std::move(widget));
    }
}

// Fills the menu and links it to the "setup" parameter, then gives a presenter the menu together
// with the state parameter of each channel. Without the menu neither is done.
void MainComponent::bindSetupMenu(const ProcessorParts& processor)
{
    auto* menu = findWidget<juce::ComboBox>(mainView, "setupDropDownMenu");
    if (menu == nullptr)
        return;
    auto& tree = processor.processor.getAudioProcessorValueTreeState();
    // Comes before the presenter is made, so that the presenter starts with a menu that already
    // has its items.
    attachComboBox(tree, *menu, "setup");
    std::vector<std::unique_ptr<core::IFactory::ChannelStateChoice>> channelStates;
    // The position in the list stands for the channel: entry 0 belongs to channel 1, entry 11 to
    // channel 12.
    for (int channel = 1; channel <= channelCount; ++channel)
        channelStates.push_back(std::make_unique<ChannelStateChoiceParameter>(tree, channelStateId(channel)));
    // The menu reports only the user's choices, so only those reset the channel states.
    presenters.push_back(std::make_unique<core::SpeakerSetupPresenter>(
        std::make_unique<DropDownMenu>(*menu), processor.audioState.getInputChannelCount(), std::move(channelStates),
        processor.speakerSetups.getSpeakerSetups()));
}

// Binds the controls of each channel and gathers them into strips. The bindings are independent: a
// channel without a meter still gets its solo and mute presenter, but no strip, and that in turn
// leaves out the presenter for the whole row.
void MainComponent::bindChannelStrips(const ProcessorParts& processor, const core::IFactory& factory)
{
    auto& tree = processor.processor.getAudioProcessorValueTreeState();
    std::vector<std::unique_ptr<core::IComponent>> strips;
    std::vector<std::unique_ptr<core::ILabel>> labels;
    for (int channel = 1; channel <= channelCount; ++channel) {
        auto* solo = findWidget<juce::Button>(mainView, channelWidgetId(channel, "SoloTextToggle"));
        auto* mute = findWidget<juce::Button>(mainView, channelWidgetId(channel, "MuteTextToggle"));
        auto* label = findWidget<juce::Label>(mainView, channelWidgetId(channel, "Label"));
        auto* meter = findWidget<voskUI::Meter>(mainView, channelWidgetId(channel, "Meter"));
        // Solo and mute share one presenter because both act on the same channel state parameter.
        if (solo != nullptr && mute != nullptr)
            presenters.push_back(factory.createSoloMuteButtonPresenter(
                std::make_unique<ToggleButton>(*solo), std::make_unique<ToggleButton>(*mute),
                std::make_unique<ChannelStateChoiceParameter>(tree, channelStateId(channel))));
        if (label != nullptr)
            labels.push_back(std::make_unique<Label>(*label));
        if (meter != nullptr)
            presenters.push_back(factory.createMeterPresenter(std::make_unique<Meter>(*meter), pinger.getFirstPinger(),
                                                              inputLevelGetter(processor.analyzer, channel)));
        // Labels are collected above even for a channel that stops here, so the two lists can
        // differ in length and are both checked below.
        if (solo == nullptr || mute == nullptr || label == nullptr || meter == nullptr)
            continue;
        auto strip = makeChannelStrip(channel, {solo, mute, label, meter});
        mainView.addAndMakeVisible(*strip);
        // The adapter refers to the strip itself, so it has to be made before the pointer is moved
        // away; the strip stays at the same address in its new owner.
        strips.push_back(std::make_unique<halvix::Component>(*strip));
        components.push_back(std::move(strip));
    }
    // The presenter places and labels all twelve strips by the setup; without all of them the
    // page would be laid out half, so it is left out.
    const bool complete = strips.size() == channelCount && labels.size() == channelCount;
    // Reports an incomplete layout in debug builds only; in release builds the presenter is left
    // out silently.
    jassert(complete);
    if (complete)
        presenters.push_back(factory.createChannelStripPresenter(
            std::move(strips), std::move(labels), std::make_unique<ChoiceParameter>(tree, "setup"),
            processor.speakerSetups.getSpeakerSetups(), processor.audioState.getInputChannelCount()));
}

void MainComponent::addTooltipWindow(core::IBoolValue& tooltipsEnabled)
{
    components.push_back(std::make_unique<TooltipWindow>(this, tooltipsEnabled));
}

// Binds the master gain, the headphone controls and the two output meters. Each group checks its
// own widgets, so a missing one costs only the bindings that need it.
void MainComponent::bindOutputSection(const ProcessorParts& processor, const core::IFactory& factory)
{
    auto& tree = processor.processor.getAudioProcessorValueTreeState();
    attachSlider(tree, "masterGainKnob", "master_gain");
    if (auto* headphones = findWidget<juce::ComboBox>(mainView, "hpcProfileDropDownMenu"))
        attachComboBox(tree, *headphones, "hpc_model");
    attachSlider(tree, "hpcLowshelfKnob", "hpc_ls");
    attachSlider(tree, "hpcHighshelfKnob", "hpc_hs");

    auto* powerToggle = findWidget<juce::Button>(mainView, "hpcFilterPowerToggle");
    auto* textToggle = findWidget<juce::Button>(mainView, "hpcFilterTextToggle");
    // Both toggles are attached to the one parameter, so a click on either also changes the state
    // of the other.
    for (auto* toggle : {powerToggle, textToggle})
        if (toggle != nullptr)
            buttonAttachments.push_back(
                std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment>(tree, "hpc_filter", *toggle));

    // The shelf knobs work only while the filter is on.
    auto* lowShelf = findWidget<juce::Slider>(mainView, "hpcLowshelfKnob");
    // The knobs are looked up again because attachSlider does not hand back the slider it found.
    auto* highShelf = findWidget<juce::Slider>(mainView, "hpcHighshelfKnob");
    if (lowShelf != nullptr && highShelf != nullptr)
        presenters.push_back(factory.createHpcFilterEnablementPresenter(std::make_unique<Slider>(*lowShelf),
                                                                        std::make_unique<Slider>(*highShelf),
                                                                        std::make_unique<BoolParameter>(tree, "hpc_filter")));
    // Hovering or pressing either filter toggle shows on both.
    if (powerToggle != nullptr && textToggle != nullptr) {
        // The attachments share only the on/off state. Hover and press are not parameters, so the
        // synchronizer needs both buttons.
        std::vector<std::unique_ptr<core::IButton>> toggles;
        toggles.push_back(std::make_unique<Button>(*powerToggle));
        toggles.push_back(std::make_unique<Button>(*textToggle));
        synchronizers.push_back(factory.createButtonStateSynchronizer(std::move(toggles)));
    }

    // The output meters run on the second pinger, apart from the channel meters, which use the
    // first.
    if (auto* left = findWidget<voskUI::Meter>(mainView, "outputLeftMeter"))
        presenters.push_back(factory.createMeterPresenter(std::make_unique<Meter>(*left), pinger.getSecondPinger(),
                                                          leftOutputLevelGetter(processor.analyzer)));
    if (auto* right = findWidget<voskUI::Meter>(mainView, "outputRightMeter"))
        presenters.push_back(factory.createMeterPresenter(std::make_unique<Meter>(*right), pinger.getSecondPinger(),
                                                          rightOutputLevelGetter(processor.analyzer)));
}

// Sets up two knobs for the yaw: the manual one edits the parameter, the tracked one shows what
// the receiver delivers. The connection state is shared by the presenters that choose the knob,
// handle the port and drive the status light. They hold separate adapters, even around the same
// knob.
void MainComponent::bindHeadTracking(const ProcessorParts& processor, const core::IFactory& factory)
{
    auto& tree = processor.processor.getAudioProcessorValueTreeState();
    auto& headTracking = processor.headTracking.getHeadTracking();
    auto& connectionState = headTracking.getConnectionState();

    auto* portField = findWidget<juce::TextEditor>(mainView, "headtrackingPortTextField");
    // Five digits are enough for the highest port, 65535.
    if (portField != nullptr)
        portField->setInputRestrictions(5, juce::String(core::decimalDigits.data(), core::decimalDigits.size()));
    auto* statusLight = findWidget<voskUI::TernaryLight>(mainView, "oscStatusTernaryLight");
    if (statusLight != nullptr)
        statusLight->setWantsKeyboardFocus(true);
    // The tracked yaw is shown, never set, on its own knob over the range of "yaw".
    auto* trackedKnob = findWidget<juce::Slider>(mainView, "oscHeadtrackingKnob");
    if (trackedKnob != nullptr) {
        trackedKnob->setEnabled(false);
        // The tracked knob has no attachment to give it a range, so the range is copied from the
        // parameter by hand. Both knobs then show the same yaw at the same angle, if they are
        // styled alike.
        if (const auto* yaw = tree.getParameter("yaw")) {
            const auto& range = yaw->getNormalisableRange();
            trackedKnob->setRange(range.start, range.end, range.interval);
        }
    }
    attachSlider(tree, "manualHeadtrackingKnob", "yaw");
    auto* manualKnob = findWidget<juce::Slider>(mainView, "manualHeadtrackingKnob");

    if (manualKnob != nullptr && trackedKnob != nullptr)
        presenters.push_back(factory.createHeadTrackingKnobVisibilityPresenter(
            std::make_unique<Slider>(*manualKnob), std::make_unique<Slider>(*trackedKnob), connectionState));
    // Needs the tracked knob alone, so it is bound even when the manual knob is missing and the
    // presenter above was left out.
    if (trackedKnob != nullptr)
        presenters.push_back(
            factory.createHeadTrackingOscKnobPresenter(std::make_unique<Slider>(*trackedKnob), headTracking.getYaw()));
    // Connects the receiver to the stored port.
    if (portField != nullptr)
        presenters.push_back(factory.createHeadTrackingPortPresenter(std::make_unique<TextEditor>(*portField), connectionState,
                                                                     headTracking.getOscReceiver()));
    if (statusLight != nullptr)
        presenters.push_back(
            factory.createHeadTrackingConnectionStatePresenter(std::make_unique<TernaryLight>(*statusLight), connectionState));
}

// The label and the logo meet only in versionLabelVisible: one presenter sets it from the mouse,
// the other shows the label by it.
void MainComponent::bindVersion(const core::IFactory& factory)
{
    // The version shows while the mouse button is held on the maker's logo.
    if (auto* label = findWidget<juce::Label>(mainView, "versionLabel")) {
        // The text is fixed for the life of the label, so no listener has to hear of it.
        label->setText(core::pluginVersion, juce::dontSendNotification);
        presenters.push_back(factory.createComponentVisibilityPresenter(std::make_unique<Showable>(*label), versionLabelVisible));
    }
    if (auto* logo = findWidget<juce::Component>(mainView, "virelanLogo"))
        presenters.push_back(factory.createMouseClickPresenter(std::make_unique<Clickable>(*logo, Clickable::onPressAndRelease),
                                                               versionLabelVisible));
}

void MainComponent::bindSettings(IPersistentPropertySetHolder& properties, const core::IFactory& factory)
{
    // Built the first time the cog button opens it.
    addLazyOverlay(
        [this, &properties] {
            // The overlay gets the same value that the cog button's presenter uses, so both sides
            // act on one state. The properties are captured by reference and must outlive this
            // component.
            auto overlay = std::make_unique<SettingsOverlayComponent>(properties, settingsOverlayVisible);
            overlay->setName("settingOverlay");
            // addOverlay leaves the visibility as it finds it, so it is switched on here.
            overlay->setVisible(true);
            return overlay;
        },
        settingsOverlayVisible, factory);
    if (auto* cog = findWidget<juce::Button>(mainView, "cogButton"))
        presenters.push_back(factory.createVisibilityButtonPresenter(std::make_unique<Button>(*cog), settingsOverlayVisible));
}

// Opens on the press alone, whereas the version label also follows the release. The overlay is
// built on the first request, like the settings.
void MainComponent::bindBrand(const core::IFactory& factory)
{
    if (auto* logo = findWidget<juce::Component>(mainView, "sylvaLogo"))
        presenters.push_back(
            factory.createMouseClickPresenter(std::make_unique<Clickable>(*logo, Clickable::onPress), sylvaOverlayVisible));
    addLazyOverlay([this] { return std::make_unique<SylvaOverlayComponent>(sylvaOverlayVisible); }, sylvaOverlayVisible, factory);
}

// The condition is inverted because the value is true while audio works: the overlay is wanted
// when it turns false.
void MainComponent::bindWarning(core::IBoolValue& audioEnabled, const core::IFactory& factory)
{
    // Built at opening when audio is off, or the first time it goes off; it stays above every
    // later overlay and takes the clicks meant for what it covers.
    presenters.push_back(factory.createLazyInitializationPresenterWithCondition(
        [this, &audioEnabled] {
            // The result is not used: audioEnabled reports a state rather than a request, so there
            // is nothing to set back when the overlay cannot be built.
            addOverlay([&audioEnabled] {
                auto overlay = std::make_unique<WarningOverlayComponent>(audioEnabled);
                overlay->setAlwaysOnTop(true);
                return overlay;
            });
        },
        audioEnabled, [](bool enabled) { return !enabled; }));
}

// Registers a presenter that builds the overlay when shownBy asks for it. The maker is captured by
// copy, since the argument may be gone by the time the callback runs; shownBy is captured by
// reference and has to outlive the presenter.
void MainComponent::addLazyOverlay(const OverlayMaker& make, core::IBoolValue& shownBy, const core::IFactory& factory)
{
    presenters.push_back(factory.createLazyInitializationPresenter(
        [this, make, &shownBy] {
            if (addOverlay(make))
                return;
            // The value goes back, so the main view is not left disabled under nothing, and a
            // fresh presenter tries again at the next request. Added during the value's
            // notification, it is not called before the next one.
            shownBy.set(false);
            // Uses a new factory, as the one passed in belonged to the constructor and no longer
            // exists when this runs.
            addLazyOverlay(make, shownBy, Factory());
        },
        shownBy));
}

// Makes an overlay, adds it above the existing children and takes ownership. Returns false on a
// std::exception, so the caller can undo its request; an exception of another type passes through.
bool MainComponent::addOverlay(const OverlayMaker& make)
{
    try {
        // If the maker throws, nothing has been added yet, so the page and the lists are
        // unchanged.
        auto overlay = make();
        // Its own presenter shows and hides it.
        addChildComponent(*overlay);
        components.push_back(std::move(overlay));
        return true;
    } catch (const std::exception&) {
        // Stops a debug build at the failure; a release build carries on without the overlay.
        jassertfalse;
        return false;
    }
}

// Links a slider to a parameter in both directions; the attachment also gives the slider the
// parameter's range. A widget that is not in the layout is passed over without a report.
void MainComponent::attachSlider(juce::AudioProcessorValueTreeState& tree, const char* widgetId, const char* parameterId)
{
    if (auto* slider = findWidget<juce::Slider>(mainView, widgetId))
        sliderAttachments.push_back(
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment>(tree, parameterId, *slider));
}

// Fills the box from the parameter's choices and then attaches it. Ids follow the index even
// across gaps: the choices "A", "" and "C" give the ids 1 and 3, so an id minus 1 is still the
// choice's index.
void MainComponent::attachComboBox(juce::AudioProcessorValueTreeState& tree, juce::ComboBox& box, const char* parameterId)
{
    // The result is null both for an unknown id and for a parameter that is not a choice, so one
    // check covers the two cases.
    auto* parameter = dynamic_cast<juce::AudioParameterChoice*>(tree.getParameter(parameterId));
    jassert(parameter != nullptr);
    if (parameter == nullptr)
        return;
    // Item ids count from 1, as JUCE reserves 0 for no selection; empty texts make no item.
    for (int index = 0; index < parameter->choices.size(); ++index)
        if (parameter->choices[index].isNotEmpty())
            box.addItem(parameter->choices[index], index + 1);
    // The items are in the box by now, so the attachment can select the current choice.
    comboBoxAttachments.push_back(std::make_unique<ComboBoxAttachment>(*parameter, box));
}

// The result holds references to the members, not copies: what a helper appends through it is
// owned by this component, and it must not be kept longer than the component lives.
BindingLists MainComponent::lists()
{
    return {components, presenters, synchronizers, sliderAttachments};
}

} // namespace voskar::halvix
