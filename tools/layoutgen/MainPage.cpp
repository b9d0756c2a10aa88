/*
 * Builds the main page as a layout document: mainPage() makes one PageBuilder and passes it by
 * reference to six functions, which append their components at fixed pixel bounds on an 888 by 528
 * canvas. The order of these calls is part of the result, because the builder derives a
 * component's uuid from its position and the room view is hidden from a start position to the end
 * of what has been added so far. The small functions before them turn theme colours and fonts into
 * parameter sets. Focus orders 1 to 35 are spread over the functions and used once each, so a new
 * focusable control needs a number that fits the whole page.
 */
#include <array>
#include <string>

#include "PageBuilder.h"
#include "Pages.h"
#include "Theme.h"

namespace voskar::layoutgen {
namespace {

// The page falls into a left column (setup and channel strips), the schematic or room picture in
// the middle (x 236 to 652, y 12 to 420), a right column (headphone profile, output) and a bottom
// row (brand, ambience, head tracking). The four group panels belong to the speaker views so that
// each view can back them in its own way; everything interactive lies in the main view.
const juce::Rectangle<int> setupPanel{12, 76, 222, 330};
// The right-hand panels share x 656 and width 220 and leave 10 pixels between them: 48 + 168 =
// 216, then 226, and 226 + 180 = 406, then 416. The setup panel also ends at 76 + 330 = 406, so
// both columns stop level above the bottom row. The controls inside use absolute coordinates, so
// moving a panel does not move them.
const juce::Rectangle<int> hpcPanel{656, 48, 220, 168};
const juce::Rectangle<int> outputPanel{656, 226, 220, 180};
const juce::Rectangle<int> headtrackingPanel{656, 416, 220, 100};

// The channel strips, top to bottom in channel order.
constexpr int firstStripY = 132;
// Twelve strips must end above the setup panel's bottom edge at 406. The last one starts at 132 +
// 11 * 22 = 374 and its 16-pixel meter ends at 390; a pitch of 24 would already reach 412.
constexpr int stripPitch = 22;

// The loudspeaker buttons, placed where the pictures draw their loudspeakers.
struct Speaker {
    // Points at a string literal, which lives as long as the program, so the table can be
    // constexpr. The x and y below are the top left corner of a 48 by 48 button, not its centre.
    const char* label;
    int x;
    int y;
};
// A loudspeaker's place in this table becomes its button's number: L stands last and is
// main_ternaryButton_12, although it is channel 1 in the strips. Reordering the rows therefore
// hands the button names to other loudspeakers.
constexpr std::array<Speaker, 12> speakers{{{"LRS", 271, 340},
                                            {"R", 569, 42},
                                            {"RRS", 569, 340},
                                            {"C", 421, 42},
                                            {"LFE", 346, 42},
                                            {"LTF", 361, 134},
                                            {"RTF", 479, 134},
                                            {"LTR", 361, 248},
                                            {"RTR", 479, 248},
                                            {"LS", 271, 191},
                                            {"RS", 569, 191},
                                            {"L", 271, 42}}};

// The schematic's links between neighbouring loudspeakers, edge to edge of their buttons.
const std::array<juce::Rectangle<int>, 12> schematicLines{{{319, 66, 27, 2},   // L - LFE
                                                               {394, 66, 27, 2},   // LFE - C
                                                               {469, 66, 100, 2},  // C - R
                                                               {295, 90, 2, 101},  // L - LS
                                                               {295, 239, 2, 101}, // LS - LRS
                                                               {593, 90, 2, 101},  // R - RS
                                                               {593, 239, 2, 101}, // RS - RRS
                                                               {319, 364, 250, 2}, // LRS - RRS
                                                               {409, 158, 70, 2},  // LTF - RTF
                                                               {409, 272, 70, 2},  // LTR - RTR
                                                               {385, 182, 2, 66},  // LTF - LTR
                                                               {503, 182, 2, 66}}};// RTF - RTR

// The strips read this table with channel - 1, so it has to stay in channel order and keep as many
// entries as the strip loop has channels.
constexpr std::array<const char*, 12> channelLabels{"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS", "LTF", "RTF", "LTR", "RTR"};

// Texts used by more than one component stand here, as this one does for both the caption and the
// menu. Those joined by lines() are built during static initialisation; lines() works on its
// arguments alone, so they do not depend on the order in which the source files are initialised.
const std::string hpcProfileTip = "Choose your Virelan headphone to adjust the rendering to its specific profile.";
const std::string shelfTip =
    lines({"With the shelf filters you can further adjust the sound to your specific needs.",
           "This can also help to compensate slight variances of the fit of the headphone on your head."});
const std::string filterTip = "Turn the shelf filters on or off for more control.";
const std::string masterGainTip = "Adjust the output level to avoid clipping.";
const std::string ambienceTip = lines({"Use the ambience parameter to adjust the level of the room response.",
                                       "This can also influence the perceived externalization of the signal."});
const std::string roomAmbienceTip = "Use the ambience slider to adjust the volume of the room response. this also influences "
                                    "the perceived externalization of the signal.";
const std::string portTip = lines({"Set the network port that should be used to receive osc messages for headtracking.",
                                   "Make sure that the port is available using the status light.",
                                   "Messages are expected in the format /ypr.", "For more information please refer to the manual."});
const std::string statusTip = lines({"The status light gives you information about the OSC connection status.", "Red: port blocked",
                                     "Grey: port is available, but no valid message received", "Green: valid message received"});

voskUI::ValueFieldParameterSet ambienceField()
{
    voskUI::ValueFieldParameterSet set;
    set.color1 = theme::accent;
    set.color2 = theme::accent;
    set.textColor = theme::accent;
    set.fontBodyHeight = 12.0f;
    set.decimalCount = 0;
    set.unit = " %";
    return set;
}

voskUI::TernaryButtonParameterSet speakerButton(const char* label)
{
    voskUI::TernaryButtonParameterSet set;
    set.buttonText = label;
    set.font = theme::captionFont();
    set.fontBodyHeight = 13.0f;
    set.borderThickness = 1.5f;
    // Half of the 48-pixel button size, which rounds the square into a circle. Another size in
    // addSchematicView needs a matching radius here.
    set.cornerSize = 24.0f;
    set.backgroundColor = theme::field;
    // Active, solo and mute: grey, cyan and red rims, each brighter while hovered or pressed.
    const std::array<std::pair<juce::Colour, juce::Colour>, 3> looks{
        {{theme::text, theme::dim}, {theme::accent, theme::accent}, {theme::alert, theme::alert}}};
    // The row index is also the state index, so the rows of looks must follow the order of
    // stateColors. The text keeps one colour per state; hovering and pressing show in the border
    // alone, which is lightened by 0.4.
    for (std::size_t state = 0; state < looks.size(); ++state) {
        auto& colours = set.stateColors[state];
        colours.textColor = colours.hoverStateTextColor = colours.clickStateTextColor = looks[state].first;
        colours.borderColor = looks[state].second;
        colours.hoverStateBorderColor = colours.clickStateBorderColor = looks[state].second.brighter(0.4f);
    }
    return set;
}

voskUI::TextToggleParameterSet stripToggle(const char* letter, juce::Colour onColour, juce::Colour onText)
{
    voskUI::TextToggleParameterSet set;
    // The letter is the same in both states, so only the colours tell on from off. That is why the
    // caller supplies the text colour for the on state too: solo puts the field colour on accent,
    // mute the text colour on alert.
    set.buttonOnText = set.buttonOffText = letter;
    set.fontBodyHeight = 10.0f;
    set.font = theme::captionFont();
    set.offStateFontColor = theme::caption;
    set.onStateFontColor = onText;
    set.offBackground = {theme::transparent, theme::dim.withAlpha(0.35f), theme::dim.withAlpha(0.6f)};
    set.onBackground = {onColour, onColour.brighter(0.3f), onColour.darker(0.2f)};
    set.offBorder = {theme::dim, theme::caption, theme::caption};
    set.onBorder = {onColour, onColour.brighter(0.3f), onColour.darker(0.2f)};
    set.disabledBackgroundColor = theme::transparent;
    set.disabledBorderColor = theme::divider;
    return set;
}

voskUI::MeterParameterSet horizontalMeter()
{
    voskUI::MeterParameterSet set;
    set.indicatorThickness = 2.0f;
    set.orientation = 1;
    return set;
}

// Serves the shelf, gain and head tracking knobs. The dB knobs pass -135 to 135, a span of 270,
// while the rotation knobs pass -180 to 180, the range of head rotation their tooltip names. The
// unit is appended as given, so " dB" brings its own space and the degree sign comes without one.
voskUI::KnobParameterSet knob(std::string unit, std::uint64_t decimals, float startAngle, float endAngle)
{
    voskUI::KnobParameterSet set;
    set.fontBodyHeight = 11.0f;
    set.decimalCount = decimals;
    set.unit = std::move(unit);
    set.startAngle = startAngle;
    set.endAngle = endAngle;
    set.needleLength = 12.0f;
    set.needleThickness = 2.0f;
    set.borderColor = theme::divider;
    set.borderThickness = 1.0f;
    return set;
}

voskUI::DropDownMenuParameterSet dropDown()
{
    voskUI::DropDownMenuParameterSet set;
    set.fontBodyHeight = 13.0f;
    // One colour for the three states, so the rim of the header does not react to hovering or
    // clicking.
    set.borderColor = set.hoverStateHeaderBorderColor = set.clickStateHeaderBorderColor = theme::dim;
    set.backgroundColor = theme::field;
    return set;
}

// The four group panels each speaker view carries under its own prefix.
void addViewPanels(PageBuilder& page, const std::string& prefix)
{
    // The two views place these panels at identical bounds, and the prefix keeps their names
    // apart: main_panelHPC and room_panelHPC. The panel behind the brand logos is not among them;
    // addBottomRow adds it once, outside both views.
    page.add(prefix + "panelHPC", "Panel", hpcPanel, groupPanel());
    page.add(prefix + "panelSetup", "Panel", setupPanel, groupPanel());
    page.add(prefix + "panelOutput", "Panel", outputPanel, groupPanel());
    page.add(prefix + "panelHeadtracking", "Panel", headtrackingPanel, groupPanel());
}

// The ambience value field with its caption and scale, in both speaker views.
void addAmbience(PageBuilder& page, const std::string& prefix, const std::string& tooltip, bool focusable)
{
    auto& field = page.add(prefix + "ambienceValueField", "ValueField", {420, 474, 48, 16}, ambienceField(), tooltip);
    // The field exists once per view, but only the schematic view asks for focus, so order 6 is
    // given out a single time.
    if (focusable)
        PageBuilder::focus(field, 6, "Ambience parameter", "Increase or decrease the ambience level");
    page.add(prefix + "labelAmbience", "Label", {384, 426, 120, 12},
             caption("AMBIENCE", theme::captionFont(), 11.0f, theme::caption, "Center"), tooltip);
    // The two halves of the scale leave room for the number between them: 300 to 412 and 476 to
    // 588, each 8 pixels away from the field at 420 to 468. Together they span the 288 pixels of
    // the ambience slider, which addBottomRow places at the same x.
    page.add(prefix + "lineAmbienceScale", "Line", {300, 482, 112, 2}, line(1.0f, theme::dim));
    page.add(prefix + "lineAmbienceScale2", "Line", {476, 482, 112, 2}, line(1.0f, theme::dim));
}

void addSchematicView(PageBuilder& page)
{
    page.add("main_virelanSchematicView", "VirelanSchematicView", {0, 0, 888, 528});
    addViewPanels(page, "main_");
    // The link bounds are worked out by hand from the speakers table. L covers x 271 to 319 and
    // LFE starts at 346, so their link starts at 319 and is 27 long, at the button's middle, y 42
    // + 24 = 66. Moving a loudspeaker means recomputing its links. The twelve lines share one name
    // and are told apart by their uuids.
    for (const auto& bounds : schematicLines)
        page.add("main_line", "Line", bounds, line(1.5f, theme::accent.withAlpha(0.45f), 4.0f, 3.0f));
    const auto speakerTip = lines({"In the main speaker selector you can quickly solo and mute channels based on their position.",
                                   "Use left-click to solo and right-click to mute a channel.",
                                   "Please note that only one can be active at any time per channel."});
    // These buttons get no focus entry; solo and mute take part in the focus order through the
    // toggles of the channel strips instead.
    for (std::size_t k = 0; k < speakers.size(); ++k)
        page.add("main_ternaryButton_" + std::to_string(k + 1), "TernaryButton", {speakers[k].x, speakers[k].y, 48, 48},
                 speakerButton(speakers[k].label), speakerTip);
    addAmbience(page, "main_", ambienceTip, true);
}

// The room view starts hidden; its speaker view shows it when the room view is chosen.
void addRoomView(PageBuilder& page)
{
    // Taken before anything is added, so it is the position of the room view component itself. The
    // schematic view has added 1 view, 4 panels, 12 lines, 12 buttons and 4 ambience parts, which
    // makes this 33; the nine room components then occupy 33 to 41.
    const auto first = page.size();
    page.add("room_virelanRoomView", "VirelanRoomView", {0, 0, 888, 528});
    addViewPanels(page, "room_");
    addAmbience(page, "room_", roomAmbienceTip, false);
    // Hides everything up to the current end of the page, so it must run after the last room
    // component and before the next group is added. Called later, it would hide the setup column
    // as well.
    page.hideFrom(first);
}

void addSetupColumn(PageBuilder& page)
{
    page.add("ovraLogo", "OvraLogo", {24, 12, 66, 56});
    page.add("label", "Label", {24, 86, 120, 12}, groupCaption("SETUP"));
    auto& setup = page.add("setupDropDownMenu", "DropDownMenu", {24, 102, 199, 22}, dropDown(),
                           lines({"Choose the right setup for your production.",
                                  "Available speaker setup options are Stereo, 7.0, 7.1, 7.0.4 and 7.1.4.",
                                  "Tip: Since the number of channels influences the performance, it is best to only use the "
                                  "minimum required setup."}));
    // The component is held by reference because focus() writes into it; with a plain auto the
    // texts would go into a copy and be missing from the page.
    PageBuilder::focus(setup, 1, "Input  channel setup", "Choose the setup that you want to monitor");
    page.add("line", "Line", {24, 127, 199, 2}, line(1.0f, theme::divider));

    const auto soloTip = lines({"Click button to activate solo functionality for the selected speaker channel.",
                                "The solo button also enable the solo status display ",
                                "for the corresponding speaker in the main speaker selector."});
    const auto muteTip = lines({"Click to activate the mute functionality for the selected speaker channel.",
                                "The mute button also enable the mute status display ",
                                "for the corresponding speaker in the main speaker selector."});
    // Channels count from 1 and their focus orders alternate between solo and mute: 8 and 9 for
    // channel 1, up to 30 and 31 for channel 12. The block fits exactly between master gain at 7
    // and the head rotation knob at 32, so a thirteenth channel would collide with 32 and 33.
    for (int channel = 1; channel <= 12; ++channel) {
        // Top of the strip and of its 16-pixel meter. The smaller parts are centred on the meter
        // by their offsets: 2 for the 12-pixel toggles, 3 for the 10-pixel label.
        const auto y = firstStripY + (channel - 1) * stripPitch;
        const auto id = "ch" + std::to_string(channel);
        auto& solo = page.add(id + "SoloTextToggle", "TextToggle", {24, y + 2, 12, 12},
                              stripToggle("S", theme::accent, theme::field), soloTip);
        PageBuilder::focus(solo, 2 * channel + 6, "channel " + std::to_string(channel) + " solo",
                           channel == 1 ? "activate solo for channel 1" : "");
        auto& mute = page.add(id + "MuteTextToggle", "TextToggle", {42, y + 2, 12, 12},
                              stripToggle("M", theme::alert, theme::text), muteTip);
        PageBuilder::focus(mute, 2 * channel + 7, "channel " + std::to_string(channel) + " mute");
        // The cast turns the channel into a zero-based index, so channel 4 reads entry 3, "LFE".
        // The label ends at 85, one pixel before the meter, which in turn ends at 223, level with
        // the menu above.
        page.add(id + "Label", "Label", {59, y + 3, 26, 10},
                 caption(channelLabels[static_cast<std::size_t>(channel - 1)], theme::captionFont(), 10.0f, theme::text));
        page.add(id + "Meter", "Meter", {86, y, 137, 16}, horizontalMeter());
    }
}

void addHeadphoneGroup(PageBuilder& page)
{
    page.add("label", "Label", {668, 58, 160, 12}, groupCaption("HEADPHONE PROFILE"), hpcProfileTip);
    auto& profile = page.add("hpcProfileDropDownMenu", "DropDownMenu", {668, 74, 196, 22}, dropDown(), hpcProfileTip);
    PageBuilder::focus(profile, 2, "Headphone profile", "Select your Virelan headphone");

    // The empty braces make an empty std::any, for which add() fills in the PowerToggle defaults.
    // They are needed to reach the tooltip argument behind them.
    auto& power = page.add("hpcFilterPowerToggle", "PowerToggle", {668, 104, 28, 20}, {}, filterTip);
    PageBuilder::focus(power, 3, "Filter on/off", "Activate or deactivate the shelf filters to optimize the sound.");
    // Only the texts, the font and the off colours are set; the on colours keep the defaults of
    // the set. This toggle gets no focus entry, so the filter switch appears in the focus order
    // once, through the power toggle.
    voskUI::TextToggleParameterSet filterText;
    filterText.buttonOnText = "ON";
    filterText.buttonOffText = "OFF";
    filterText.fontBodyHeight = 11.0f;
    filterText.font = theme::captionFont();
    filterText.offStateFontColor = theme::caption;
    filterText.offBackground = {theme::transparent, theme::transparent, theme::transparent};
    filterText.offBorder = {theme::dim, theme::caption, theme::caption};
    page.add("hpcFilterTextToggle", "TextToggle", {698, 104, 46, 20}, filterText, filterTip);
    page.add("line", "Line", {668, 130, 196, 2}, line(1.0f, theme::divider));

    // Each shelf knob shares its centre with the label under it: 686 + 26 = 674 + 38 = 712 for the
    // low shelf, and 820 for the high shelf.
    auto& low = page.add("hpcLowshelfKnob", "Knob", {686, 134, 52, 52}, knob(" dB", 1, -135.0f, 135.0f), shelfTip);
    PageBuilder::focus(low, 4, "low shelf filter gain", "increase or decrease the level of the low shelf filter");
    auto& high = page.add("hpcHighshelfKnob", "Knob", {794, 134, 52, 52}, knob(" dB", 1, -135.0f, 135.0f), shelfTip);
    PageBuilder::focus(high, 5, "high shelf filter gain", "increase or decrease the level of the high shelf filter");
    page.add("label", "Label", {674, 192, 76, 12}, caption("LOW SHELF", theme::captionFont(), 10.0f, theme::caption, "Center"),
             shelfTip);
    page.add("label", "Label", {782, 192, 76, 12}, caption("HIGH SHELF", theme::captionFont(), 10.0f, theme::caption, "Center"),
             shelfTip);
}

void addOutputGroup(PageBuilder& page)
{
    page.add("label", "Label", {668, 236, 100, 12}, groupCaption("OUTPUT"));
    const auto meterTip = "The output meter shows rms and peak values.";
    page.add("outputLeftMeter", "Meter", {668, 248, 196, 16}, horizontalMeter(), meterTip);
    page.add("outputRightMeter", "Meter", {668, 264, 196, 16}, horizontalMeter(), meterTip);
    // The scale under the meters, its marks spread evenly over the meters' width.
    constexpr std::array<const char*, 6> marks{"-96", "-48", "-24", "-12", "-6", "0"};
    // A label is 24 wide and starts 12 before its mark, so 656 centres the first on the meters'
    // left edge at 668. Multiplying before dividing keeps the last one exact: 5 * 196 / 5 = 196
    // gives 852, centred on the right edge at 864, whereas 196 / 5 first would give 39 and end one
    // pixel short. The steps are equal in pixels, not in decibels.
    for (std::size_t mark = 0; mark < marks.size(); ++mark)
        page.add("label", "Label", {656 + static_cast<int>(mark) * 196 / 5, 282, 24, 10},
                 caption(marks[mark], theme::valueFont(), 9.0f, theme::dim, "Center"));
    page.add("line", "Line", {668, 298, 196, 2}, line(1.0f, theme::divider));

    auto& gain = page.add("masterGainKnob", "Knob", {732, 304, 68, 68}, knob(" dB", 1, -135.0f, 135.0f), masterGainTip);
    PageBuilder::focus(gain, 7, "master gain", "increase or decrease the output level");
    page.add("label", "Label", {668, 380, 196, 12}, caption("MASTER GAIN", theme::captionFont(), 10.0f, theme::caption, "Center"),
             masterGainTip);
}

void addBottomRow(PageBuilder& page)
{
    page.add("panel", "Panel", {12, 416, 222, 100}, groupPanel());
    page.add("virelanLogo", "VirelanLogo", {24, 430, 126, 28});
    page.add("versionLabel", "Label", {24, 462, 126, 12}, caption("Version Number", theme::valueFont(), 10.0f, theme::caption));
    page.add("sylvaLogo", "SylvaLogo", {24, 490, 90, 16});

    // The slider shows no number of its own because each speaker view brings an ambience value
    // field below it. The slider itself belongs to neither view, so hiding one leaves it in place.
    voskUI::LinearSliderParameterSet slider;
    slider.showValueField = false;
    slider.thumbRadius = 6;
    page.add("ambienceSlider", "LinearSlider", {300, 444, 288, 24}, slider, ambienceTip);
    page.add("label", "Label", {300, 490, 40, 12}, caption("DRY", theme::captionFont(), 10.0f, theme::caption), ambienceTip);
    page.add("label", "Label", {548, 490, 40, 12}, caption("WET", theme::captionFont(), 10.0f, theme::caption, "Right"),
             ambienceTip);

    page.add("label", "Label", {668, 426, 140, 12}, groupCaption("HEAD TRACKING"));
    const auto rotationTip =
        lines({"The head tracking knob can be used to manually simulate head rotation from -180\u00b0 to +180\u00b0.",
               "Positive values from 1 to 180 simulate a rotation of the head to the right.",
               "Negative values from -1 to -180 simulate a rotation of the head to the left.",
               "Please note that the head tracking knob gets disabled for manual correction when a head tracker is connected."});
    // The two knobs share one place: only one of them shows at a time.
    auto& manual = page.add("manualHeadtrackingKnob", "Knob", {672, 446, 60, 60}, knob("\u00b0", 0, -180.0f, 180.0f), rotationTip);
    // Order 32 follows the mute toggle of channel 12. The OSC knob below repeats these bounds,
    // this set and this tooltip but gets no focus entry; a change to one knob's place or look has
    // to be made to both.
    PageBuilder::focus(manual, 32, "head rotation", "Use for manual headrotation. Gets disabled when osc headtracking is used.");
    page.add("oscHeadtrackingKnob", "Knob", {672, 446, 60, 60}, knob("\u00b0", 0, -180.0f, 180.0f), rotationTip);

    page.add("label", "Label", {746, 452, 40, 12}, caption("PORT", theme::captionFont(), 10.0f, theme::caption), portTip);
    voskUI::TextFieldParameterSet port;
    port.hintText = "0";
    port.text = "0";
    port.font = theme::valueFont();
    port.fontBodyHeight = 12.0f;
    port.textColor = theme::text;
    port.backgroundColor = theme::field;
    // Hovering and pressing lighten the field by the same amount, so the two states look alike.
    port.hoverStateBackgroundColor = theme::field.brighter(0.15f);
    port.clickStateBackgroundColor = theme::field.brighter(0.15f);
    port.outlineColor = theme::dim;
    port.caretColor = theme::accent;
    auto& portField = page.add("headtrackingPortTextField", "TextField", {790, 449, 74, 18}, port, portTip);
    PageBuilder::focus(portField, 33, "network port for headtracking with osc", "Input the network port of your osc headtracker");

    page.add("label", "Label", {746, 480, 40, 12}, caption("STATUS", theme::captionFont(), 10.0f, theme::caption), statusTip);
    // Port available, valid message received, port blocked.
    const voskUI::TernaryLightParameterSet status{juce::Colour{0xffa6abb2}, juce::Colour{0xff2fd26a}, theme::alert, 1.0f, 2.0f, 2.0f};
    // The status set is filled by position, available, valid, blocked, while the tooltip explains
    // the blocked state first. Swapping two colours still compiles but makes the light contradict
    // its tooltip.
    auto& light = page.add("oscStatusTernaryLight", "TernaryLight", {790, 482, 20, 8}, status, statusTip);
    PageBuilder::focus(light, 34, "headtracking status");

    auto& cog = page.add("cogButton", "CogButton", {846, 10, 30, 30}, {}, "Click here to open the settings page.");
    PageBuilder::focus(cog, 35, "Settings", "Opens the settings page");
}

} // namespace

std::string mainPage()
{
    // The seed enters every uuid of the page, so changing it replaces them all even if no
    // component moves. Inserting or moving a component changes the uuids of those whose positions
    // shift.
    PageBuilder page("Design", {888, 528, "FF000000"});
    addSchematicView(page);
    addRoomView(page);
    addSetupColumn(page);
    addHeadphoneGroup(page);
    addOutputGroup(page);
    addBottomRow(page);
    return page.write();
}

} // namespace voskar::layoutgen
