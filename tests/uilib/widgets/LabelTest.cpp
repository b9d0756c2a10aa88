/*
 * Checks that a Label carries its parameter set into juce::Label and that its text colour follows
 * the pointer and the enabled state. The tests call the mouse handlers directly, in the order
 * enter, down, up, exit, and read the colour back through shown(). colouredSet() gives the three
 * states different colours, so a single comparison tells which state is in force.
 */
#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/Label.h"

namespace voskar::voskUI {
namespace {

const juce::Colour normalColour(0xff102030);
const juce::Colour hoverColour(0xff405060);
const juce::Colour clickColour(0xff708090);

LabelParameterSet colouredSet()
{
    LabelParameterSet set;
    set.text = "DRY";
    set.textColor = normalColour;
    set.hoverStateTextColor = hoverColour;
    set.clickStateTextColor = clickColour;
    set.fontBodyHeight = 20.0f;
    set.textAlignment = getJustificationByName("Right");
    return set;
}

juce::Colour shown(const Label& label)
{
    // Reads the colour id that juce::Label itself uses for its text, so a state change is visible
    // here only if Label stores its current colour under that id.
    return label.findColour(juce::Label::textColourId);
}

TEST(Label, IsBuiltFromItsSet)
{
    Label label(colouredSet());
    EXPECT_EQ(label.getText(), "DRY");
    EXPECT_EQ(shown(label), normalColour);
    EXPECT_EQ(label.findColour(juce::Label::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ(label.getFont().getHeight(), 20.0f);
    EXPECT_EQ(label.getJustificationType().getFlags(), getJustificationByName("Right").flags);
    EXPECT_NE(label.getCachedComponentImage(), nullptr) << "drawn through an image cache";

    // The text is drawn in the text colour, right-aligned.
    label.setSize(120, 30);
    const auto image = test::snapshot(label);
    // Matching pixels are split at x = 60: column 59 counts as left, column 60 as right.
    bool rightHalf = false;
    bool leftHalf = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            if (test::near(image.getPixelAt(x, y), normalColour))
                (x < 60 ? leftHalf : rightHalf) = true;
    EXPECT_TRUE(rightHalf);
    EXPECT_FALSE(leftHalf);
}

TEST(Label, TextColourFollowsThePointer)
{
    Label label(colouredSet());
    label.setSize(60, 20);
    const auto event = test::mouseEvent(label, test::leftButton);
    label.mouseEnter(event);
    EXPECT_EQ(shown(label), hoverColour);
    label.mouseDown(event);
    EXPECT_EQ(shown(label), clickColour);
    label.mouseUp(event);
    EXPECT_EQ(shown(label), hoverColour) << "still over it after the click";
    label.mouseExit(event);
    EXPECT_EQ(shown(label), normalColour);

    // The pointer has left and the colour is back to normal, so any other colour below would come
    // from a handler reacting while disabled.
    label.setEnabled(false);
    label.mouseEnter(event);
    label.mouseDown(event);
    EXPECT_EQ(shown(label), normalColour) << "a disabled label does not react";
    label.mouseUp(event);
    EXPECT_EQ(shown(label), normalColour);
}

TEST(Label, SettersChangeTextColourFontAndAlignment)
{
    Label label(colouredSet());
    label.setText("WET");
    EXPECT_EQ(label.getText(), "WET");
    label.setTextColor(juce::Colours::red);
    EXPECT_EQ(shown(label), juce::Colours::red);
    label.setHoverStateTextColor(juce::Colours::green);
    EXPECT_EQ(shown(label), juce::Colours::red) << "the hover colour waits for the pointer";
    label.mouseEnter(test::mouseEvent(label, test::leftButton));
    EXPECT_EQ(shown(label), juce::Colours::green);

    // The height moves away from the set's 20 before the typeface is swapped, so the check after
    // setFont() can tell a kept height from a reset one.
    label.setFontBodyHeight(11.0f);
    EXPECT_EQ(label.getFont().getHeight(), 11.0f);
    label.setFont(getHeeboMediumFont());
    EXPECT_EQ(label.getFont().getHeight(), 11.0f) << "a new font keeps the height";
    EXPECT_EQ(label.getFont().getTypefaceName(), getHeeboMediumFont().getTypefaceName());
    label.setTextAlignment(getJustificationByName("Center"));
    // 36 is juce's horizontallyCentred (4) plus verticallyCentred (32).
    EXPECT_EQ(label.getJustificationType().getFlags(), 36);
}

} // namespace
} // namespace voskar::voskUI
