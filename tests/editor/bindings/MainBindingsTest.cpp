/*
 * Drives the editor's root component through its own widgets and checks what reaches the
 * parameters, the overlays and the host. A typical test prepares audio, opens an editor, looks up
 * a widget by its component id, acts on it, and runs the message loop before checking, because
 * many updates arrive as posted messages. Overlays are found by type among the root's children, so
 * a hidden one still counts as built. An overlay on show and a disabled main view go together,
 * which is why the two are checked side by side.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/overlays/SettingsOverlayComponent.h"
#include "editor/overlays/SylvaOverlayComponent.h"
#include "editor/overlays/WarningOverlayComponent.h"
#include "tests/editor/HostEdits.h"
#include "tests/editor/overlays/PointerHarness.h"
#include "tests/editor/window/EditorRig.h"
#include "uilib/factory/ComponentFactory.h"
#include "uilib/media/EmbeddedMedia.h"

namespace voskar::halvix {
namespace {

using test::EditorTest;

// The overlays the root component has built, in the order they were added.
template <class Overlay>
std::vector<Overlay*> overlaysOf(MainComponent& root)
{
    // The cast drops children of other types. Visibility is not looked at, so the size tells how
    // many overlays exist, and callers check isVisible() separately.
    std::vector<Overlay*> found;
    for (auto* child : root.getChildren())
        if (auto* overlay = dynamic_cast<Overlay*>(child))
            found.push_back(overlay);
    return found;
}

// Clicks a button as the user does: JUCE posts the click, so the loop runs until it arrives.
void click(juce::Button& button)
{
    // Checks placed right after this helper can rely on the click having been handled; without the
    // pump they would still see the state before it.
    button.triggerClick();
    test::pumpMessages(20);
}

TEST_F(EditorTest, BothMenusListTheirParametersChoicesWithIdsFromOneAndSetTheChosenIndex)
{
    prepare();
    const auto editor = openEditor();
    auto& root = editor->getMainComponent();
    // Each pair holds the component id of a menu and the id of the parameter behind it.
    for (const auto& ids : {std::pair{"setupDropDownMenu", "setup"}, std::pair{"hpcProfileDropDownMenu", "hpc_model"}}) {
        SCOPED_TRACE(ids.first);
        auto& menu = dynamic_cast<juce::ComboBox&>(test::widget(root, ids.first));
        // The pointer cast gives null both for an unknown id and for a parameter that is not a
        // choice, so one assertion covers both.
        const auto* parameter =
            dynamic_cast<juce::AudioParameterChoice*>(processor.getAudioProcessorValueTreeState().getParameter(ids.second));
        ASSERT_NE(parameter, nullptr);
        // This has to stop the test on a mismatch, since the loop indexes the choices by the
        // menu's item count.
        ASSERT_EQ(menu.getNumItems(), parameter->choices.size());
        for (int i = 0; i < menu.getNumItems(); ++i) {
            // A ComboBox uses id 0 for "nothing selected", so the choice at index 0 has id 1,
            // index 1 has id 2, and so on.
            EXPECT_EQ(menu.getItemId(i), i + 1);
            EXPECT_EQ(menu.getItemText(i), parameter->choices[i]);
        }
    }
    auto& setup = dynamic_cast<juce::ComboBox&>(test::widget(root, "setupDropDownMenu"));
    EXPECT_EQ(setup.getItemText(0), "Stereo");
    // Id 2 is the item at index 1, hence getItemText(1) below. The synchronous notification runs
    // the listeners before returning, so the parameter is read without pumping.
    setup.setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(test::parameterText(processor, "setup"), setup.getItemText(1));
}

TEST_F(EditorTest, PortFieldTakesAtMostFiveDigitsAndTheTrackedKnobOnlyShowsTheYawRange)
{
    const auto editor = openEditor();
    auto& root = editor->getMainComponent();
    auto& port = dynamic_cast<juce::TextEditor&>(test::widget(root, "headtrackingPortTextField"));
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The cases cover the length limit (six digits lose the last), characters dropped from the
    // middle ("70a0-2" keeps 7, 0, 0, 2), a leading space, and input with no digit at all.
    const Case cases[] = {{"123456", "12345"}, {"70a0-2", "7002"}, {" 9", "9"}, {"abc", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The field is emptied silently before each case. The text then goes in through
        // insertTextAtCaret because that passes the input filter, which setText would bypass.
        port.setText({}, false);
        port.insertTextAtCaret(c.typed);
        EXPECT_EQ(port.getText(), c.shown);
    }
    // A change of the field is a posted message: let it arrive before the editor goes.
    test::pumpMessages(20);

    auto& tracked = dynamic_cast<juce::Slider&>(test::widget(root, "oscHeadtrackingKnob"));
    // The knob only displays a value, so it must not accept input; its range is whole degrees from
    // -180 to 180.
    EXPECT_FALSE(tracked.isEnabled());
    EXPECT_EQ(tracked.getMinimum(), -180.0);
    EXPECT_EQ(tracked.getMaximum(), 180.0);
    EXPECT_EQ(tracked.getInterval(), 1.0);
    EXPECT_TRUE(test::widget(root, "oscStatusTernaryLight").getWantsKeyboardFocus());
}

TEST_F(EditorTest, FilterTogglesShareTheirStateAndTheShelfKnobsWorkOnlyWhileTheFilterIsOn)
{
    prepare();
    const auto editor = openEditor();
    auto& root = editor->getMainComponent();
    auto& power = dynamic_cast<juce::Button&>(test::widget(root, "hpcFilterPowerToggle"));
    auto& text = dynamic_cast<juce::Button&>(test::widget(root, "hpcFilterTextToggle"));
    struct Case {
        juce::Button* pressed;
        juce::Button* other;
        juce::Button::ButtonState state;
    };
    // The rows run in order and each asks for a different state, so a match cannot be left over
    // from the row before. Both directions of the link are covered, and the last row puts the
    // buttons back to normal.
    const Case cases[] = {{&power, &text, juce::Button::buttonOver},
                          {&text, &power, juce::Button::buttonDown},
                          {&power, &text, juce::Button::buttonNormal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed->getComponentID() + " " + juce::String(static_cast<int>(c.state)));
        c.pressed->setState(c.state);
        // There is no pump in between: one button must pass its state to the other within setState
        // itself.
        EXPECT_EQ(c.other->getState(), c.state);
    }

    auto& low = test::widget(root, "hpcLowshelfKnob");
    auto& high = test::widget(root, "hpcHighshelfKnob");
    // "Off" comes first, so the second pass shows the knobs and toggles coming back on after
    // having been off.
    for (const auto* filter : {"Off", "On"}) {
        SCOPED_TRACE(filter);
        test::setParameterText(processor, "hpc_filter", filter);
        // The parameter is set from outside the widgets, so the loop runs before they are expected
        // to show it.
        test::pumpMessages(20);
        const bool on = juce::String(filter) == "On";
        EXPECT_EQ(low.isEnabled(), on);
        EXPECT_EQ(high.isEnabled(), on);
        EXPECT_EQ(power.getToggleState(), on);
        EXPECT_EQ(text.getToggleState(), on);
    }
}

TEST_F(EditorTest, VersionLabelReadsThePluginVersionAndStartsHidden)
{
    const auto editor = openEditor();
    auto& version = dynamic_cast<juce::Label&>(test::widget(editor->getMainComponent(), "versionLabel"));
    // The expected text is a literal, so it has to be changed together with the plug-in's version.
    EXPECT_EQ(version.getText(), "1.0.0");
    EXPECT_FALSE(version.isVisible());
}

TEST_F(EditorTest, TheVersionShowsWhileTheMakersLogoIsHeldAndTheBrandLogoReopensOneBrandOverlay)
{
    prepare();
    const auto editor = openEditor();
    auto& root = editor->getMainComponent();
    // The main view becomes enabled only once messages have run; a pointer press before that would
    // meet a disabled page.
    ASSERT_TRUE(test::pumpUntil([&] { return root.getMainView().isEnabled(); }));
    // The harness does not own the editor. Declared after it, it is destroyed first, as it must
    // be.
    test::PointerHarness window(*editor);
    auto& version = test::widget(root, "versionLabel");
    // These centres are relative to each logo's parent but are used as window points, which holds
    // as long as the components in between sit at the origin.
    const auto makersLogo = test::widget(root, "virelanLogo").getBounds().getCentre();
    const auto brandLogo = test::widget(root, "sylvaLogo").getBounds().getCentre();

    // The second round shows that a release leaves the logo ready to be held again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window.press(makersLogo);
        EXPECT_TRUE(version.isVisible());
        window.release(makersLogo);
        EXPECT_FALSE(version.isVisible());
    }

    // The press alone must open the overlay; the checks before the release depend on that.
    window.press(brandLogo);
    auto overlays = overlaysOf<SylvaOverlayComponent>(root);
    ASSERT_EQ(overlays.size(), 1u);
    auto* brand = overlays.front();
    EXPECT_TRUE(brand->isVisible());
    EXPECT_FALSE(root.getMainView().isEnabled());
    // The release that ends the opening press must not count as a press on the page and close it
    // again.
    window.release(brandLogo);
    EXPECT_TRUE(brand->isVisible());

    // A press anywhere on the brand page outside its text closes it.
    window.click({4, 4});
    EXPECT_FALSE(brand->isVisible());
    EXPECT_TRUE(root.getMainView().isEnabled());

    window.click(brandLogo);
    // Comparing with a vector of the one earlier pointer proves two things at once: no second
    // overlay was added, and the first was kept rather than rebuilt.
    EXPECT_EQ(overlaysOf<SylvaOverlayComponent>(root), std::vector<SylvaOverlayComponent*>{brand});
    EXPECT_TRUE(brand->isVisible());
}

TEST_F(EditorTest, CogOpensTheSettingsOnceCrossClosesThemAndTheNextClickShowsTheSameOverlay)
{
    prepare();
    const auto editor = openEditor();
    auto& root = editor->getMainComponent();
    ASSERT_TRUE(test::pumpUntil([&] { return root.getMainView().isEnabled(); }));
    // The overlays are built on demand, so nothing is there before the first click; with audio
    // prepared there is no warning either.
    EXPECT_TRUE(overlaysOf<SettingsOverlayComponent>(root).empty());
    EXPECT_TRUE(overlaysOf<WarningOverlayComponent>(root).empty());
    auto& cog = dynamic_cast<juce::Button&>(test::widget(root, "cogButton"));

    click(cog);
    auto overlays = overlaysOf<SettingsOverlayComponent>(root);
    ASSERT_EQ(overlays.size(), 1u);
    auto* settings = overlays.front();
    EXPECT_EQ(settings->getName(), "settingOverlay");
    EXPECT_TRUE(settings->isVisible());
    // Child indices run from the back to the front. With five children the tooltip window would be
    // at 4 and the settings at 3.
    EXPECT_EQ(root.getIndexOfChildComponent(settings), root.getNumChildComponents() - 2); // below the tooltip window
    EXPECT_FALSE(root.getMainView().isEnabled());

    auto* cross = dynamic_cast<juce::Button*>(settings->findChildWithID("crossButton"));
    ASSERT_NE(cross, nullptr);
    // Closing hides the overlay without deleting it, so the settings pointer stays valid for the
    // checks that follow.
    click(*cross);
    EXPECT_FALSE(settings->isVisible());
    EXPECT_TRUE(root.getMainView().isEnabled());

    click(cog);
    EXPECT_EQ(overlaysOf<SettingsOverlayComponent>(root), std::vector<SettingsOverlayComponent*>{settings});
    EXPECT_TRUE(settings->isVisible());
}

// The processor's preferences, until the test makes them unreadable: a settings page built then
// fails.
class BreakablePreferences final : public IPersistentPropertySetHolder {
public:
    // The wrapped holder is kept by reference and must outlive this object.
    explicit BreakablePreferences(IPersistentPropertySetHolder& preferences) : preferences(preferences) {}

    // The flag is read at each call, so a reference handed out earlier keeps working after the
    // preferences break.
    core::IPersistentPropertySet& getPersistentPropertySet() override
    {
        if (broken)
            throw std::runtime_error("preferences unreadable");
        return preferences.getPersistentPropertySet();
    }

    bool broken = false;

private:
    IPersistentPropertySetHolder& preferences;
};

TEST_F(EditorTest, ASettingsPageThatCannotBeBuiltLeavesThePageUsableAndTheNextClickTriesAgain)
{
    prepare();
    BreakablePreferences preferences(processor);
    // Only the preferences slot gets the wrapper; the processor itself fills the others. The root
    // is built directly from these parts because openEditor() offers no place to swap one.
    const ProcessorParts parts{processor, preferences, processor, processor, processor, processor};
    // The root takes the layout by reference, so the layout is declared first and destroyed last.
    const auto layout = voskUI::ComponentFactory().createComponentManager(std::string(voskUI::getEmbeddedResource("Design_xml")));
    MainComponent root(parts, *layout);
    ASSERT_TRUE(test::pumpUntil([&] { return root.getMainView().isEnabled(); }));
    auto& cog = dynamic_cast<juce::Button&>(test::widget(root, "cogButton"));

    // The switch comes after the root is built and enabled, so the failure hits the settings page
    // and not the root's construction.
    preferences.broken = true;
    // A second failing click shows that the first left nothing behind that blocks another try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        click(cog);
        // A failed build must leave no half-made child in the root, and the page must not stay
        // disabled with no overlay to close.
        EXPECT_TRUE(overlaysOf<SettingsOverlayComponent>(root).empty());
        EXPECT_TRUE(root.getMainView().isEnabled());
    }
    preferences.broken = false;
    click(cog);
    ASSERT_EQ(overlaysOf<SettingsOverlayComponent>(root).size(), 1u);
    EXPECT_TRUE(overlaysOf<SettingsOverlayComponent>(root).front()->isVisible());
    EXPECT_FALSE(root.getMainView().isEnabled());
}

TEST_F(EditorTest, WarningCoversThePageWhenAudioIsOffAtOpeningOrLater)
{
    {
        SCOPED_TRACE("at opening after a preparation without data files");
        {
            // The inner block limits the empty data path to this one preparation, which leaves
            // audio off before the editor exists.
            const test::ScopedVariable noData("XDG_DATA_DIRS", getMachine().emptyDataDirs());
            processor.prepareToPlay(48000.0, 512);
        }
        const auto editor = openEditor();
        auto& root = editor->getMainComponent();
        test::pumpMessages(20);
        const auto warnings = overlaysOf<WarningOverlayComponent>(root);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings.front()->isVisible());
        EXPECT_TRUE(warnings.front()->isAlwaysOnTop());
        EXPECT_EQ(warnings.front()->getBounds(), root.getLocalBounds());
        // The call reports through both arguments. Only the first matters here: the warning must
        // take clicks itself so that they do not fall through to the page.
        bool selfClicks = false;
        bool childClicks = false;
        warnings.front()->getInterceptsMouseClicks(selfClicks, childClicks);
        EXPECT_TRUE(selfClicks);
        EXPECT_FALSE(root.getMainView().isEnabled());
    }
    {
        SCOPED_TRACE("a preparation without data over the open settings");
        // The processor is shared with the first part, so audio is brought back before the
        // settings can be opened.
        prepare();
        const auto editor = openEditor();
        auto& root = editor->getMainComponent();
        ASSERT_TRUE(test::pumpUntil([&] { return root.getMainView().isEnabled(); }));
        click(dynamic_cast<juce::Button&>(test::widget(root, "cogButton")));
        ASSERT_EQ(overlaysOf<SettingsOverlayComponent>(root).size(), 1u);
        {
            const test::ScopedVariable noData("XDG_DATA_DIRS", getMachine().emptyDataDirs());
            // This time audio goes off while an editor is open, so the warning has to come from a
            // change and not from the state at opening.
            processor.prepareToPlay(48000.0, 512);
        }
        test::pumpMessages(20);
        const auto warnings = overlaysOf<WarningOverlayComponent>(root);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings.front()->isVisible());
        // Always on top keeps it above the settings page that was added before it.
        EXPECT_GT(root.getIndexOfChildComponent(warnings.front()),
                  root.getIndexOfChildComponent(overlaysOf<SettingsOverlayComponent>(root).front()));
        EXPECT_FALSE(root.getMainView().isEnabled());
    }
}

// Emulates the host: it sets a parameter and tells the parameter's listeners, as a wrapper does
// for a change that comes from the host's side. Every value change or gesture that reaches the
// listeners at any other time is an edit the plug-in sends to the host.

TEST_F(EditorTest, ShowingHostChangesSendsNoEditBackAndKeepsSoloAndMuteAcrossAHostSetupChange)
{
    prepare();
    const auto editor = openEditor();
    auto& root = editor->getMainComponent();
    ASSERT_TRUE(test::pumpUntil([&] { return root.getMainView().isEnabled(); }));
    test::HostEdits counter(processor);
    // The text is turned into the parameter's normalised value first, since that is the form a
    // host sends.
    const auto hostSets = [&](const char* id, const juce::String& text) {
        auto& parameter = *processor.getAudioProcessorValueTreeState().getParameter(id);
        counter.hostSets(parameter, parameter.getValueForText(text));
    };

    hostSets("channel_1_state", "Solo");
    hostSets("channel_2_state", "Mute");
    // Running the loop after each host change gives a late reply from the editor time to appear in
    // counter.sent.
    test::pumpMessages(120);
    hostSets("setup", "7.0");
    test::pumpMessages(120);
    EXPECT_EQ(test::parameterText(processor, "channel_1_state"), "Solo");
    EXPECT_EQ(test::parameterText(processor, "channel_2_state"), "Mute");
    hostSets("yaw", "30");
    test::pumpMessages(120);

    juce::MemoryBlock state;
    {
        // A second processor produces a saved state that differs in setup, channel state and yaw.
        // It can go before the state is used, because the memory block holds its own data.
        Processor other;
        test::setParameterText(other, "setup", "7.1.4");
        test::setParameterText(other, "channel_3_state", "Mute");
        test::setParameterText(other, "yaw", "-45");
        other.getStateInformation(state);
    }
    counter.fromHost([&] { processor.setStateInformation(state.getData(), static_cast<int>(state.getSize())); });
    test::pumpMessages(120);
    EXPECT_EQ(test::parameterText(processor, "channel_3_state"), "Mute");
    // This covers all host changes so far, the restored state included. Comparing with an empty
    // vector makes a failure print the edits that were sent.
    EXPECT_EQ(counter.sent, std::vector<std::string>{});

    // The user's own choice of a setup starts from all channels active.
    auto& setup = dynamic_cast<juce::ComboBox&>(test::widget(root, "setupDropDownMenu"));
    // The same kind of change as the host's setup change above, but made in the menu, so here the
    // mute on channel 3 is cleared instead of kept.
    setup.setSelectedId(1, juce::sendNotificationSync);
    test::pumpMessages(20);
    EXPECT_EQ(test::parameterText(processor, "setup"), "Stereo");
    EXPECT_EQ(test::parameterText(processor, "channel_3_state"), "Active");
}

TEST_F(EditorTest, OpensAndClosesRepeatedlyWithEveryOverlayItCanShow)
{
    // Run under the sanitizers: the overlays and their bindings go with the root component.
    for (int round = 0; round < 20; ++round) {
        // Even rounds open without audio and must build the warning; odd rounds open with audio
        // and build the settings.
        SCOPED_TRACE(round);
        if (round % 2 == 0) {
            // Without audio: the warning covers the page.
            processor.releaseResources();
            const test::ScopedVariable noData("XDG_DATA_DIRS", getMachine().emptyDataDirs());
            processor.prepareToPlay(48000.0, 512);
        } else {
            prepare();
        }
        auto editor = openEditor();
        auto& root = editor->getMainComponent();
        test::pumpMessages(5);
        if (round % 2 == 1) {
            ASSERT_TRUE(test::pumpUntil([&] { return root.getMainView().isEnabled(); }));
            click(dynamic_cast<juce::Button&>(test::widget(root, "cogButton")));
            EXPECT_EQ(overlaysOf<SettingsOverlayComponent>(root).size(), 1u);
        } else {
            EXPECT_EQ(overlaysOf<WarningOverlayComponent>(root).size(), 1u);
        }
        // The editor goes before the next round prepares or releases the processor; the root
        // reference is dangling from here on.
        editor.reset();
    }
    // Opening and closing twenty times must leave the stored scale factor at 1.
    EXPECT_FLOAT_EQ(processor.getPersistentPropertySet().getScaleFactor().get(), 1.0f);
}

} // namespace
} // namespace voskar::halvix
