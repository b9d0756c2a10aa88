#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/overlays/SettingsOverlayComponent.h"
#include "plugin/Factory.h"
#include "plugin/HeadMeasurementPresenters.h"
#include "tests/editor/overlays/OverlayFixtures.h"
#include "tests/editor/overlays/PointerHarness.h"
#include "tests/plugin/MessageLoop.h"
#include "tests/plugin/ProcessorRig.h"
#include "uilib/widgets/ValueField.h"
#include "uilib/widgets/ZK40Component.h"

namespace voskar::halvix {
namespace {

namespace fs = std::filesystem;

// The settings page, open in a window, over fresh preferences with their defaults.
struct SettingsPage {
    explicit SettingsPage(std::string_view layout = voskUI::getEmbeddedResource("SettingsDesign_xml"))
        : overlay(processor, *visible, layout)
    {
    }

    core::IPersistentPropertySet& preferences() { return processor.getPersistentPropertySet(); }

    template <class Widget = juce::Component>
    Widget& widget(const char* id)
    {
        auto* found = dynamic_cast<Widget*>(overlay.findChildWithID(id));
        if (found == nullptr)
            throw std::runtime_error(std::string("no widget ") + id);
        return *found;
    }

    // At the widget's centre, through whatever lies in front of it.
    void click(const char* id) { window.click(widget(id).getBounds().getCentre()); }

    bool toggled(const char* id) { return widget<juce::Button>(id).getToggleState(); }

    std::string fieldText(const char* id)
    {
        auto& field = widget<voskUI::ValueField>(id);
        return field.getTextFromValue(field.getValue()).toStdString();
    }

    std::string labelText(const char* id) { return widget<juce::Label>(id).getText().toStdString(); }

    test::Preferences processor;
    std::unique_ptr<core::IBoolValue> visible = Factory().createBoolValue(true);
    SettingsOverlayComponent overlay;
    test::PointerHarness window{overlay};
};

TEST(SettingsOverlay, StepsAndResetSetTheItdScaleThatTheFieldAndTheDummyHeadShow)
{
    struct Case {
        const char* button;
        int before;
        int after;
    };
    const Case cases[] = {
        {"itdPlusTextButton", 100, 105},
        // The steps apply no bound; the field and the head show the ends of their ranges.
        {"itdPlusTextButton", 127, 132},
        {"itdMinusTextButton", 100, 95},
        {"itdMinusTextButton", 73, 68},
        {"resetItdTextButton", 120, 100},
        {"resetItdTextButton", 100, 100},
    };
    SettingsPage page;
    auto& itd = page.preferences().getItdScaleFactor();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " from " << c.before);
        itd.set(c.before);
        page.click(c.button);
        // The field's and the head's own reports of what they were shown come back from the
        // loop and change nothing.
        test::pumpMessages(30);
        EXPECT_EQ(itd.get(), c.after);
        EXPECT_DOUBLE_EQ(page.widget<voskUI::ValueField>("itdValueField").getValue(), std::clamp(c.after, 70, 130));
        EXPECT_DOUBLE_EQ(page.widget<voskUI::ZK40Component>("zK40").getSlider().getValue(), std::clamp(c.after, 70, 130));
    }
}

// The fields' ranges end where the stored values need not (a file from elsewhere, steps beyond
// 130): opening the page shows the nearest end and changes no stored value, also once the
// fields' own reports of what they were shown have come back.
TEST(SettingsOverlay, OpeningOverValuesBeyondTheFieldsRangesKeepsThem)
{
    for (const int stored : {135, 65}) {
        SCOPED_TRACE(testing::Message() << "opened over " << stored);
        test::Preferences processor;
        auto& preferences = processor.getPersistentPropertySet();
        preferences.getItdScaleFactor().set(stored);
        // Beyond the circumference field's 54 to 65 cm as well.
        preferences.getHeadCircumference().set(static_cast<float>(stored) / 2.0f);
        const auto visible = Factory().createBoolValue(true);
        SettingsOverlayComponent overlay(processor, *visible);
        test::pumpMessages(30);
        EXPECT_EQ(preferences.getItdScaleFactor().get(), stored);
        EXPECT_FLOAT_EQ(preferences.getHeadCircumference().get(), static_cast<float>(stored) / 2.0f);
        EXPECT_DOUBLE_EQ(dynamic_cast<voskUI::ValueField&>(*overlay.findChildWithID("itdValueField")).getValue(),
                         std::clamp(stored, 70, 130));
    }
}

// Each pair: a click on either widget switches the preference, and both widgets show it. The LFE
// text button only works by toggling itself.
TEST(SettingsOverlay, EitherWidgetOfAPreferencePairSwitchesItAndBothFollow)
{
    struct Case {
        const char* clicked;
        const char* partner;
        core::IBoolValue& (core::IPersistentPropertySet::*preference)() const;
    };
    const Case cases[] = {
        {"tooltipTextButton", "tooltipCheckBox", &core::IPersistentPropertySet::getTooltipsEnabled},
        {"tooltipCheckBox", "tooltipTextButton", &core::IPersistentPropertySet::getTooltipsEnabled},
        {"roomViewTextButton", "roomViewCheckBox", &core::IPersistentPropertySet::getRoomViewEnabled},
        {"roomViewCheckBox", "roomViewTextButton", &core::IPersistentPropertySet::getRoomViewEnabled},
        {"lfeLevelTextButton", "lfeLevelCheckBox", &core::IPersistentPropertySet::getLfeLevelEnabled},
        {"lfeLevelCheckBox", "lfeLevelTextButton", &core::IPersistentPropertySet::getLfeLevelEnabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        SettingsPage page;
        auto& preference = (page.preferences().*c.preference)();
        const bool initial = preference.get();
        for (int click = 1; click <= 3; ++click) {
            page.click(c.clicked);
            const bool expected = initial != (click % 2 == 1);
            EXPECT_EQ(preference.get(), expected) << "click " << click;
            EXPECT_EQ(page.toggled(c.clicked), expected) << "click " << click;
            EXPECT_EQ(page.toggled(c.partner), expected) << "click " << click;
        }
        // A press shows on both. (Without a display JUCE finds no live pointer over a widget
        // after the release, so the hover cannot be seen here.)
        const auto centre = page.widget(c.clicked).getBounds().getCentre();
        page.window.press(centre);
        EXPECT_EQ(page.widget<juce::Button>(c.clicked).getState(), juce::Button::buttonDown);
        EXPECT_EQ(page.widget<juce::Button>(c.partner).getState(), juce::Button::buttonDown);
        page.window.release(centre);
    }
}

// Each row follows the one before on the same page.
TEST(SettingsOverlay, TheUnitTogglesConvertTheHeadMeasuresAndTheReferenceLengths)
{
    struct Case {
        const char* clicked;
        core::Unit unit;
        const char* circumference;
        const char* intertragusDistance;
        const char* headHeight;
        const char* earToEar;
    };
    const Case cases[] = {
        {"inchTextToggle", core::Unit::imperial, "24.0 in", "6.1 in", "11.0 in", "5.9 in"},
        {"inchTextToggle", core::Unit::metric, "61.0 cm", "15.5 cm", "28.0 cm", "15.0 cm"},
        {"cmTextToggle", core::Unit::imperial, "24.0 in", "6.1 in", "11.0 in", "5.9 in"},
        {"cmTextToggle", core::Unit::metric, "61.0 cm", "15.5 cm", "28.0 cm", "15.0 cm"},
    };
    SettingsPage page;
    EXPECT_EQ(page.labelText("headHeightLabel"), "28.0 cm");
    EXPECT_EQ(page.labelText("intertragusDistanceLabel"), "15.0 cm");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        page.click(c.clicked);
        const bool imperial = c.unit == core::Unit::imperial;
        EXPECT_EQ(page.preferences().getUnitChoice().get(), c.unit);
        EXPECT_EQ(page.toggled("cmTextToggle"), !imperial);
        EXPECT_EQ(page.toggled("inchTextToggle"), imperial);
        EXPECT_EQ(page.fieldText("headCircumferenceValueField"), c.circumference);
        EXPECT_EQ(page.fieldText("intertragusDistanceValueField"), c.intertragusDistance);
        EXPECT_EQ(page.labelText("headHeightLabel"), c.headHeight);
        EXPECT_EQ(page.labelText("intertragusDistanceLabel"), c.earToEar);
    }
    EXPECT_NEAR(page.preferences().getHeadCircumference().get(), 61.0f, 1e-4f);
}

TEST(SettingsOverlay, CalculateSetsTheItdScaleFromTheHeadMeasuresInEitherUnit)
{
    const int expected = core::itdScaleFromHead(57.0, 19.0);
    ASSERT_NE(expected, core::PreferenceDefaults::itdScaleFactor);
    SettingsPage page;
    auto& itd = page.preferences().getItdScaleFactor();
    page.preferences().getHeadCircumference().set(57.0f);
    page.preferences().getIntertragusDistance().set(19.0f);
    page.click("calculateTextButton");
    EXPECT_EQ(itd.get(), expected);

    itd.set(core::PreferenceDefaults::itdScaleFactor);
    page.click("inchTextToggle");
    page.click("calculateTextButton");
    EXPECT_EQ(itd.get(), expected);
}

TEST(SettingsOverlay, TheCrossClosesThePageEachTimeItIsOpen)
{
    SettingsPage page;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(page.overlay.isVisible());
        page.click("crossButton");
        EXPECT_FALSE(page.visible->get());
        EXPECT_FALSE(page.overlay.isVisible());
        page.visible->set(true);
    }
}

TEST(SettingsOverlay, KeepsTheFocusOrderAndTitlesOfItsLayout)
{
    struct Case {
        const char* id;
        int order;
        const char* title;
    };
    const Case cases[] = {
        {"itdValueField", 1, "ITD scaling"},
        {"headCircumferenceValueField", 2, "head circumference"},
        {"intertragusDistanceValueField", 3, "ear to ear distance"},
        {"cmTextToggle", 4, "centimeter"},
        {"inchTextToggle", 5, "inch"},
        {"calculateTextButton", 6, "calculate itd sclaing value"},
        {"lfeLevelCheckBox", 7, "lfe level +10 dB"},
        {"crossButton", 8, "close"},
    };
    SettingsPage page;
    int focusable = 0;
    for (const auto* child : page.overlay.getChildren())
        focusable += child->getExplicitFocusOrder() > 0 ? 1 : 0;
    EXPECT_EQ(focusable, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(page.widget(c.id).getExplicitFocusOrder(), c.order);
        EXPECT_EQ(page.widget(c.id).getTitle(), c.title);
    }
}

// Tab and Shift-Tab step through exactly the page's focus entries, wrapping at either end; no
// other widget and no part of one (a value field's text box) is a stop of its own.
TEST(SettingsOverlay, TabAndShiftTabStepThroughTheFocusEntriesInOrder)
{
    const std::vector<std::string> entries = {"itdValueField",
                                              "headCircumferenceValueField",
                                              "intertragusDistanceValueField",
                                              "cmTextToggle",
                                              "inchTextToggle",
                                              "calculateTextButton",
                                              "lfeLevelCheckBox",
                                              "crossButton"};
    const auto focused = [] {
        const auto* component = juce::Component::getCurrentlyFocusedComponent();
        return component == nullptr ? std::string("nothing") : component->getComponentID().toStdString();
    };
    SettingsPage page;
    page.widget(entries.front().c_str()).grabKeyboardFocus();
    ASSERT_EQ(focused(), entries.front());
    for (std::size_t step = 1; step <= entries.size(); ++step) {
        page.window.type(juce::KeyPress(juce::KeyPress::tabKey));
        EXPECT_EQ(focused(), entries[step % entries.size()]) << "Tab " << step;
    }
    for (std::size_t step = 1; step <= entries.size(); ++step) {
        page.window.type(juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
        EXPECT_EQ(focused(), entries[(entries.size() - step) % entries.size()]) << "Shift-Tab " << step;
    }
}

// A data folder that the path finds, and an "xdg-open" first on the search path that notes each
// file it is asked to open.
class HelpDocumentRig {
public:
    HelpDocumentRig()
    {
        fs::create_directories(dataFolder());
        std::ofstream(root / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log().string() << "'\n";
        fs::permissions(root / "xdg-open", fs::perms::owner_all);
    }
    ~HelpDocumentRig() { fs::remove_all(root); }
    HelpDocumentRig(const HelpDocumentRig&) = delete;
    HelpDocumentRig& operator=(const HelpDocumentRig&) = delete;

    fs::path document() const { return dataFolder() / "OVRA - Head Measurement.pdf"; }
    std::vector<std::string> opened() const
    {
        std::ifstream input(log());
        std::vector<std::string> lines;
        for (std::string line; std::getline(input, line);)
            lines.push_back(line);
        return lines;
    }

private:
    fs::path dataFolder() const { return root / "share" / "Virelan" / "OVRA"; }
    fs::path log() const { return root / "opened.txt"; }

    fs::path root = fs::temp_directory_path() / ("ovra-help-" + juce::Uuid().toString().toStdString());
    test::ScopedVariable dataDirs{"XDG_DATA_DIRS", (root / "share").string()};
    test::ScopedVariable path{"PATH", root.string() + ":" + (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "")};
};

// The data folder holds no head-measurement document until the second click.
TEST(SettingsOverlay, TheHelpButtonOpensTheHeadMeasurementDocumentOnlyWhenItExists)
{
    HelpDocumentRig rig;
    SettingsPage page;
    page.click("itdManualTextButton");
    std::ofstream(rig.document()) << "%PDF";
    page.click("itdManualTextButton");
    ASSERT_TRUE(test::pumpUntil([&] { return !rig.opened().empty(); }));
    // Time for a launch from the first click, had there been one, to be noted as well.
    test::pumpMessages(200);
    EXPECT_EQ(rig.opened(), std::vector<std::string>{rig.document().string()});
}

const char* const boundIds[] = {
    "crossButton",
    "tooltipCheckBox",
    "tooltipTextButton",
    "roomViewCheckBox",
    "roomViewTextButton",
    "lfeLevelCheckBox",
    "lfeLevelTextButton",
    "itdManualTextButton",
    "itdMinusTextButton",
    "itdPlusTextButton",
    "resetItdTextButton",
    "itdValueField",
    "zK40",
    "headCircumferenceValueField",
    "intertragusDistanceValueField",
    "calculateTextButton",
    "cmTextToggle",
    "inchTextToggle",
    "headHeightLabel",
    "intertragusDistanceLabel",
};

// A widget the bindings need that is missing, or of another kind (a panel under its id), is left
// unbound; everything else works.
TEST(SettingsOverlay, BuildsFromALayoutThatLacksOrMistypesABoundWidget)
{
    for (const bool mistyped : {false, true}) {
        for (const std::string id : boundIds) {
            SCOPED_TRACE(testing::Message() << id << (mistyped ? " is a panel" : " is missing"));
            const auto layout = test::editedLayout("SettingsDesign_xml", [&](voskUI::ComponentDescription& description) {
                if (mistyped && description.name == "panelSettings")
                    description.name = id;
                else if (description.name == id)
                    return false;
                return true;
            });
            SettingsPage page(layout);
            EXPECT_TRUE(page.overlay.isVisible());
            if (id != "itdPlusTextButton") {
                page.click("itdPlusTextButton");
                EXPECT_EQ(page.preferences().getItdScaleFactor().get(), 105);
            }
            if (id != "crossButton") {
                page.click("crossButton");
                EXPECT_FALSE(page.visible->get());
            }
        }
    }
}

} // namespace
} // namespace voskar::halvix
