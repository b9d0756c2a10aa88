/*
 * Supplies filled-in parameter sets, one of a type, and an equality check for sets held in
 * std::any. nonDefaultSets builds the samples in a fixed order and returns them by value, so a
 * caller may change its copy. The values have two duties: their texts must differ from those of
 * the defaults, and they must survive a write and a read unchanged. sameSet does the comparison,
 * since std::any has no equality of its own; it tries the types of ParameterSetTypes in turn.
 */
#include "SampleSets.h"

#include "uilib/layout/ParameterSets.h"

namespace voskar::voskUI::testing {

namespace {

juce::Colour argb(juce::uint32 value)
{
    return juce::Colour{value};
}

// The tuple pointer is never read; it lets the compiler deduce Sets from ParameterSetTypes. The
// fold tries one type after another and stops at the first that both values hold with equal
// contents. Sets of different types, two empty std::any values and types outside the list give
// false.
template <typename... Sets>
bool sameSetOf(const std::any& first, const std::any& second, std::tuple<Sets...>*)
{
    // The type tests must stay in front of the casts: any_cast to a reference throws
    // std::bad_any_cast on the wrong type, and && skips it in that case.
    return ((first.type() == typeid(Sets) && second.type() == typeid(Sets) &&
             std::any_cast<const Sets&>(first) == std::any_cast<const Sets&>(second)) ||
            ...);
}

} // namespace

bool sameSet(const std::any& first, const std::any& second)
{
    return sameSetOf(first, second, static_cast<ParameterSetTypes*>(nullptr));
}

// A field added to a set needs a value here whose written text differs from the default's. One
// sample per type is enough, as sampleComponents looks samples up by type and takes the first.
// Floats such as 0.125 and 3.75 are exact in binary and fit into six decimals, so they read back
// equal.
std::vector<std::any> nonDefaultSets()
{
    std::vector<std::any> sets;

    TernaryLightParameterSet ternaryLight;
    ternaryLight.state1Color = argb(0xff010203);
    ternaryLight.state2Color = argb(0x80040506);
    // Alpha is 0 while the other bytes are set: a transparent colour must keep its red, green and
    // blue parts through the text.
    ternaryLight.state3Color = argb(0x00070809);
    ternaryLight.borderThickness = 1.5f;
    ternaryLight.innerCornerSize = 0.25f;
    ternaryLight.outerCornerSize = 3.75f;
    sets.emplace_back(ternaryLight);

    TernaryButtonParameterSet ternaryButton;
    // The text holds characters with a special meaning in XML, and the round trip must return them
    // unchanged.
    ternaryButton.buttonText = "Three <states> & \"quotes\"";
    ternaryButton.font = getFontByName("Fira Sans Bold");
    ternaryButton.fontBodyHeight = 12.5f;
    ternaryButton.borderThickness = 1.25f;
    ternaryButton.cornerSize = 4.5f;
    ternaryButton.backgroundColor = argb(0xff111213);
    // The state number goes into the lowest byte, so 0xff210002 is the hover text colour of state
    // 2. All 18 values differ, so a key read into the wrong field or state breaks the comparison.
    for (juce::uint32 state = 0; state < 3; ++state) {
        auto& colors = ternaryButton.stateColors[state];
        colors.textColor = argb(0xff200000 + state);
        colors.hoverStateTextColor = argb(0xff210000 + state);
        colors.clickStateTextColor = argb(0xff220000 + state);
        colors.borderColor = argb(0xff230000 + state);
        colors.hoverStateBorderColor = argb(0xff240000 + state);
        colors.clickStateBorderColor = argb(0xff250000 + state);
    }
    sets.emplace_back(ternaryButton);

    TextButtonParameterSet textButton;
    textButton.buttonText = "Reset";
    textButton.font = getFontByName("Lato Medium");
    textButton.fontBodyHeight = 11.0f;
    textButton.textColor = argb(0xff300001);
    textButton.hoverStateTextColor = argb(0xff300002);
    textButton.clickStateTextColor = argb(0xff300003);
    textButton.backgroundColor = argb(0xff300004);
    textButton.hoverStateBackgroundColor = argb(0xff300005);
    textButton.clickStateBackgroundColor = argb(0xff300006);
    textButton.borderColor = argb(0xff300007);
    textButton.hoverStateBorderColor = argb(0xff300008);
    textButton.clickStateBorderColor = argb(0xff300009);
    textButton.borderThickness = 0.5f;
    textButton.cornerSize = 8.0f;
    sets.emplace_back(textButton);

    LabelParameterSet label;
    label.text = "Master gain";
    label.textColor = argb(0xff400001);
    label.hoverStateTextColor = argb(0xff400002);
    label.clickStateTextColor = argb(0xff400003);
    label.font = getFontByName("Unit Pro Bold");
    label.fontBodyHeight = 9.5f;
    // Left is the label's default, so the sample takes Right; the text field below defaults to
    // Center and can take Left.
    label.textAlignment = getJustificationByName("Right");
    sets.emplace_back(label);

    MultilineTextParameterSet multilineText;
    // The line break is part of the value and must come back as it is.
    multilineText.text = "First line\nsecond line";
    multilineText.textColor = argb(0xff500001);
    multilineText.backgroundColor = argb(0x7f500002);
    multilineText.font = getFontByName("Heebo Light");
    multilineText.fontBodyHeight = 13.0f;
    multilineText.spacing = 1.5f;
    multilineText.textAlignment = getJustificationByName("Center");
    sets.emplace_back(multilineText);

    TextFieldParameterSet textField;
    textField.hintText = "Port";
    textField.text = "7001";
    textField.font = getFontByName("Fira Sans Light");
    textField.fontBodyHeight = 15.0f;
    textField.textColor = argb(0xff600001);
    textField.backgroundColor = argb(0xff600002);
    textField.hoverStateBackgroundColor = argb(0xff600003);
    textField.clickStateBackgroundColor = argb(0xff600004);
    textField.highlightColor = argb(0xff600005);
    textField.outlineColor = argb(0xff600006);
    textField.caretColor = argb(0xff600007);
    textField.textAlignment = getJustificationByName("Left");
    textField.isReadOnly = true;
    textField.isMultiLine = true;
    textField.lineSpacing = 2.25f;
    // The outline is on by default, so the non-default value is false.
    textField.showOutline = false;
    sets.emplace_back(textField);

    DropDownMenuParameterSet dropDownMenu;
    dropDownMenu.fontBodyHeight = 12.0f;
    dropDownMenu.borderThickness = 1.0f;
    dropDownMenu.fontColor = argb(0xff700001);
    dropDownMenu.hoverStateHeaderFontColor = argb(0xff700002);
    dropDownMenu.clickStateHeaderFontColor = argb(0xff700003);
    dropDownMenu.arrowColor = argb(0xff700004);
    dropDownMenu.hoverStateArrowColor = argb(0xff700005);
    dropDownMenu.clickStateArrowColor = argb(0xff700006);
    dropDownMenu.borderColor = argb(0xff700007);
    dropDownMenu.hoverStateHeaderBorderColor = argb(0xff700008);
    dropDownMenu.clickStateHeaderBorderColor = argb(0xff700009);
    dropDownMenu.backgroundColor = argb(0xff70000a);
    dropDownMenu.selectionBackgroundColor = argb(0xff70000b);
    sets.emplace_back(dropDownMenu);

    TextToggleParameterSet textToggle;
    textToggle.buttonOnText = "S";
    textToggle.buttonOffText = "";
    textToggle.fontBodyHeight = 10.0f;
    textToggle.font = getFontByName("Fira Sans Medium");
    textToggle.offStateFontColor = argb(0xff800001);
    textToggle.onStateFontColor = argb(0xff800002);
    // Four groups of three colours, written as twelve separate keys. The low byte runs on from 3
    // to 14, so no two groups share a colour and a key read into the wrong group shows.
    textToggle.offBackground = {argb(0xff800003), argb(0xff800004), argb(0xff800005)};
    textToggle.onBackground = {argb(0xff800006), argb(0xff800007), argb(0xff800008)};
    textToggle.offBorder = {argb(0xff800009), argb(0xff80000a), argb(0xff80000b)};
    textToggle.onBorder = {argb(0xff80000c), argb(0xff80000d), argb(0xff80000e)};
    textToggle.disabledBackgroundColor = argb(0xff80000f);
    textToggle.disabledBorderColor = argb(0xff800010);
    sets.emplace_back(textToggle);

    TextToggleParameterSetBasic textToggleBasic;
    textToggleBasic.buttonOnText = "cm";
    textToggleBasic.buttonOffText = "in";
    textToggleBasic.fontBodyHeight = 8.5f;
    sets.emplace_back(textToggleBasic);

    CheckBoxParameterSet checkBox;
    checkBox.backgroundColor = argb(0xff900001);
    checkBox.outlineColor = argb(0x00eaeaea);
    sets.emplace_back(checkBox);

    PowerToggleParameterSet powerToggle;
    powerToggle.activeFillColor = argb(0xffa00001);
    powerToggle.activeHoverColor = argb(0xffa00002);
    powerToggle.activeClickColor = argb(0xffa00003);
    powerToggle.inactiveFillColor = argb(0xffa00004);
    powerToggle.inactiveHoverColor = argb(0xffa00005);
    powerToggle.inactiveClickColor = argb(0xffa00006);
    // The four flags are the reverse of their defaults, for instance bottom left from 1 to 0 and
    // bottom right from 0 to 1.
    powerToggle.curveTopLeft = false;
    powerToggle.curveTopRight = true;
    powerToggle.curveBottomLeft = false;
    powerToggle.curveBottomRight = true;
    powerToggle.cornerSize = 2.5f;
    sets.emplace_back(powerToggle);

    KnobParameterSet knob;
    knob.fontBodyHeight = 18.0f;
    knob.decimalCount = 1;
    knob.fillbarThickness = 4.5f;
    knob.color1 = argb(0xffb00001);
    knob.color2 = argb(0xffb00002);
    knob.fillbarBackgroundColor = argb(0xffb00003);
    knob.backgroundColor = argb(0xffb00004);
    knob.showKiloUnits = true;
    // The largest value a 32-bit unsigned field takes; one more, 4294967296, is rejected on
    // reading.
    knob.numberOfDigits = 4294967295u;
    knob.segmentCount = 12;
    knob.inwardSegmentCount = 24;
    knob.startAngle = -150.0f;
    knob.endAngle = 150.0f;
    knob.origin = -0.5f;
    knob.borderColor = argb(0xffb00005);
    knob.borderThickness = 0.75f;
    knob.textColor = argb(0xffb00006);
    knob.inwardSegmentDividerColor = argb(0xffb00007);
    // The leading blank belongs to the unit and must not be trimmed.
    knob.unit = " dB";
    knob.needleThickness = 2.0f;
    knob.needleLength = 20.0f;
    knob.inwardSegmentDividerThickness = 1.0f;
    knob.inwardSegmentDividerLength = 6.0f;
    knob.highlightColor = argb(0xffb00008);
    knob.showDrawableKnob = true;
    knob.caretColor = argb(0xffb00009);
    sets.emplace_back(knob);

    ZK40ParameterSet zk40;
    zk40.visibilityHoldTime = 2.0f;
    zk40.fadeInTime = 0.125f;
    zk40.fadeOutTime = 0.375f;
    // This field is signed, so a negative value must come back too; its default is 60.
    zk40.percentageRange = -40;
    sets.emplace_back(zk40);

    LineParameterSet line;
    line.thickness = 1.0f;
    // Zero is a value in its own right here, since the default dash length is 5.
    line.dashLength = 0.0f;
    line.gapLength = 3.0f;
    line.color = argb(0xffc00001);
    line.direction = LineParameterSet::Direction::topRightToBottomLeft;
    sets.emplace_back(line);

    LinearSliderParameterSet linearSlider;
    linearSlider.fontBodyHeight = 10.5f;
    linearSlider.decimalCount = 2;
    linearSlider.fillbarThickness = 2.0f;
    linearSlider.color1 = argb(0xffd00001);
    linearSlider.color2 = argb(0xffd00002);
    linearSlider.thumbColor = argb(0xffd00003);
    linearSlider.backgroundColor = argb(0xffd00004);
    linearSlider.showValueField = false;
    linearSlider.thumbRadius = 6;
    linearSlider.origin = 0.5f;
    linearSlider.highlightColor = argb(0xffd00005);
    linearSlider.caretColor = argb(0xffd00006);
    sets.emplace_back(linearSlider);

    PanelParameterSet panel;
    panel.color1 = argb(0xffe00001);
    panel.color2 = argb(0xffe00002);
    panel.gradientType = 1;
    panel.cornerSize = 0.0f;
    sets.emplace_back(panel);

    MeterParameterSet meter;
    meter.indicatorColor = argb(0xfff00001);
    meter.indicatorThickness = 2.0f;
    meter.color1 = argb(0xfff00002);
    meter.color2 = argb(0xfff00003);
    // 1 is written as LeftToRight; a number without a name, such as 2, makes writeParameterSet
    // throw.
    meter.orientation = 1;
    meter.cornerRadius = 0.5f;
    sets.emplace_back(meter);

    ValueFieldParameterSet valueField;
    valueField.color1 = argb(0xff0a0001);
    valueField.color2 = argb(0xff0a0002);
    valueField.gradientDirection = 1;
    valueField.textColor = argb(0xff0a0003);
    valueField.fontBodyHeight = 11.5f;
    // Zero decimals differ from the default of 2.
    valueField.decimalCount = 0;
    valueField.borderThickness = 1.0f;
    valueField.cornerSize = 1.0f;
    valueField.highlightColor = argb(0xff0a0004);
    valueField.unit = " cm";
    valueField.caretColor = argb(0xff0a0005);
    sets.emplace_back(valueField);

    return sets;
}

} // namespace voskar::voskUI::testing
