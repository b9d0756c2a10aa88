/*
 * Pins down the embedded page documents behind the settings, warning and brand overlays by
 * comparing their components with literal expectations. The settings tests share one page that is
 * read on first use, while the overlay tests read their own local copy. Components are reached by
 * name, by caption text or by position, and setOf then gives the parameter set that fits the
 * component's kind. Positions matter: several checks index into the component list, so reordering
 * a page breaks them even when no widget changes. Texts are mostly compared whole, including
 * blanks and line breaks.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "EmbeddedPage.h"

namespace voskar::voskUI::testing {
namespace {

// The function-local static is filled on the first call and lives until the process ends, so tests
// may keep references and pointers into the page. If reading throws, the static stays
// uninitialised and the next caller tries again.
const EmbeddedPage& settingsPage()
{
    static const auto page = readEmbeddedPage("SettingsDesign_xml");
    return page;
}

// The widgets the settings overlay binds, with the kind and the text each starts with.
TEST(SettingsLayout, HoldsTheBoundWidgetsWithTheirKindsAndTexts)
{
    const auto& page = settingsPage();
    // The type column does double duty: it is the expected kind, and it also selects the parameter
    // set in which the text is looked up.
    const struct {
        const char* name;
        const char* type;
        // Null means that no text is checked for this row. For a ValueField the text is the unit,
        // and its leading blank counts, as in " %".
        const char* text;
    } widgets[] = {
        {"crossButton", "CrossButton", nullptr},
        {"tooltipCheckBox", "CheckBox", nullptr},
        {"tooltipTextButton", "TextButton", "Enable tooltips"},
        {"roomViewCheckBox", "CheckBox", nullptr},
        {"roomViewTextButton", "TextButton", "Enable room view"},
        {"lfeLevelCheckBox", "CheckBox", nullptr},
        {"lfeLevelTextButton", "TextButton", "+10 dB LFE level"},
        {"itdManualTextButton", "TextButton", "?"},
        {"itdMinusTextButton", "TextButton", "-"},
        {"itdPlusTextButton", "TextButton", "+"},
        {"resetItdTextButton", "TextButton", "RESET TO DEFAULT"},
        {"itdValueField", "ValueField", " %"},
        {"zK40", "ZK40", nullptr},
        {"headCircumferenceValueField", "ValueField", " cm"},
        {"intertragusDistanceValueField", "ValueField", " cm"},
        {"calculateTextButton", "TextButton", "CALCULATE"},
        {"cmTextToggle", "TextToggle", "cm"},
        {"inchTextToggle", "TextToggle", "in"},
        {"headHeightLabel", "Label", nullptr},
        {"intertragusDistanceLabel", "Label", nullptr},
    };
    // EXPECT rather than ASSERT lets one run report each widget that deviates, and the trace puts
    // the widget's name into the failure message.
    for (const auto& widget : widgets) {
        SCOPED_TRACE(widget.name);
        const auto& component = page.only(widget.name);
        EXPECT_EQ(component.typeName, widget.type);
        EXPECT_TRUE(component.isVisible);
        if (widget.text == nullptr)
            continue;
        // Copied into a std::string because comparing two const char pointers with == would
        // compare addresses instead of characters.
        const std::string type = widget.type;
        if (type == "TextButton") {
            EXPECT_EQ(setOf<TextButtonParameterSet>(component).buttonText, widget.text);
        } else if (type == "ValueField") {
            EXPECT_EQ(setOf<ValueFieldParameterSet>(component).unit, widget.text);
        } else {
            // Whatever is neither TextButton nor ValueField but has a text is read as a
            // TextToggle, which in this table means the cm and inch rows. A row with a text of
            // some other kind needs its own branch before this one. The toggle has to show the
            // same text in both states, so "cm" is compared twice.
            EXPECT_EQ(setOf<TextToggleParameterSet>(component).buttonOnText, widget.text);
            EXPECT_EQ(setOf<TextToggleParameterSet>(component).buttonOffText, widget.text);
        }
    }
}

TEST(SettingsLayout, HoldsTheCaptionsAndTheExplanation)
{
    const auto& page = settingsPage();
    // Nine is the number of texts in the loop below, so adding a caption to the page means
    // changing both the count and the list.
    EXPECT_EQ(page.all("label").size(), 9u);
    for (const auto* text : {"SETTINGS", "TOOLTIP", "ROOM VIEW", "LFE LEVEL", "ITD PARAMETER", "ADJUSTING THE ITD",
                             "ITD CALCULATION", "Head circumference", "Ear to ear"}) {
        SCOPED_TRACE(text);
        // The returned component is not used; the lookup by text is the point of the call.
        page.caption(text);
    }
    // Counted because the comparison inside the loop would never run on a page without a
    // MultilineText, and the test would then pass without checking the text.
    std::size_t explanations = 0;
    for (const auto& component : page.components) {
        if (component.typeName != "MultilineText")
            continue;
        ++explanations;
        // Two pieces end in a blank before their line break.
        EXPECT_EQ(setOf<MultilineTextParameterSet>(component).text,
                  joined({"To enhance your audio experience, you can adjust the Interaural Time Difference (ITD) to match the size "
                          "of your head. The ITD is the slight difference in time it takes for ",
                          "a sound to reach each ear, which helps your brain locate the direction of the sound. By customizing "
                          "the ITD settings, you can ensure that the audio cues are perfectly aligned with your unique head size, "
                          "providing ",
                          "a more accurate and immersive listening experience."}));
    }
    EXPECT_EQ(explanations, 1u);
}

TEST(SettingsLayout, CarriesTheTooltips)
{
    const auto& page = settingsPage();
    // Texts shared by several components are built once, so a control, its text button and its
    // caption are held to the same wording.
    const auto itd = joined({"Here you can adjust the ITD scaling value.",
                             "The + and - buttons do 5% steps while the value field can be used for smaller adjustments."});
    const auto tooltip = std::string("Activate to show interactive help hints for individual UI elements and parameters.");
    const auto roomView = std::string("Activate to switch the background of the plugin and disable the main speaker selection UI.");
    const auto lfe = std::string("Activate to add a 10dB gain to the LFE channel. This may be required for certain productions.");
    const auto measure =
        std::string("Put in your head circumference and your ear to ear distance to calculate your ITD scaling value.");
    const auto unit = std::string("Use either cm or inch for the calculation of the ITD scaling value.");
    // The pointers refer to components inside the static page and stay valid for the whole test.
    // The strings are copies, and plain literals convert to std::string here.
    const std::pair<const ComponentDescription*, std::string> cases[] = {
        {&page.only("itdValueField"), itd},
        {&page.only("itdMinusTextButton"), itd},
        {&page.only("itdPlusTextButton"), itd},
        {&page.only("resetItdTextButton"), "Quickly reset the ITD scaling value to 100%."},
        {&page.only("tooltipCheckBox"), tooltip},
        {&page.only("tooltipTextButton"), tooltip},
        {&page.caption("TOOLTIP"), tooltip},
        {&page.only("roomViewCheckBox"), roomView},
        {&page.only("roomViewTextButton"), roomView},
        {&page.caption("ROOM VIEW"), roomView},
        {&page.only("lfeLevelCheckBox"), lfe},
        {&page.only("lfeLevelTextButton"), lfe},
        {&page.caption("LFE LEVEL"), lfe},
        {&page.only("headCircumferenceValueField"), measure},
        {&page.only("intertragusDistanceValueField"), measure},
        {&page.caption("Head circumference"), measure},
        {&page.caption("Ear to ear"), measure},
        {&page.only("calculateTextButton"), "Click to calculate your ITD scaling value based on your personal head measurements."},
        {&page.only("cmTextToggle"), unit},
        {&page.only("inchTextToggle"), unit},
        {&page.only("itdManualTextButton"), "Click here to open the head measurement manual."},
    };
    for (const auto& [component, text] : cases) {
        SCOPED_TRACE(component->name);
        EXPECT_EQ(component->tooltip, text);
    }
    // The dummy head names its model.
    EXPECT_NE(page.only("zK40").tooltip.find("ZK40"), std::string::npos);
}

// Walks over the whole page rather than over the table, so a component outside the table that
// takes part in the focus order is caught too.
TEST(SettingsLayout, FocusesTheEightEntriesInOrder)
{
    // The row position is the expected focus position, so the rows must not be sorted or
    // regrouped.
    const struct {
        const char* name;
        const char* title;
        const char* description;
    } entries[] = {
        {"itdValueField", "ITD scaling", "Adjust the itd scaling to match your head size"},
        {"headCircumferenceValueField", "head circumference", "Calculate your ITD scaling value by inputting your head measurements"},
        {"intertragusDistanceValueField", "ear to ear distance",
         "Calculate your ITD scaling value by inputting your head measurements"},
        {"cmTextToggle", "centimeter", "use centimeter for the calculation of the ITD scaling"},
        {"inchTextToggle", "inch", "use inch for the calculation of the ITD scaling"},
        {"calculateTextButton", "calculate itd sclaing value",
         "click to calculate the ITD scaling value based on your inputted head measurements"},
        {"lfeLevelCheckBox", "lfe level +10 dB", "Increase the level of the LFE channel by 10dB"},
        {"crossButton", "close", "closes the settings page"},
    };
    std::map<std::string, int> orderOf;
    // Orders start at 1 because 0 marks a component outside the sequence: itdValueField gets 1 and
    // crossButton gets 8. The bound is the number of rows and has to change with the table.
    for (int i = 0; i < 8; ++i)
        orderOf[entries[i].name] = i + 1;
    for (const auto& component : settingsPage().components) {
        SCOPED_TRACE(component.name);
        // Uses find because operator[] would insert an entry for an unlisted name, and the test
        // for end() below would then never hold.
        const auto order = orderOf.find(component.name);
        if (order == orderOf.end()) {
            EXPECT_FALSE(component.accessibility.enabled);
            EXPECT_EQ(component.accessibility.order, 0);
            continue;
        }
        // Turns the one-based order back into a row index: calculateTextButton has order 6 and is
        // read from entries[5].
        const auto& entry = entries[order->second - 1];
        EXPECT_TRUE(component.accessibility.enabled);
        EXPECT_EQ(component.accessibility.order, order->second);
        EXPECT_EQ(component.accessibility.title, entry.title);
        EXPECT_EQ(component.accessibility.description, entry.description);
    }
}

TEST(OverlayLayouts, WarningAndBrandPagesHoldTheirComponentsInOrder)
{
    const struct {
        const char* identifier;
        // Expected kinds in page order. The vectors are compared whole, so a missing, extra or
        // swapped component fails.
        std::vector<std::string> types;
    } cases[] = {
        {"WarningDesign_xml", {"Panel", "Label", "MultilineText"}},
        {"SylvaDesign_xml", {"Panel", "SylvaLogo", "Label", "Separator", "Panel", "MultilineText"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        const auto page = readEmbeddedPage(c.identifier);
        std::vector<std::string> types;
        for (const auto& component : page.components) {
            types.push_back(component.typeName);
            EXPECT_TRUE(component.isVisible) << component.name;
        }
        EXPECT_EQ(types, c.types);
    }
}

TEST(OverlayLayouts, WarningPageExplainsWhyTheOutputIsMuted)
{
    const auto page = readEmbeddedPage("WarningDesign_xml");
    // Has to stop the test here, since the lines below index components 0 to 2 and a shorter page
    // would be read out of bounds.
    ASSERT_EQ(page.components.size(), 3u);
    // The panel serves as a line one pixel thick; either direction is accepted.
    EXPECT_TRUE(page.components[0].bounds.getHeight() == 1 || page.components[0].bounds.getWidth() == 1);
    EXPECT_EQ(setOf<LabelParameterSet>(page.components[1]).text, "Something went wrong");
    const auto text = setOf<MultilineTextParameterSet>(page.components[2]).text;
    // The two empty pieces at the end make the expected start finish with two line breaks, so
    // whatever follows it begins exactly at the first character of the closing line.
    const auto expectedStart = joined(
        {"An error has occurred.", "The output of this plugin was muted as a result.", "", "One of two things could have caused this:",
         "",
         "1. An unsupported sample rate was used in the context of this plugin. You can choose different sample rates during the "
         "installation process. Please make sure to install the ones that you need for your projects.",
         "",
         "2. The plugin is missing some crucial files. Likely, a broken installation is the reason for this. Please reinstall the "
         "plugin with the official installer to solve this problem.",
         "", ""});
    // A text shorter than the expected start gives a shorter substring, which fails the comparison
    // without throwing.
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    // substr throws when its start lies beyond the end, so the start is clamped. A text of 10
    // characters gives an empty closing, and the search for the address below then fails as an
    // ordinary expectation.
    const auto closing = text.substr(std::min(expectedStart.size(), text.size()));
    // The closing must be a single line; its wording is left open apart from the address.
    EXPECT_EQ(closing.find('\n'), std::string::npos);
    EXPECT_NE(closing.find("https://virelan.example"), std::string::npos);
}

TEST(OverlayLayouts, BrandPageClosesOnATransparentPanelBehindItsText)
{
    const auto page = readEmbeddedPage("SylvaDesign_xml");
    ASSERT_EQ(page.components.size(), 6u);
    // The panel is centred on the 888 x 528 page: 264 + 360 / 2 = 444 and 132 + 264 / 2 = 264,
    // half the page in each direction.
    EXPECT_EQ(page.components[0].bounds, juce::Rectangle<int>(264, 132, 360, 264));
    EXPECT_EQ(page.components[1].name, "sylvaLogo");
    EXPECT_FALSE(setOf<LabelParameterSet>(page.components[2]).text.empty());
    const auto& close = page.only("closePanel");
    // Compares addresses, not contents, which proves that the component found by name is the fifth
    // one, directly before the text.
    EXPECT_EQ(&close, &page.components[4]);
    EXPECT_EQ(close.bounds, juce::Rectangle<int>(0, 0, 888, 528));
    // The panel covers the entire page and comes after the logo and the label, so both of its
    // colours have to be fully transparent.
    const auto closeSet = setOf<PanelParameterSet>(close);
    EXPECT_TRUE(closeSet.color1.isTransparent());
    EXPECT_TRUE(closeSet.color2.isTransparent());
    EXPECT_FALSE(setOf<MultilineTextParameterSet>(page.components[5]).text.empty());
}

} // namespace
} // namespace voskar::voskUI::testing
