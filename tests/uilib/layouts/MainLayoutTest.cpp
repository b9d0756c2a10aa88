/*
 * Pins down the content of the embedded layouts as the library reads them. The first test loads
 * four pages and checks canvas, component count and identifiers; the others share one copy of the
 * main page from mainPage and check its names, types, texts, places, colours, focus order and
 * tooltips. Components are mostly found through the page's lookups, which record a failure
 * themselves when a name or caption is missing or repeated. Expected values are written out in
 * tables, so an intended change to a layout has to be made here as well.
 */
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "EmbeddedPage.h"

namespace voskar::voskUI::testing {
namespace {

// Reads the page on the first call and hands out the same object afterwards. The tooltip test
// depends on this, because it recognises components by their address. A failure while reading is
// reported in whichever test calls first.
const EmbeddedPage& mainPage()
{
    static const auto page = readEmbeddedPage("Design_xml");
    return page;
}

// Builds the name of a numbered component: "ch", 3 and "Label" give "ch3Label".
std::string numbered(const std::string& prefix, int i, const std::string& suffix)
{
    return prefix + std::to_string(i) + suffix;
}

TEST(EmbeddedLayouts, EachPageReadsCompletelyWithUniqueBracedUuids)
{
    // One row for each page, with the background as the text stored in the canvas, so the case of
    // its letters matters too.
    const struct {
        const char* identifier;
        const char* background;
        std::size_t components;
    } cases[] = {{"Design_xml", "FF000000", 130},
                 {"SettingsDesign_xml", "d9101012", 42},
                 {"WarningDesign_xml", "d9101012", 3},
                 {"SylvaDesign_xml", "d9101012", 6}};
    // Accepts lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 inside braces.
    // regex_match needs the whole text to fit, so blanks or extra characters around the braces
    // fail.
    const std::regex braced("\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        const auto page = readEmbeddedPage(c.identifier);
        EXPECT_EQ(page.canvas.width, 888);
        EXPECT_EQ(page.canvas.height, 528);
        EXPECT_EQ(page.canvas.color, c.background);
        EXPECT_EQ(page.components.size(), c.components);
        // One report is expected for each component, and the loop below requires that none of them
        // lists a missing key. Without the count, an empty report list would pass that loop
        // unnoticed.
        ASSERT_EQ(page.reports.size(), c.components);
        for (const auto& report : page.reports)
            EXPECT_TRUE(report.missingKeys.empty()) << report.componentName;
        // Created anew for each page, so an identifier must be unique within its page but may
        // appear again on another.
        std::set<std::string> uuids;
        for (const auto& component : page.components) {
            EXPECT_TRUE(std::regex_match(component.uuid, braced)) << component.name << " " << component.uuid;
            // insert returns false in second when the identifier is already in the set.
            EXPECT_TRUE(uuids.insert(component.uuid).second) << "repeated " << component.uuid;
        }
    }
}

// The speaker views take the "main_" and "room_" components; the room view's start hidden, while
// every main-view widget is shown (presenters hide what they must).
TEST(MainLayout, SplitsIntoTheTwoSpeakerViewsAndAVisibleMainView)
{
    std::size_t schematic = 0;
    std::size_t room = 0;
    std::size_t mainView = 0;
    for (const auto& component : mainPage().components) {
        SCOPED_TRACE(component.name);
        // The prefix alone decides the group. The twelve lines named "main_line" therefore count
        // as schematic, while those named plain "line" belong to the main view.
        if (component.name.starts_with("main_")) {
            ++schematic;
            EXPECT_TRUE(component.isVisible);
        } else if (component.name.starts_with("room_")) {
            ++room;
            EXPECT_FALSE(component.isVisible);
        } else {
            ++mainView;
            EXPECT_TRUE(component.isVisible);
        }
    }
    // The three counts add up to the 130 components that the page test expects: 33 + 9 + 88.
    EXPECT_EQ(schematic, 33u);
    EXPECT_EQ(room, 9u);
    EXPECT_EQ(mainView, 88u);
}

TEST(MainLayout, HoldsEveryBoundAndDecorativeComponentWithItsType)
{
    // Maps each name to its type. A multimap is needed because "label", "line" and "main_line"
    // occur several times, and each occurrence has to be counted. Comparing multimaps also looks
    // at the order of entries under one name, which makes no difference here because entries
    // sharing a name share their type.
    std::multimap<std::string, std::string> expected{
        {"setupDropDownMenu", "DropDownMenu"},       {"masterGainKnob", "Knob"},
        {"hpcProfileDropDownMenu", "DropDownMenu"},  {"hpcLowshelfKnob", "Knob"},
        {"hpcHighshelfKnob", "Knob"},                {"hpcFilterPowerToggle", "PowerToggle"},
        {"hpcFilterTextToggle", "TextToggle"},       {"outputLeftMeter", "Meter"},
        {"outputRightMeter", "Meter"},               {"headtrackingPortTextField", "TextField"},
        {"oscStatusTernaryLight", "TernaryLight"},   {"oscHeadtrackingKnob", "Knob"},
        {"manualHeadtrackingKnob", "Knob"},          {"versionLabel", "Label"},
        {"virelanLogo", "VirelanLogo"},              {"cogButton", "CogButton"},
        {"ambienceSlider", "LinearSlider"},          {"sylvaLogo", "SylvaLogo"},
        {"panel", "Panel"},                          {"ovraLogo", "OvraLogo"},
        {"main_virelanSchematicView", "VirelanSchematicView"},
        {"main_panelHPC", "Panel"},                  {"main_panelSetup", "Panel"},
        {"main_panelOutput", "Panel"},               {"main_panelHeadtracking", "Panel"},
        {"main_ambienceValueField", "ValueField"},   {"main_labelAmbience", "Label"},
        {"main_lineAmbienceScale", "Line"},          {"main_lineAmbienceScale2", "Line"},
        {"room_virelanRoomView", "VirelanRoomView"}, {"room_panelHPC", "Panel"},
        {"room_panelSetup", "Panel"},                {"room_panelOutput", "Panel"},
        {"room_panelHeadtracking", "Panel"},         {"room_ambienceValueField", "ValueField"},
        {"room_labelAmbience", "Label"},             {"room_lineAmbienceScale", "Line"},
        {"room_lineAmbienceScale2", "Line"},
    };
    // Each pass adds the four parts of a channel strip, one loudspeaker button and one more
    // "main_line", 72 entries in all.
    for (int i = 1; i <= 12; ++i) {
        expected.emplace(numbered("ch", i, "SoloTextToggle"), "TextToggle");
        expected.emplace(numbered("ch", i, "MuteTextToggle"), "TextToggle");
        expected.emplace(numbered("ch", i, "Label"), "Label");
        expected.emplace(numbered("ch", i, "Meter"), "Meter");
        expected.emplace(numbered("main_ternaryButton_", i, ""), "TernaryButton");
        expected.emplace("main_line", "Line");
    }
    // These are the 17 components whose captions the next test lists one by one.
    for (int i = 0; i < 17; ++i)
        expected.emplace("label", "Label");
    for (int i = 0; i < 3; ++i)
        expected.emplace("line", "Line");

    std::multimap<std::string, std::string> actual;
    for (const auto& component : mainPage().components)
        actual.emplace(component.name, component.typeName);
    // Comparing whole maps catches both a missing component and an unexpected extra one.
    EXPECT_EQ(actual, expected);
}

TEST(MainLayout, GivesTheCaptionsInitialTextsAndToggleTexts)
{
    const auto& page = mainPage();
    for (const auto* text : {"SETUP", "HEADPHONE PROFILE", "LOW SHELF", "HIGH SHELF", "OUTPUT", "MASTER GAIN", "DRY", "WET",
                             "HEAD TRACKING", "PORT", "STATUS", "-96", "-48", "-24", "-12", "-6", "0"}) {
        SCOPED_TRACE(text);
        // The result is not needed: the lookup itself fails the test unless exactly one "label"
        // has this text. The whole text must match, so "-6" does not find "-96".
        page.caption(text);
    }
    // The output scale reads from left to right.
    int previousX = -1;
    // Starting from -1 lets the first caption sit at the left edge. Each later one must lie
    // strictly further right, so two captions at the same x fail.
    for (const auto* text : {"-96", "-48", "-24", "-12", "-6", "0"}) {
        SCOPED_TRACE(text);
        EXPECT_GT(page.caption(text).bounds.getX(), previousX);
        previousX = page.caption(text).bounds.getX();
    }
    EXPECT_EQ(setOf<LabelParameterSet>(page.only("main_labelAmbience")).text, "AMBIENCE");
    EXPECT_EQ(setOf<LabelParameterSet>(page.only("room_labelAmbience")).text, "AMBIENCE");

    // In channel order starting at 0, hence the i - 1 below: channel 4 is "LFE".
    const char* channelLabels[] = {"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS", "LTF", "RTF", "LTR", "RTR"};
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(setOf<LabelParameterSet>(page.only(numbered("ch", i, "Label"))).text, channelLabels[i - 1]);
        // The solo and mute toggles show the same letter in both states, unlike the filter toggle
        // further down, which changes between ON and OFF.
        const auto solo = setOf<TextToggleParameterSet>(page.only(numbered("ch", i, "SoloTextToggle")));
        EXPECT_EQ(solo.buttonOnText, "S");
        EXPECT_EQ(solo.buttonOffText, "S");
        const auto mute = setOf<TextToggleParameterSet>(page.only(numbered("ch", i, "MuteTextToggle")));
        EXPECT_EQ(mute.buttonOnText, "M");
        EXPECT_EQ(mute.buttonOffText, "M");
    }
    EXPECT_EQ(setOf<LabelParameterSet>(page.only("versionLabel")).text, "Version Number");
    const auto port = setOf<TextFieldParameterSet>(page.only("headtrackingPortTextField"));
    EXPECT_EQ(port.text, "0");
    EXPECT_EQ(port.hintText, "0");
    const auto filter = setOf<TextToggleParameterSet>(page.only("hpcFilterTextToggle"));
    EXPECT_EQ(filter.buttonOnText, "ON");
    EXPECT_EQ(filter.buttonOffText, "OFF");
    for (const auto* knob : {"manualHeadtrackingKnob", "oscHeadtrackingKnob"}) {
        SCOPED_TRACE(knob);
        // The two bytes are the degree sign in UTF-8, written as escapes so that the encoding of
        // the source file does not matter.
        EXPECT_EQ(setOf<KnobParameterSet>(page.only(knob)).unit, "\xc2\xb0");
    }
}

TEST(MainLayout, PlacesChannelOneTheLoudspeakerButtonsAndThePictures)
{
    const auto& page = mainPage();
    // Only the first strip is given in absolute positions; the stacking test derives the other
    // eleven from it. Both pictures cover the full 888 by 528 canvas.
    const struct {
        const char* name;
        juce::Rectangle<int> bounds;
    } places[] = {
        {"ch1SoloTextToggle", {24, 134, 12, 12}}, {"ch1MuteTextToggle", {42, 134, 12, 12}},
        {"ch1Label", {59, 135, 26, 10}},          {"ch1Meter", {86, 132, 137, 16}},
        {"main_virelanSchematicView", {0, 0, 888, 528}}, {"room_virelanRoomView", {0, 0, 888, 528}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(page.only(place.name).bounds, place.bounds);
    }

    // Ordered by the number in the button's name, which is not the channel number: button 1 is
    // "LRS", while "L", the label of channel 1, is on button 12. A button can therefore not be
    // matched to a channel strip by its number.
    const struct {
        const char* label;
        int x;
        int y;
    } buttons[] = {{"LRS", 271, 340}, {"R", 569, 42},   {"RRS", 569, 340}, {"C", 421, 42},  {"LFE", 346, 42}, {"LTF", 361, 134},
                   {"RTF", 479, 134}, {"LTR", 361, 248}, {"RTR", 479, 248}, {"LS", 271, 191}, {"RS", 569, 191}, {"L", 271, 42}};
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const auto& button = page.only(numbered("main_ternaryButton_", k, ""));
        EXPECT_EQ(setOf<TernaryButtonParameterSet>(button).buttonText, buttons[k - 1].label);
        // The table leaves out the size because all twelve buttons are 48 by 48.
        EXPECT_EQ(button.bounds, juce::Rectangle<int>(buttons[k - 1].x, buttons[k - 1].y, 48, 48));
    }
}

// The light's states are port available, valid message received and port blocked; its tooltip
// calls them grey, green and red.
TEST(MainLayout, ColoursTheStatusLightAsItsTooltipSays)
{
    const auto set = setOf<TernaryLightParameterSet>(mainPage().only("oscStatusTernaryLight"));
    const auto grey = set.state1Color;
    // The colour passes as grey when its strongest and weakest channels differ by at most 16. For
    // example, 120, 128 and 130 differ by 10.
    EXPECT_LE(std::max({grey.getRed(), grey.getGreen(), grey.getBlue()}) - std::min({grey.getRed(), grey.getGreen(), grey.getBlue()}),
              16);
    // A small difference alone would also let black through, so the grey must be bright enough
    // too.
    EXPECT_GT(grey.getBrightness(), 0.4f);
    const auto green = set.state2Color;
    // Green must be more than one and a half times the stronger of the other two. With 100 as the
    // stronger one, it has to exceed 150. The multiplication comes before the integer division so
    // that the half is not lost.
    EXPECT_GT(green.getGreen(), 3 * std::max(green.getRed(), green.getBlue()) / 2);
    const auto red = set.state3Color;
    // Red has to be more than twice as strong as either of the others, a stricter test than the
    // one for green.
    EXPECT_GT(red.getRed(), 2 * std::max(red.getGreen(), red.getBlue()));
}

// Each strip keeps channel one's arrangement one row lower than the strip before it, so the
// containers the editor builds from them are alike and never overlap.
TEST(MainLayout, StacksTheChannelStripsInChannelOrder)
{
    const auto& page = mainPage();
    // Gives the smallest rectangle around the four parts of a strip. For channel 1 the solo toggle
    // sets the left edge at 24, and the meter sets the top at 132, the right edge at 86 + 137 =
    // 223 and the height, which makes 199 by 16.
    const auto rowOf = [&page](int channel) {
        return page.only(numbered("ch", channel, "SoloTextToggle"))
            .bounds.getUnion(page.only(numbered("ch", channel, "MuteTextToggle")).bounds)
            .getUnion(page.only(numbered("ch", channel, "Label")).bounds)
            .getUnion(page.only(numbered("ch", channel, "Meter")).bounds);
    };
    const auto first = rowOf(1);
    EXPECT_EQ(first, juce::Rectangle<int>(24, 132, 199, 16));
    for (int channel = 2; channel <= 12; ++channel) {
        SCOPED_TRACE(channel);
        const auto row = rowOf(channel);
        // The bottom is the first y below the strip, so strips may touch: the second one may start
        // at 148, where the first ends.
        EXPECT_GE(row.getY(), rowOf(channel - 1).getBottom());
        // Moved to the height of channel 1, the row must be the same rectangle, which fixes its x,
        // width and height.
        EXPECT_EQ(row.withY(first.getY()), first);
        const auto shift = row.getY() - first.getY();
        // The enclosing rectangle would not show a part that moved inside it, so each part is
        // compared by itself. If a strip began at 150, the shift would be 18 and its solo toggle
        // would have to be at y 152 instead of 134.
        for (const auto* part : {"SoloTextToggle", "MuteTextToggle", "Label", "Meter"})
            EXPECT_EQ(page.only(numbered("ch", channel, part)).bounds, page.only(numbered("ch", 1, part)).bounds.translated(0, shift))
                << part;
    }
}

TEST(MainLayout, GivesExactlyThirtyFiveComponentsTheirFocusOrderAndTexts)
{
    struct Entry {
        std::string title;
        std::string description;
        int order;
    };
    // Holds the eleven components outside the channel strips. Their order runs from 1 to 7 and
    // from 32 to 35, and the gap between is filled by the loop below.
    std::map<std::string, Entry> expected{
        {"setupDropDownMenu", {"Input  channel setup", "Choose the setup that you want to monitor", 1}},
        {"hpcProfileDropDownMenu", {"Headphone profile", "Select your Virelan headphone", 2}},
        {"hpcFilterPowerToggle", {"Filter on/off", "Activate or deactivate the shelf filters to optimize the sound.", 3}},
        {"hpcLowshelfKnob", {"low shelf filter gain", "increase or decrease the level of the low shelf filter", 4}},
        {"hpcHighshelfKnob", {"high shelf filter gain", "increase or decrease the level of the high shelf filter", 5}},
        {"main_ambienceValueField", {"Ambience parameter", "Increase or decrease the ambience level", 6}},
        {"masterGainKnob", {"master gain", "increase or decrease the output level", 7}},
        {"manualHeadtrackingKnob",
         {"head rotation", "Use for manual headrotation. Gets disabled when osc headtracking is used.", 32}},
        {"headtrackingPortTextField",
         {"network port for headtracking with osc", "Input the network port of your osc headtracker", 33}},
        {"oscStatusTernaryLight", {"headtracking status", "", 34}},
        {"cogButton", {"Settings", "Opens the settings page", 35}},
    };
    // Solo and mute alternate through the channels: channel 1 takes 8 and 9, channel 12 takes 30
    // and 31. Only the solo toggle of channel 1 has a description.
    for (int k = 1; k <= 12; ++k) {
        expected[numbered("ch", k, "SoloTextToggle")] = {numbered("channel ", k, " solo"), k == 1 ? "activate solo for channel 1" : "",
                                                         2 * k + 6};
        expected[numbered("ch", k, "MuteTextToggle")] = {numbered("channel ", k, " mute"), "", 2 * k + 7};
    }

    // Collects the order numbers that were found. The final count falls short of 35 if a listed
    // component is missing from the page or if two share a number.
    std::set<std::int64_t> orders;
    for (const auto& component : mainPage().components) {
        SCOPED_TRACE(component.name);
        const auto& accessibility = component.accessibility;
        if (const auto entry = expected.find(component.name); entry != expected.end()) {
            EXPECT_TRUE(accessibility.enabled);
            EXPECT_EQ(accessibility.order, entry->second.order);
            EXPECT_EQ(accessibility.title, entry->second.title);
            EXPECT_EQ(accessibility.description, entry->second.description);
            orders.insert(accessibility.order);
        } else {
            // Whatever is not in the table must stay out of the focus order. That includes
            // room_ambienceValueField, although its counterpart in the schematic view has a place
            // in it.
            EXPECT_FALSE(accessibility.enabled);
            EXPECT_EQ(accessibility.order, 0);
        }
    }
    EXPECT_EQ(orders.size(), 35u);
}

TEST(MainLayout, CarriesTheTooltipsVerbatimAndNoOthers)
{
    const auto& page = mainPage();
    // Texts used by several components are built once, so a control and its caption are held to
    // the same wording.
    const auto shelf = joined({"With the shelf filters you can further adjust the sound to your specific needs.",
                               "This can also help to compensate slight variances of the fit of the headphone on your head."});
    const auto ambience = joined({"Use the ambience parameter to adjust the level of the room response.",
                                  "This can also influence the perceived externalization of the signal."});
    // The two literals form a single line without a break, unlike the texts made by joined.
    const auto roomAmbience = std::string("Use the ambience slider to adjust the volume of the room response. this also influences "
                                          "the perceived externalization of the signal.");
    // The escapes spell the degree sign in UTF-8. A hexadecimal digit directly after one would be
    // taken as part of the escape; here a blank or a full stop follows.
    const auto rotation = joined(
        {"The head tracking knob can be used to manually simulate head rotation from -180\xc2\xb0 to +180\xc2\xb0.",
         "Positive values from 1 to 180 simulate a rotation of the head to the right.",
         "Negative values from -1 to -180 simulate a rotation of the head to the left.",
         "Please note that the head tracking knob gets disabled for manual correction when a head tracker is connected."});
    const auto port = joined({"Set the network port that should be used to receive osc messages for headtracking.",
                              "Make sure that the port is available using the status light.",
                              "Messages are expected in the format /ypr.", "For more information please refer to the manual."});
    const auto status = joined({"The status light gives you information about the OSC connection status.", "Red: port blocked",
                                "Grey: port is available, but no valid message received", "Green: valid message received"});
    const auto profile = std::string("Choose your Virelan headphone to adjust the rendering to its specific profile.");
    const auto gain = std::string("Adjust the output level to avoid clipping.");

    // The key is the component's address because all captions are named "label" and a name could
    // not tell them apart. This works only while the lookups and the loop at the end use the same
    // page object.
    std::map<const ComponentDescription*, std::string> expected{
        {&page.only("setupDropDownMenu"),
         joined({"Choose the right setup for your production.",
                 "Available speaker setup options are Stereo, 7.0, 7.1, 7.0.4 and 7.1.4.",
                 "Tip: Since the number of channels influences the performance, it is best to only use the minimum required setup."})},
        {&page.only("hpcProfileDropDownMenu"), profile},
        {&page.caption("HEADPHONE PROFILE"), profile},
        {&page.only("hpcLowshelfKnob"), shelf},
        {&page.only("hpcHighshelfKnob"), shelf},
        {&page.caption("LOW SHELF"), shelf},
        {&page.caption("HIGH SHELF"), shelf},
        {&page.only("hpcFilterPowerToggle"), "Turn the shelf filters on or off for more control."},
        {&page.only("hpcFilterTextToggle"), "Turn the shelf filters on or off for more control."},
        {&page.only("outputLeftMeter"), "The output meter shows rms and peak values."},
        {&page.only("outputRightMeter"), "The output meter shows rms and peak values."},
        {&page.only("masterGainKnob"), gain},
        {&page.caption("MASTER GAIN"), gain},
        {&page.only("ambienceSlider"), ambience},
        {&page.only("main_ambienceValueField"), ambience},
        {&page.only("main_labelAmbience"), ambience},
        {&page.caption("DRY"), ambience},
        {&page.caption("WET"), ambience},
        {&page.only("room_ambienceValueField"), roomAmbience},
        {&page.only("room_labelAmbience"), roomAmbience},
        {&page.only("manualHeadtrackingKnob"), rotation},
        {&page.only("oscHeadtrackingKnob"), rotation},
        {&page.only("headtrackingPortTextField"), port},
        {&page.caption("PORT"), port},
        {&page.only("oscStatusTernaryLight"), status},
        {&page.caption("STATUS"), status},
        {&page.only("cogButton"), "Click here to open the settings page."},
    };
    // Adds three tooltips for each channel number, 36 in all, to the 27 above. The text is the
    // same for all twelve components of a kind.
    for (int k = 1; k <= 12; ++k) {
        expected[&page.only(numbered("main_ternaryButton_", k, ""))] =
            joined({"In the main speaker selector you can quickly solo and mute channels based on their position.",
                    "Use left-click to solo and right-click to mute a channel.",
                    "Please note that only one can be active at any time per channel."});
        // The blanks before the line breaks belong to these texts.
        expected[&page.only(numbered("ch", k, "SoloTextToggle"))] =
            joined({"Click button to activate solo functionality for the selected speaker channel.",
                    "The solo button also enable the solo status display ",
                    "for the corresponding speaker in the main speaker selector."});
        expected[&page.only(numbered("ch", k, "MuteTextToggle"))] =
            joined({"Click to activate the mute functionality for the selected speaker channel.",
                    "The mute button also enable the mute status display ",
                    "for the corresponding speaker in the main speaker selector."});
    }
    for (const auto& component : page.components) {
        SCOPED_TRACE(component.name);
        const auto entry = expected.find(&component);
        // A component without an entry must have an empty tooltip. With 63 entries for 130
        // components, that applies to 67 of them, so a tooltip added to the layout fails here
        // until it is listed.
        EXPECT_EQ(component.tooltip, entry != expected.end() ? entry->second : "");
    }
}

} // namespace
} // namespace voskar::voskUI::testing
