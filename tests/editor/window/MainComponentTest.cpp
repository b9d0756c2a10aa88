/*
 * Builds the root component directly from a layout, without an editor around it, and checks what
 * ends up on its main view. Most tests parse the embedded design, while others assemble a small
 * layout by hand to control the canvas or to leave widgets out. The layout's descriptions are
 * split by name prefix between the main view and the speaker views, and the same split supplies
 * the expected widgets. The root takes the layout by reference, so each test declares the layout
 * first and lets it outlive the root.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/MainComponent.h"
#include "tests/editor/window/EditorRig.h"
#include "uilib/factory/ComponentFactory.h"
#include "uilib/layout/ComponentManager.h"
#include "uilib/media/EmbeddedMedia.h"
#include "uilib/widgets/TooltipLookAndFeel.h"

namespace voskar::halvix {
namespace {

using test::EditorTest;

voskUI::ComponentDescription named(std::string name)
{
    voskUI::ComponentDescription description;
    description.name = std::move(name);
    return description;
}

std::vector<std::string> namesOf(const std::vector<voskUI::ComponentDescription>& descriptions)
{
    std::vector<std::string> names;
    for (const auto& description : descriptions)
        names.push_back(description.name);
    return names;
}

// The prefix includes the underscore, must stand at the very start and is case-sensitive. So
// "main", "Main_b" and "xmain_d" stay with the main view, while "room_" counts although nothing
// follows it.
TEST(DescriptionSplit, SendsExactlyTheMainAndRoomPrefixesToTheSpeakerViewsInDocumentOrder)
{
    const std::vector<voskUI::ComponentDescription> descriptions{
        named("main_a"), named("main"),    named("Main_b"), named("room_"),  named("room"),
        named("main_c"), named("xmain_d"), named("room_e"), named("ROOM_f"), named("label")};
    const auto split = splitDescriptions(descriptions);
    EXPECT_EQ(namesOf(split.speakerView), (std::vector<std::string>{"main_a", "main_c"}));
    EXPECT_EQ(namesOf(split.roomView), (std::vector<std::string>{"room_", "room_e"}));
    EXPECT_EQ(namesOf(split.mainView), (std::vector<std::string>{"main", "Main_b", "room", "xmain_d", "ROOM_f", "label"}));
}

// Parses the embedded design afresh for each caller. The factory is local, so the returned manager
// is used after the factory is gone.
std::unique_ptr<voskUI::core::IComponentManager> mainLayout()
{
    voskUI::ComponentFactory factory;
    return factory.createComponentManager(std::string(voskUI::getEmbeddedResource("Design_xml")));
}

TEST_F(EditorTest, BuildsTheMainViewsWidgetsByNameAtTheCanvasSize)
{
    const auto layout = mainLayout();
    MainComponent root(ProcessorParts::of(processor), *layout);
    EXPECT_EQ(root.getBounds(), juce::Rectangle<int>(0, 0, 888, 528));
    auto& view = root.getMainView();
    EXPECT_EQ(view.getBounds(), root.getBounds());
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.getParentComponent(), &root);

    // Every main-view description made a widget of its name on the page; the channel strips hold
    // theirs, and the speaker views are the only other children.
    const auto split = splitDescriptions(layout->getComponents());
    // Pins the size of the design, so that a layout which parsed to nothing can't pass the
    // comparison below. Adding or removing a main-view widget in the design means changing this
    // number.
    ASSERT_EQ(split.mainView.size(), 88u);
    // A multiset keeps the count of names that occur more than once, so a lost or doubled widget
    // shows even when another has the same name.
    std::multiset<std::string> expected;
    for (const auto& description : split.mainView)
        expected.insert(description.name);
    std::multiset<std::string> made;
    int speakerViews = 0;
    for (auto* child : view.getChildren()) {
        const auto id = child->getComponentID().toStdString();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The strip itself has no description and isn't recorded; its children, one level
        // down, are.
        if (id.rfind("channelstrip_", 0) == 0) {
            for (auto* inStrip : child->getChildren())
                made.insert(inStrip->getComponentID().toStdString());
        } else if (id.empty()) {
            // Children are told apart by their id alone. A widget that lost its id would be
            // counted here, and its name would also be missing from the set.
            ++speakerViews;
        } else {
            made.insert(id);
        }
    }
    EXPECT_EQ(made, expected);
    EXPECT_EQ(speakerViews, 2);
    for (const auto* id : {"cogButton", "ovraLogo", "sylvaLogo"}) {
        SCOPED_TRACE(id);
        // The iterator is dereferenced without a check, so each name in this list has to exist
        // among the main-view descriptions.
        const auto& description =
            *std::find_if(split.mainView.begin(), split.mainView.end(), [id](const auto& d) { return d.name == id; });
        EXPECT_EQ(test::widget(root, id).getBounds(), description.bounds);
        EXPECT_TRUE(test::widget(root, id).isVisible());
    }
    // These names carry the speaker-view prefixes, and findChildWithID looks at direct children
    // only, so neither may turn up on the main view itself.
    for (const auto* id : {"main_ternaryButton_1", "room_labelAmbience"})
        EXPECT_EQ(view.findChildWithID(id), nullptr) << id;
}

// The tooltip window is a direct child of the root, beside the main view, so the rig's lookups,
// which start at the main view, don't reach it. Returns null when there is none.
juce::TooltipWindow* tooltipWindowOf(MainComponent& root)
{
    for (auto* child : root.getChildren())
        if (auto* window = dynamic_cast<juce::TooltipWindow*>(child))
            return window;
    return nullptr;
}

TEST_F(EditorTest, KeepsAHiddenTooltipWindowInTheLibrarysLookOnTheRootComponent)
{
    const auto layout = mainLayout();
    MainComponent root(ProcessorParts::of(processor), *layout);
    auto* window = tooltipWindowOf(root);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->isAlwaysOnTop());
    EXPECT_NE(dynamic_cast<voskUI::TooltipLookAndFeel*>(&window->getLookAndFeel()), nullptr);
}

TEST_F(EditorTest, TooltipsFollowThePreferenceWithoutReopening)
{
    const auto layout = mainLayout();
    MainComponent root(ProcessorParts::of(processor), *layout);
    auto* window = tooltipWindowOf(root);
    ASSERT_NE(window, nullptr);
    auto& cog = test::widget(root, "cogButton");
    // JUCE shows tips only while our process has the focus, which needs a real window.
    const auto juceTip = window->juce::TooltipWindow::getTipFor(cog);
    // The qualified call above bypasses any override in the window's class, so an empty tip here
    // comes from JUCE and not from the preference. Without focus the checks below would prove
    // nothing, hence a skip.
    if (juceTip.isEmpty())
        GTEST_SKIP() << "tips show only in a focused window";

    // The same window is asked before and after each change, so the preference has to take effect
    // on a root that is already open.
    auto& enabled = processor.getPersistentPropertySet().getTooltipsEnabled();
    enabled.set(false);
    EXPECT_EQ(window->getTipFor(cog), juce::String());
    enabled.set(true);
    EXPECT_EQ(window->getTipFor(cog), "Click here to open the settings page.");
}

TEST_F(EditorTest, PaintsTheCanvasColourAndScalesAboutTheTopLeftCorner)
{
    auto layout = std::make_unique<voskUI::core::ComponentManager>();
    // The colour string is hexadecimal with alpha first, the same digits as the 0xFF20A040
    // expected in the first and the last pixel.
    layout->setCanvas({40, 30, "FF20A040"});
    MainComponent root(ProcessorParts::of(processor), *layout);
    EXPECT_EQ(root.getBounds(), juce::Rectangle<int>(0, 0, 40, 30));
    const auto image = root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colour(0xFF20A040));
    EXPECT_EQ(image.getPixelAt(39, 29), juce::Colour(0xFF20A040));

    root.setScale(1.5f);
    EXPECT_EQ(root.getBounds(), juce::Rectangle<int>(0, 0, 40, 30));
    // The component's own bounds ignore its transform, while getBoundsInParent applies it: 40 x
    // 1.5 = 60 and 30 x 1.5 = 45, with the origin still at 0, 0.
    EXPECT_EQ(root.getBoundsInParent(), juce::Rectangle<int>(0, 0, 60, 45));
}

TEST_F(EditorTest, OpensOverALayoutThatLacksBoundWidgetsOrHoldsThemAsAnotherKind)
{
    // A layout of captions and lines only, then one where captions stand under the names of bound
    // widgets: each binding that finds nothing it can bind is left out, and the rest still bind.
    const auto full = mainLayout();
    // The names cover different kinds of binding, among them a channel meter, a text field and one
    // with a speaker view's prefix.
    const char* mistyped[] = {
        "setupDropDownMenu", "cogButton",           "ch1Meter", "oscHeadtrackingKnob", "headtrackingPortTextField",
        "masterGainKnob",    "main_ternaryButton_1"};
    for (const bool withMistyped : {false, true}) {
        SCOPED_TRACE(withMistyped ? "mistyped widgets" : "missing widgets");
        auto layout = std::make_unique<voskUI::core::ComponentManager>();
        layout->setCanvas(full->getCanvas());
        const voskUI::ComponentDescription* caption = nullptr;
        for (const auto& description : full->getComponents()) {
            if (description.name == "label" || description.name == "line")
                layout->addComponent(description);
            if (description.name == "label")
                caption = &description;
            // Channel 2's strip is complete in the second layout.
            if (withMistyped && description.name.rfind("ch2", 0) == 0)
                layout->addComponent(description);
        }
        if (withMistyped)
            for (const auto* name : mistyped) {
                // The copy keeps the caption's kind and takes only the bound widget's name, so a
                // lookup by name succeeds but finds the wrong type.
                auto renamed = *caption;
                renamed.name = name;
                layout->addComponent(renamed);
            }
        // Declared outside the macro so that the root survives the construction check and can be
        // inspected. It's also destroyed before the layout it was built from.
        std::unique_ptr<MainComponent> root;
        ASSERT_NO_THROW(root = std::make_unique<MainComponent>(ProcessorParts::of(processor), *layout));
        // Channel 1 gets no strip in either pass: the first layout has nothing of it, and the
        // second only a caption named like its meter. Channel 2 gets its strip once its
        // descriptions are there.
        EXPECT_EQ(root->getMainView().findChildWithID("channelstrip_1"), nullptr);
        EXPECT_EQ(root->getMainView().findChildWithID("channelstrip_2") != nullptr, withMistyped);
    }
}

} // namespace
} // namespace voskar::halvix
