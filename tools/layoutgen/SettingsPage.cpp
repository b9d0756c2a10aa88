/*
 * Builds the settings page in three steps on one PageBuilder: the preferences on the left, the ITD
 * scaling row on the right, and the calculator with the dummy head below that row. The last step
 * adds no panel of its own and lies on the one from the second step, so it has to come after it.
 * Focus orders 1 to 8 are spread over all three steps and do not follow document order: the LFE
 * check box is added first but comes seventh.
 */
#include <string>

#include "PageBuilder.h"
#include "Pages.h"
#include "Theme.h"

namespace voskar::layoutgen {
namespace {

// A left column with the three preference pairs and a right part with the ITD scaling row, the
// head-measure calculator and the dummy head with its two reference lengths.
const std::string itdTip = lines({"Here you can adjust the ITD scaling value.",
                                  "The + and - buttons do 5% steps while the value field can be used for smaller adjustments."});
// Each preference uses one text for its caption, check box and text button, so the same help
// appears wherever the pointer rests in that block.
const std::string tooltipTip = "Activate to show interactive help hints for individual UI elements and parameters.";
const std::string roomViewTip = "Activate to switch the background of the plugin and disable the main speaker selection UI.";
const std::string lfeTip = "Activate to add a 10dB gain to the LFE channel. This may be required for certain productions.";
const std::string measureTip =
    "Put in your head circumference and your ear to ear distance to calculate your ITD scaling value.";
const std::string unitTip = "Use either cm or inch for the calculation of the ITD scaling value.";

voskUI::LabelParameterSet headline(std::string text)
{
    return caption(std::move(text), theme::headlineFont(), 18.0f, theme::text);
}

// A text button drawn as plain text: the check boxes' companions.
voskUI::TextButtonParameterSet textLink(std::string text)
{
    voskUI::TextButtonParameterSet set;
    set.buttonText = std::move(text);
    set.font = theme::valueFont();
    set.fontBodyHeight = 13.0f;
    set.textColor = theme::text;
    // With fill and border transparent in every state, the switch to white is the only visible
    // reaction to hovering or pressing.
    set.hoverStateTextColor = set.clickStateTextColor = juce::Colours::white;
    set.backgroundColor = set.hoverStateBackgroundColor = set.clickStateBackgroundColor = theme::transparent;
    set.borderColor = set.hoverStateBorderColor = set.clickStateBorderColor = theme::transparent;
    set.borderThickness = 0.0f;
    return set;
}

voskUI::TextButtonParameterSet framedButton(std::string text, float fontHeight)
{
    voskUI::TextButtonParameterSet set;
    set.buttonText = std::move(text);
    set.font = theme::captionFont();
    set.fontBodyHeight = fontHeight;
    set.textColor = theme::text;
    // Hovering and pressing turn both the text and the border to accent; the fill is set for the
    // resting state alone and otherwise keeps the set's defaults.
    set.hoverStateTextColor = set.clickStateTextColor = theme::accent;
    set.backgroundColor = theme::field;
    set.borderColor = theme::dim;
    set.hoverStateBorderColor = set.clickStateBorderColor = theme::accent;
    set.borderThickness = 1.0f;
    return set;
}

// The unit is passed with its leading space, as in " cm" and " %". The ITD row and both head
// measures use one decimal.
voskUI::ValueFieldParameterSet valueField(std::string unit, std::uint64_t decimals)
{
    voskUI::ValueFieldParameterSet set;
    set.color1 = set.color2 = theme::accent;
    set.textColor = theme::accent;
    set.fontBodyHeight = 12.0f;
    set.decimalCount = decimals;
    set.unit = std::move(unit);
    return set;
}

voskUI::TextToggleParameterSet unitToggle(const char* text)
{
    voskUI::TextToggleParameterSet set;
    // The same text in both states, so the filled accent background is what marks the chosen unit.
    set.buttonOnText = set.buttonOffText = text;
    set.fontBodyHeight = 12.0f;
    set.font = theme::captionFont();
    set.offStateFontColor = theme::caption;
    set.onStateFontColor = theme::field;
    set.offBackground = {theme::transparent, theme::dim.withAlpha(0.35f), theme::dim.withAlpha(0.6f)};
    set.onBackground = {theme::accent, theme::accent.brighter(0.3f), theme::accent.darker(0.2f)};
    set.offBorder = {theme::dim, theme::caption, theme::caption};
    set.onBorder = {theme::accent, theme::accent, theme::accent};
    return set;
}

voskUI::CheckBoxParameterSet checkBox()
{
    return {theme::accent, theme::caption};
}

// The three blocks repeat every 64 pixels, with captions at y 84, 148 and 212. Inside a block the
// 12-pixel box and the 20-pixel text button share a middle line: 105 + 6 = 101 + 10 = 111. A
// fourth block would start at 276.
void addPreferences(PageBuilder& page)
{
    page.add("panelSettings", "Panel", {24, 24, 272, 480}, groupPanel());
    page.add("label", "Label", {40, 40, 200, 22}, headline("SETTINGS"));
    page.add("lineSettings", "Line", {40, 68, 240, 2}, line(1.0f, theme::divider));

    page.add("label", "Label", {40, 84, 200, 12}, groupCaption("TOOLTIP"), tooltipTip);
    page.add("tooltipCheckBox", "CheckBox", {40, 105, 12, 12}, checkBox(), tooltipTip);
    page.add("tooltipTextButton", "TextButton", {58, 101, 74, 20}, textLink("Enable tooltips"), tooltipTip);
    page.add("lineTooltipRoomView", "Line", {40, 134, 240, 2}, line(1.0f, theme::divider, 3.0f, 3.0f));

    page.add("label", "Label", {40, 148, 200, 12}, groupCaption("ROOM VIEW"), roomViewTip);
    page.add("roomViewCheckBox", "CheckBox", {40, 169, 12, 12}, checkBox(), roomViewTip);
    page.add("roomViewTextButton", "TextButton", {58, 165, 86, 20}, textLink("Enable room view"), roomViewTip);
    page.add("lineRoomViewLfe", "Line", {40, 198, 240, 2}, line(1.0f, theme::divider, 3.0f, 3.0f));

    page.add("label", "Label", {40, 212, 200, 12}, groupCaption("LFE LEVEL"), lfeTip);
    // Of the three check boxes only this one gets a focus entry. Its order 7 places it after the
    // calculate button at 6 and before the close button at 8.
    auto& lfe = page.add("lfeLevelCheckBox", "CheckBox", {40, 233, 12, 12}, checkBox(), lfeTip);
    PageBuilder::focus(lfe, 7, "lfe level +10 dB", "Increase the level of the LFE channel by 10dB");
    page.add("lfeLevelTextButton", "TextButton", {58, 229, 78, 20}, textLink("+10 dB LFE level"), lfeTip);

    page.add("settingsVirelanLogo", "VirelanLogo", {40, 462, 126, 28});
    // Stands in the gap between the two panels, the left one ending at 24 + 272 = 296 and the
    // right one starting at 318.
    page.add("columnDivider", "Line", {310, 40, 2, 448}, line(1.0f, theme::divider));
}

void addItdScaling(PageBuilder& page)
{
    // Reaches down to y 504 and so also backs the components that addCalculator places from y 268
    // on.
    page.add("panelItd", "Panel", {318, 24, 546, 480}, groupPanel());
    page.add("label", "Label", {330, 40, 300, 22}, headline("ITD PARAMETER"));
    page.add("lineItd", "Line", {330, 68, 520, 2}, line(1.0f, theme::divider));

    page.add("label", "Label", {330, 84, 300, 12}, groupCaption("ADJUSTING THE ITD"));
    page.add("lineAdjusting", "Line", {330, 100, 520, 2}, line(1.0f, theme::divider, 3.0f, 3.0f));
    voskUI::MultilineTextParameterSet explanation;
    explanation.text =
        lines({"To enhance your audio experience, you can adjust the Interaural Time Difference (ITD) to match the size of your "
               "head. The ITD is the slight difference in time it takes for ",
               "a sound to reach each ear, which helps your brain locate the direction of the sound. By customizing the ITD "
               "settings, you can ensure that the audio cues are perfectly aligned with your unique head size, providing ",
               "a more accurate and immersive listening experience."});
    explanation.textColor = theme::text;
    explanation.backgroundColor = theme::transparent;
    explanation.font = theme::bodyFont();
    explanation.fontBodyHeight = 14.0f;
    explanation.spacing = 1.2f;
    page.add("itdExplanationText", "MultilineText", {330, 108, 520, 92}, explanation);

    // Backs the value row, whose middle is y 228. The 24-pixel buttons start at 216 and the
    // 16-pixel field at 220 to share it. Minus, field and plus stand 8 pixels apart, at 342 to
    // 366, 374 to 438 and 446 to 470.
    page.add("panelItdValue", "Panel", {330, 208, 520, 40}, panel(theme::field, theme::field, 4.0f));
    page.add("itdMinusTextButton", "TextButton", {342, 216, 24, 24}, framedButton("-", 14.0f), itdTip);
    voskUI::ValueFieldParameterSet itd = valueField(" %", 1);
    auto& itdField = page.add("itdValueField", "ValueField", {374, 220, 64, 16}, itd, itdTip);
    PageBuilder::focus(itdField, 1, "ITD scaling", "Adjust the itd scaling to match your head size");
    page.add("itdPlusTextButton", "TextButton", {446, 216, 24, 24}, framedButton("+", 14.0f), itdTip);
    // The text names 100% as the default; the layout itself sets no starting value for the field.
    page.add("resetItdTextButton", "TextButton", {486, 216, 150, 24}, framedButton("RESET TO DEFAULT", 11.0f),
             "Quickly reset the ITD scaling value to 100%.");
    page.add("itdManualTextButton", "TextButton", {818, 216, 24, 24}, framedButton("?", 13.0f),
             "Click here to open the head measurement manual.");
}

void addCalculator(PageBuilder& page)
{
    page.add("label", "Label", {330, 268, 300, 12}, groupCaption("ITD CALCULATION"));
    page.add("lineCalculation", "Line", {330, 284, 300, 2}, line(1.0f, theme::divider, 3.0f, 3.0f));

    // Both measure captions go through this, so they cannot drift apart in font, height or colour.
    // It captures nothing and is local because no other function needs the look.
    const auto measureCaption = [](std::string text) { return caption(std::move(text), theme::valueFont(), 12.0f, theme::text); };
    page.add("label", "Label", {330, 300, 140, 14}, measureCaption("Head circumference"), measureTip);
    // Both measure fields are written with " cm" as their unit. The unit toggles are separate
    // components, and nothing in this layout ties them to the fields.
    auto& circumference = page.add("headCircumferenceValueField", "ValueField", {480, 299, 64, 16}, valueField(" cm", 1), measureTip);
    PageBuilder::focus(circumference, 2, "head circumference",
                       "Calculate your ITD scaling value by inputting your head measurements");
    page.add("label", "Label", {330, 326, 140, 14}, measureCaption("Ear to ear"), measureTip);
    auto& earToEar =
        page.add("intertragusDistanceValueField", "ValueField", {480, 325, 64, 16}, valueField(" cm", 1), measureTip);
    PageBuilder::focus(earToEar, 3, "ear to ear distance", "Calculate your ITD scaling value by inputting your head measurements");

    // Two toggles rather than one switch, each with its own focus order. At y 297 and 20 high they
    // are centred on the circumference field beside them, whose middle is 299 + 8 = 307.
    auto& cm = page.add("cmTextToggle", "TextToggle", {560, 297, 36, 20}, unitToggle("cm"), unitTip);
    PageBuilder::focus(cm, 4, "centimeter", "use centimeter for the calculation of the ITD scaling");
    auto& inch = page.add("inchTextToggle", "TextToggle", {600, 297, 36, 20}, unitToggle("in"), unitTip);
    PageBuilder::focus(inch, 5, "inch", "use inch for the calculation of the ITD scaling");

    // Its width of 214 lets it end at 544, level with the right edge of the two measure fields at
    // 480 + 64.
    auto& calculate = page.add("calculateTextButton", "TextButton", {330, 356, 214, 28}, framedButton("CALCULATE", 12.0f),
                               "Click to calculate your ITD scaling value based on your personal head measurements.");
    PageBuilder::focus(calculate, 6, "calculate itd sclaing value",
                       "click to calculate the ITD scaling value based on your inputted head measurements");

    // The dummy head with its height beside it and its ear-to-ear distance under it.
    page.add("zK40", "ZK40", {682, 250, 168, 252}, {},
             "The ZK40 dummy head: the head the ITD scaling value is measured against.");
    // Dashed measuring line from y 262 to 490. The height label is centred on it, 370 + 6 = 262 +
    // 114 = 376, and ends 4 pixels to its left.
    page.add("lineHeadHeight", "Line", {668, 262, 2, 228}, line(1.0f, theme::dim, 3.0f, 3.0f));
    page.add("headHeightLabel", "Label", {606, 370, 58, 12}, caption("28.0 cm", theme::valueFont(), 11.0f, theme::caption, "Right"));
    // Centred under the head: 732 + 34 = 682 + 84 = 766. Both lengths are fixed texts in
    // centimetres, so choosing inches does not convert them by anything done here.
    page.add("intertragusDistanceLabel", "Label", {732, 482, 68, 12},
             caption("15.0 cm", theme::valueFont(), 11.0f, theme::caption, "Center"));

    // Sits over the panel's top right corner, reaching 8 pixels beyond its right and top edges.
    // Without a parameter set it gets the defaults of its type.
    auto& cross = page.add("crossButton", "CrossButton", {842, 16, 30, 30});
    PageBuilder::focus(cross, 8, "close", "closes the settings page");
}

} // namespace

std::string settingsPage()
{
    // This seed differs from those of the other pages, so the settings page draws its uuids from
    // its own sequence and edits to another page leave them unchanged.
    PageBuilder page("SettingsDesign", {888, 528, "d9101012"});
    addPreferences(page);
    addItdScaling(page);
    addCalculator(page);
    return page.write();
}

} // namespace voskar::layoutgen
