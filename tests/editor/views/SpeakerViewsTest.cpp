/*
 * Binds the schematic and the room view of the loudspeakers to a real processor and checks that
 * views, main-view widgets, channel strip and parameters agree. The embedded layout is split into
 * three lists by name; the fixture builds the main view's widgets from one and hands the other two
 * to bindSpeakerViews, which fills the fixture's lists of components, presenters and attachments.
 * Tests then change a parameter as the host would, or click or move a widget, and read the result
 * elsewhere. bind() has to come first, since the view accessors look up what it created.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <BinaryData.h>

#include "editor/BindingLists.h"
#include "editor/adapters/Buttons.h"
#include "editor/views/SpeakerViewComponent.h"
#include "editor/views/SpeakerViews.h"
#include "plugin/ParameterAdapters.h"
#include "plugin/Processor.h"
#include "tests/editor/HostEdits.h"
#include "tests/plugin/MessageLoop.h"
#include "tests/plugin/ProcessorRig.h"
#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/factory/ComponentFactory.h"
#include "uilib/widgets/TernaryButton.h"

namespace voskar::halvix {
namespace {

using Descriptions = std::vector<voskUI::ComponentDescription>;

// The main layout split by name as the root component splits it.
struct SplitLayout {
    voskUI::LayoutCanvas canvas;
    Descriptions mainView;
    Descriptions schematic;
    Descriptions room;

    // Drops the descriptions of that name from the speaker views' lists.
    void remove(const std::string& name)
    {
        // Removes every match and does nothing for a name that neither list holds; mainView is not
        // searched.
        for (auto* list : {&schematic, &room})
            std::erase_if(*list, [&name](const voskUI::ComponentDescription& d) { return d.name == name; });
    }
};

// Parsed once, on the first call, and shared as const by the tests. A test that needs a different
// layout edits a copy and passes that to bind().
const SplitLayout& mainLayout()
{
    static const SplitLayout layout = [] {
        int size = 0;
        const auto* data = voskUI::BinaryData::getNamedResource("Design_xml", size);
        // The string is built with the resource's size, so it does not depend on a terminating
        // zero in the data.
        const auto manager = voskUI::ComponentFactory().createComponentManager(std::string(data, static_cast<std::size_t>(size)));
        SplitLayout split{manager->getCanvas(), {}, {}, {}};
        for (const auto& description : manager->getComponents()) {
            // The prefix alone decides: "main_ternaryButton_4" goes to the schematic,
            // "room_panelSetup" to the room view and "ambienceSlider", with neither prefix, to the
            // main view. Each list keeps the order of the layout, which the tests rely on when
            // they compare child i with description i.
            auto& list = description.name.starts_with("main_")   ? split.schematic
                         : description.name.starts_with("room_") ? split.room
                                                                 : split.mainView;
            list.push_back(description);
        }
        return split;
    }();
    return layout;
}

// Counts what the plug-in tells the host about its parameters, leaving out the changes the host
// makes itself.
// Shown as far as the main view is concerned: it and every parent up to the main view visible.
bool shownIn(const juce::Component& component, const juce::Component& mainView)
{
    // Running out of parents means the component does not lie inside the main view, and counts as
    // not shown. The main view's own flag is not looked at.
    for (const auto* c = &component; c != &mainView; c = c->getParentComponent())
        if (c == nullptr || !c->isVisible())
            return false;
    return true;
}

// Channels count from 1, so channel 3 gives "channel_3_state".
std::string channelStateId(int channel)
{
    return "channel_" + std::to_string(channel) + "_state";
}

// A real processor, a main view with the main layout's own widgets, and the speaker views bound
// to the processor's models the way the root component binds them.
class SpeakerViews : public test::ProcessorTest {
protected:
    SpeakerViews()
    {
        mainView.setBounds(0, 0, 888, 528);
        // A JUCE component starts invisible, and getComponentAt() finds nothing in an invisible
        // one, so clickAt() and the stacking checks need this.
        mainView.setVisible(true);
        // The preference outlives the processor in the preferences file; every test starts from its default.
        roomViewEnabled().set(false);
    }

    void bind(const SplitLayout& layout = mainLayout())
    {
        voskUI::ComponentFactory componentFactory;
        for (const auto& description : layout.mainView) {
            auto widget = componentFactory.createComponent(description);
            widget->setComponentID(voskUI::fromUtf8(description.name));
            // addChildComponent() does not make the widget visible, so it keeps the visibility the
            // factory gave it. The widgets have to be in place before bindSpeakerViews runs, so
            // that it meets the main view complete.
            mainView.addChildComponent(*widget);
            mainWidgets.push_back(std::move(widget));
        }
        bindSpeakerViews(mainView, layout.canvas, layout.schematic, layout.room,
                         {processor.getAudioProcessorValueTreeState(), processor.getSpeakerSetups(), roomViewEnabled(), factory},
                         {components, presenters, synchronizers, sliderAttachments});
    }

    core::IBoolValue& roomViewEnabled() { return processor.getPersistentPropertySet().getRoomViewEnabled(); }
    juce::RangedAudioParameter& parameter(const std::string& id)
    {
        // The id must name a parameter of the processor, as getParameter() returns null for any
        // other.
        return *processor.getAudioProcessorValueTreeState().getParameter(id);
    }
    // The value in the parameter's own range, such as 37 for the ambience, not the 0 to 1 that
    // hosts use.
    float raw(const std::string& id) { return processor.getAudioProcessorValueTreeState().getRawParameterValue(id)->load(); }
    void hostSets(const std::string& id, float rawValue)
    {
        auto& target = parameter(id);
        // Hosts speak in values from 0 to 1, hence the conversion. Changes made this way do not
        // appear in edits.sent, which is how the tests tell the host's own edits from those the
        // plug-in sends back.
        edits.hostSets(target, target.convertTo0to1(rawValue));
    }

    // bindSpeakerViews adds the schematic first and the room view second. Before bind() the list
    // is empty and at() throws.
    SpeakerViewComponent& schematic() { return dynamic_cast<SpeakerViewComponent&>(*components.at(0)); }
    SpeakerViewComponent& room() { return dynamic_cast<SpeakerViewComponent&>(*components.at(1)); }
    template <class Widget>
    Widget& widget(juce::Component& view, const juce::String& id)
    {
        // Searches direct children only. A missing widget and one of another type both end in the
        // exception, so the test fails with the id instead of using a null pointer.
        auto* found = dynamic_cast<Widget*>(view.findChildWithID(id));
        if (found == nullptr)
            throw std::runtime_error("no widget " + id.toStdString());
        return *found;
    }
    voskUI::TernaryButton& button(int k)
    {
        return widget<voskUI::TernaryButton>(schematic(), "main_ternaryButton_" + juce::String(k));
    }
    juce::Slider& ambienceField(juce::Component& view, const char* id) { return widget<juce::Slider>(view, id); }

    // A click on whatever the main view shows at the button's centre, as the mouse would deliver it.
    void clickAt(const juce::Component& target, juce::ModifierKeys mods)
    {
        const auto centre = mainView.getLocalPoint(&target, target.getLocalBounds().getCentre());
        // The topmost component at that point takes the click, which need not be the target: a
        // widget lying in front of it would get the click instead.
        auto* hit = mainView.getComponentAt(centre);
        ASSERT_NE(hit, nullptr);
        const auto event = voskUI::test::mouseEvent(*hit, mods, hit->getLocalPoint(&mainView, centre).toFloat());
        hit->mouseDown(event);
        hit->mouseUp(event);
    }

    // The order of these members matters, because they are destroyed from the last to the first.
    // Attachments and presenters go before the widgets they are bound to, and the processor, whose
    // parameters they use, goes last.
    Processor processor;
    test::HostEdits edits{processor};
    Factory factory;
    juce::Component mainView;
    std::vector<std::unique_ptr<juce::Component>> mainWidgets;
    std::vector<std::unique_ptr<juce::Component>> components;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
};

TEST_F(SpeakerViews, BuildEachViewFromItsDescriptionsWithEveryWidgetShown)
{
    bind();
    ASSERT_EQ(components.size(), 2u);
    struct Case {
        const char* view;
        SpeakerViewComponent& component;
        const Descriptions& descriptions;
        std::size_t count;
    };
    // The last number is how many widgets the layout holds for that view. It is compared with both
    // the descriptions and the children before the loop indexes either.
    const Case cases[] = {{"schematic", schematic(), mainLayout().schematic, 33}, {"room", room(), mainLayout().room, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(c.component.getBounds(), juce::Rectangle<int>(0, 0, 888, 528));
        ASSERT_EQ(c.descriptions.size(), c.count);
        ASSERT_EQ(static_cast<std::size_t>(c.component.getNumChildComponents()), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            // Child indices run from back to front, so matching them with the descriptions also
            // checks the stacking order inside the view.
            const auto& child = *c.component.getChildComponent(static_cast<int>(i));
            SCOPED_TRACE(c.descriptions[i].name);
            EXPECT_EQ(child.getComponentID(), juce::String(c.descriptions[i].name));
            EXPECT_EQ(child.getBounds(), c.descriptions[i].bounds);
            EXPECT_TRUE(child.isVisible());
        }
    }
    // The layout hides the room view's widgets; the view shows them all the same.
    const auto panel = std::find_if(mainLayout().room.begin(), mainLayout().room.end(),
                                    [](const voskUI::ComponentDescription& d) { return d.name == "room_panelSetup"; });
    ASSERT_NE(panel, mainLayout().room.end());
    EXPECT_FALSE(panel->isVisible);
}

TEST_F(SpeakerViews, LieBehindEveryMainViewWidgetWithTheRoomViewBehindTheSchematic)
{
    bind();
    // 88 widgets of the main view plus the two speaker views.
    ASSERT_EQ(mainView.getNumChildComponents(), 90);
    EXPECT_EQ(mainView.getIndexOfChildComponent(&room()), 0);
    EXPECT_EQ(mainView.getIndexOfChildComponent(&schematic()), 1);
    // One presenter for each of the twelve loudspeaker buttons and one more. The test with a
    // reduced layout loses two buttons and counts 11.
    EXPECT_EQ(presenters.size(), 13u);
    EXPECT_EQ(sliderAttachments.size(), 3u);
    EXPECT_TRUE(synchronizers.empty());

    // Whatever lies on top of a view at a widget's place is a main-view widget, never the views.
    const auto& ambienceSlider = widget<juce::Component>(mainView, "ambienceSlider");
    EXPECT_EQ(mainView.getComponentAt(ambienceSlider.getBounds().getCentre()), &ambienceSlider);
}

TEST_F(SpeakerViews, ShowExactlyOneViewAsTheRoomViewPreferenceSays)
{
    bind();
    hostSets("ambience", 37.0f);

    // The fixture starts with the preference off, so beginning with true makes each round a real
    // change. The ambience was set before the first switch, so the 37 expected below also shows
    // that a field follows its parameter while its view is hidden.
    for (const bool roomView : {true, false, true}) {
        SCOPED_TRACE(roomView ? "room view" : "schematic");
        roomViewEnabled().set(roomView);
        EXPECT_EQ(schematic().isVisible(), !roomView);
        EXPECT_EQ(room().isVisible(), roomView);
        EXPECT_EQ(shownIn(widget<juce::Component>(room(), "room_panelSetup"), mainView), roomView);
        EXPECT_EQ(shownIn(widget<juce::Component>(room(), "room_virelanRoomView"), mainView), roomView);
        EXPECT_EQ(shownIn(button(4), mainView), !roomView);
        EXPECT_EQ(shownIn(widget<juce::Component>(schematic(), "main_virelanSchematicView"), mainView), !roomView);
        for (auto* field : {&ambienceField(schematic(), "main_ambienceValueField"),
                            &ambienceField(room(), "room_ambienceValueField"), &widget<juce::Slider>(mainView, "ambienceSlider")})
            EXPECT_DOUBLE_EQ(field->getValue(), 37.0);
    }

    // Moving one of the three moves the other two.
    ambienceField(room(), "room_ambienceValueField").setValue(-12.0, juce::sendNotificationSync);
    // sendNotificationSync calls the slider's listeners inside setValue(), so the parameter and
    // the other two widgets can be checked without running the message loop.
    EXPECT_FLOAT_EQ(raw("ambience"), -12.0f);
    EXPECT_DOUBLE_EQ(ambienceField(schematic(), "main_ambienceValueField").getValue(), -12.0);
    EXPECT_DOUBLE_EQ(widget<juce::Slider>(mainView, "ambienceSlider").getValue(), -12.0);
}

TEST_F(SpeakerViews, Setup70DisablesTheLoudspeakersItLacksAndTheOthersFollowTheirChannels)
{
    bind();
    hostSets("setup", 1.0f); // 7.0: L R C LS RS LRS RRS
    struct Case {
        int button;
        const char* label;
        int channel; // 0: the setup has no such loudspeaker
    };
    // The channel is the loudspeaker's place in the setup's list above, while the button number
    // comes from the layout: "LS" is fourth in 7.0, so button 10 follows channel_4_state.
    const Case cases[] = {{1, "LRS", 6}, {2, "R", 2},   {3, "RRS", 7}, {4, "C", 3},   {5, "LFE", 0}, {6, "LTF", 0},
                          {7, "RTF", 0}, {8, "LTR", 0}, {9, "RTR", 0}, {10, "LS", 4}, {11, "RS", 5}, {12, "L", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto& b = button(c.button);
        EXPECT_EQ(b.getButtonText(), juce::String(c.label));
        if (c.channel == 0) {
            EXPECT_FALSE(b.isEnabled());
            EXPECT_EQ(b.getTernaryState(), 0);
            // A disabled button lets clicks through to the schematic behind it.
            EXPECT_NE(mainView.getComponentAt(b.getBounds().getCentre()), &b);
            continue;
        }
        EXPECT_TRUE(b.isEnabled());
        // Each value differs from the one before it, and the last returns the channel to 0.
        for (const int state : {1, 2, 0}) {
            hostSets(channelStateId(c.channel), static_cast<float>(state));
            EXPECT_EQ(b.getTernaryState(), state) << "state " << state;
        }
    }
    // Channels beyond the setup leave the disabled buttons at state 0.
    for (int channel = 8; channel <= 12; ++channel)
        hostSets(channelStateId(channel), 1.0f);
    for (const int k : {5, 6, 7, 8, 9})
        EXPECT_EQ(button(k).getTernaryState(), 0) << k;

    // Gives any delayed edit time to arrive. The views only followed the host here, so nothing may
    // have been sent back to it.
    test::pumpMessages(30);
    EXPECT_EQ(edits.sent, std::vector<std::string>{});
}

// A channel strip's solo and mute toggles, bound to its channel as the root component binds them.
struct ChannelStrip {
    // Needs bind() to have run, since both toggles are looked up among the main view's children.
    ChannelStrip(juce::Component& mainView, juce::AudioProcessorValueTreeState& parameters, const core::IFactory& factory,
                 int channel)
        : solo(dynamic_cast<juce::Button&>(*mainView.findChildWithID("ch" + juce::String(channel) + "SoloTextToggle"))),
          mute(dynamic_cast<juce::Button&>(*mainView.findChildWithID("ch" + juce::String(channel) + "MuteTextToggle"))),
          presenter(factory.createSoloMuteButtonPresenter(
              std::make_unique<ToggleButton>(solo), std::make_unique<ToggleButton>(mute),
              std::make_unique<ChannelStateChoiceParameter>(parameters, channelStateId(channel))))
    {
    }

    // Members are initialised in the order of their declaration, and the presenter's adapters are
    // built from these two references, so they come first.
    juce::Button& solo;
    juce::Button& mute;
    std::unique_ptr<core::IPresenter> presenter;
};

TEST_F(SpeakerViews, TheCButtonTheChannelStripAndTheChannelStateAgree)
{
    bind();
    hostSets("setup", 2.0f); // 7.1: "C" is channel 3
    ChannelStrip strip(mainView, processor.getAudioProcessorValueTreeState(), factory, 3);
    auto& c = button(4);
    ASSERT_EQ(c.getButtonText(), "C");

    struct Case {
        const char* what;
        juce::ModifierKeys mods;
        int state;
    };
    // The rows build on each other, starting from state 0. A click for the state already set
    // returns to 0, and a click for the other one replaces it directly: after the third row the
    // state is 2, and the left click takes it to 1 without passing through 0.
    const Case clicks[] = {
        {"left: solo", voskUI::test::leftButton, 1},          {"left again: active", voskUI::test::leftButton, 0},
        {"right: mute", voskUI::test::rightButton, 2},        {"left: solo over mute", voskUI::test::leftButton, 1},
        {"ctrl-left: mute", voskUI::test::ctrlLeftButton, 2}, {"right again: active", voskUI::test::rightButton, 0}};
    // Counts clicks only. The host's changes further down do not raise it, so the check after them
    // still expects the six edits of the clicks.
    std::size_t sent = 0;
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.what);
        clickAt(c, click.mods);
        ++sent;
        EXPECT_FLOAT_EQ(raw("channel_3_state"), static_cast<float>(click.state));
        EXPECT_EQ(c.getTernaryState(), click.state);
        EXPECT_EQ(strip.solo.getToggleState(), click.state == 1);
        EXPECT_EQ(strip.mute.getToggleState(), click.state == 2);
        // One edit per click: showing the new state sends nothing back.
        EXPECT_EQ(edits.sent.size(), sent);
    }
    // Ends on solo, so the click on the strip's mute toggle further down has a solo to replace.
    for (const int state : {2, 1, 0, 1}) {
        SCOPED_TRACE(testing::Message() << "host sets " << state);
        hostSets("channel_3_state", static_cast<float>(state));
        EXPECT_EQ(c.getTernaryState(), state);
        EXPECT_EQ(strip.solo.getToggleState(), state == 1);
    }
    test::pumpMessages(30);
    EXPECT_EQ(edits.sent.size(), sent);

    // The strip's mute toggle turns the button to mute.
    strip.mute.triggerClick();
    // triggerClick() only posts the click, which takes effect once the message loop runs, so the
    // test waits for the button to change.
    EXPECT_TRUE(test::pumpUntil([&] { return c.getTernaryState() == 2; }));
    EXPECT_FLOAT_EQ(raw("channel_3_state"), 2.0f);
    EXPECT_FALSE(strip.solo.getToggleState());
}

TEST_F(SpeakerViews, ALayoutLackingWidgetsStillBindsTheRest)
{
    // A copy, so the edits below do not reach the shared layout of the other tests.
    auto layout = mainLayout();
    layout.remove("main_ternaryButton_4"); // "C"
    layout.remove("room_ambienceValueField");
    // A line where the "L" button belongs.
    auto wrongKind = *std::find_if(layout.schematic.begin(), layout.schematic.end(),
                                   [](const voskUI::ComponentDescription& d) { return d.typeName == "Line"; });
    // Also a copy: it keeps the line's type and bounds and changes only its name, so a lookup by
    // id finds a widget that is no button.
    wrongKind.name = "main_ternaryButton_12";
    std::replace_if(
        layout.schematic.begin(), layout.schematic.end(),
        [](const voskUI::ComponentDescription& d) { return d.name == "main_ternaryButton_12"; }, wrongKind);
    bind(layout);

    // Two of the thirteen presenters are gone, for the missing "C" and the mistyped "L", and one
    // of the three attachments, for the room view's ambience field.
    EXPECT_EQ(presenters.size(), 11u);
    EXPECT_EQ(sliderAttachments.size(), 2u);
    // In 7.0, "R" on button 2 is channel 2 and "LFE" on button 5 has no channel, so buttons on
    // both sides of the missing one prove to be bound.
    hostSets("setup", 1.0f);
    hostSets("channel_2_state", 2.0f);
    EXPECT_EQ(button(2).getTernaryState(), 2);
    EXPECT_FALSE(button(5).isEnabled());
    hostSets("ambience", 20.0f);
    EXPECT_DOUBLE_EQ(ambienceField(schematic(), "main_ambienceValueField").getValue(), 20.0);
    roomViewEnabled().set(true);
    EXPECT_TRUE(room().isVisible());
    EXPECT_FALSE(schematic().isVisible());
}

TEST_F(SpeakerViews, ADescriptionTheFactoryCannotBuildThrowsBeforeAnythingIsBound)
{
    auto layout = mainLayout();
    // The last entry of the room view's list, so the widgets described before it can all be built
    // and the failure comes late.
    layout.room.back().typeName = "NoSuchWidget";
    EXPECT_THROW(bind(layout), std::runtime_error);
    // Only the main view's own 88 widgets, which bind() adds before it calls bindSpeakerViews;
    // neither speaker view was left behind.
    EXPECT_EQ(mainView.getNumChildComponents(), 88);
    EXPECT_TRUE(components.empty());
    EXPECT_TRUE(presenters.empty());
    EXPECT_TRUE(sliderAttachments.empty());
}

} // namespace
} // namespace voskar::halvix
