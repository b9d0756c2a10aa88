/*
 * Exercises a slider that shows its value as fixed-point text with a unit and, on request,
 * replaces that text with an editor holding the bare number. Each test builds its own Field and
 * drives the slider directly, without a window. The label belongs to the slider and is reached
 * through its look-and-feel, which also holds the settings that a newly created label takes over.
 * Editing runs from showTextBox or a double-click, through the editor's text, to hideTextBox,
 * which parses the text and commits it.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "tests/plugin/MessageLoop.h"
#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/ValueField.h"

namespace voskar::voskUI {
namespace {

// Text, highlight and caret get three different colours, so a colour that ends up in the wrong
// role fails a check.
ValueFieldParameterSet lengthSet()
{
    ValueFieldParameterSet set;
    set.decimalCount = 1;
    set.unit = " cm";
    set.textColor = juce::Colour(0xff00ff00);
    set.highlightColor = juce::Colour(0xff0000ff);
    set.caretColor = juce::Colour(0xffff0000);
    return set;
}

struct Field {
    explicit Field(const ValueFieldParameterSet& set = lengthSet()) : field(set) { field.setSize(60, 20); }

    // Looks the label up on each call, because JUCE deletes and recreates it on a look or text box
    // style change and a kept reference would dangle. The field must have a text box; a test that
    // removes it asks the look-and-feel instead.
    DraggableLabel& textBox()
    {
        auto* label = field.getSliderLookAndFeel().getTextBox();
        EXPECT_NE(label, nullptr);
        return *label;
    }

    // Null while the label is not being edited, which is how the tests tell an open editor from a
    // closed one.
    juce::TextEditor* editor() { return textBox().getCurrentTextEditor(); }

    ValueField field;
};

TEST(ValueField, ShowsTheFixedValueWithItsUnit)
{
    Field f;
    f.field.setValue(57.3);
    EXPECT_EQ(f.textBox().getText(), "57.3 cm");
    f.field.setUnit(" mm");
    EXPECT_EQ(f.textBox().getText(), "57.3 mm");
    EXPECT_EQ(f.field.getValue(), 57.3);

    f.field.setDecimalCount(0);
    // Rounded, not cut: 99.6 without decimals reads 100, not 99.
    f.field.setValue(99.6);
    EXPECT_EQ(f.textBox().getText(), "100 mm");

    // Layouts may hold any 64-bit count; a double carries no more than the clamped decimals.
    f.field.setDecimalCount(std::numeric_limits<std::uint64_t>::max());
    // 1.5 is exact in binary, so every decimal after the 5 is zero; 57.3 would show its binary
    // rounding error that far out.
    f.field.setValue(1.5);
    EXPECT_EQ(f.textBox().getText(), "1.50000000000000000000 mm");
    f.field.showTextBox();
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->getText(), "1.50000000000000000000");
}

TEST(ValueField, DoubleClickOpensAnEditorWithTheBareNumberThatStaysOpen)
{
    Field f;
    f.field.setValue(57.3);
    f.field.mouseDoubleClick(test::mouseEvent(f.field, test::leftButton));
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->getText(), "57.3");
    // The whole number starts out selected, so the first key typed replaces it.
    EXPECT_EQ(f.editor()->getHighlightedText(), "57.3");
    EXPECT_EQ(f.editor()->findColour(juce::TextEditor::highlightColourId), juce::Colour(0xff0000ff));
    EXPECT_EQ(f.editor()->findColour(juce::CaretComponent::caretColourId), juce::Colour(0xffff0000));
    EXPECT_EQ(f.editor()->findColour(juce::TextEditor::textColourId), juce::Colour(0xff00ff00));

    // A posted change notification would commit and close it while the label has no focus.
    halvix::test::pumpMessages(50);
    EXPECT_NE(f.editor(), nullptr);
}

TEST(ValueField, EditorOfKiloUnitsHoldsTheWholeNumber)
{
    Field f;
    // Widened first, since the default maximum of 100 would clamp 1234; the interval of 0 turns
    // snapping off.
    f.field.setRange(0.0, 20000.0, 0.0);
    f.field.getSliderLookAndFeel().setShowKiloUnits(true);
    f.field.setValue(1234.0);
    f.field.showTextBox();
    ASSERT_NE(f.editor(), nullptr);
    // The text is parsed back on commit, so a number shortened to thousands here would change the
    // value.
    EXPECT_EQ(f.editor()->getText(), "1234");
}

TEST(ValueField, EditorTakesOnlyDigitsSignsAndPoints)
{
    Field f;
    f.field.showTextBox();
    ASSERT_NE(f.editor(), nullptr);
    // insertTextAtCaret is the way typed and pasted text enters, so the editor's input filter
    // applies; the letters and the space go, while the sign, digits and point stay in order.
    f.editor()->insertTextAtCaret("a-1x.5 cm");
    EXPECT_EQ(f.editor()->getText(), "-1.5");
}

TEST(ValueField, CommitsTypedNumbersAndKeepsTheValueForTextWithoutALeadingNumber)
{
    // Only a number at the very start counts: "7-" gives 7, while "--5" and "-." have none and
    // leave 12. A number beyond the range is clamped, so 999 becomes 100.
    const struct {
        const char* typed;
        double expected;
    } cases[] = {{"60", 60.0}, {"-5.5", -5.5}, {"", 12.0}, {"-", 12.0}, {".", 12.0}, {"999", 100.0}, {"7-", 7.0},
                 {"-.5", -0.5}, {"--5", 12.0}, {"-.", 12.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Field f;
        // Starting from 12 rather than 0 separates a kept value from text that was converted to
        // zero.
        f.field.setValue(12.0);
        f.field.showTextBox();
        ASSERT_NE(f.editor(), nullptr);
        // Sent without a change notification, so the commit can come only from hideTextBox.
        f.editor()->setText(c.typed, false);
        // The argument says whether to discard the editor's contents; false commits them.
        f.field.hideTextBox(false);
        EXPECT_EQ(f.field.getValue(), c.expected);
        EXPECT_EQ(f.editor(), nullptr);
    }
}

TEST(ValueField, TextParsingReadsTheLeadingNumberAndIgnoresTheUnit)
{
    Field f;
    f.field.setValue(12.0);
    // Parsing does not set the value, so 12 stays the fallback for each line here. Leading spaces
    // are skipped but letters are not: " 7.5" gives 7.5, while "cm 5" gives 12.
    EXPECT_EQ(f.field.getValueFromText("60 cm"), 60.0);
    EXPECT_EQ(f.field.getValueFromText(" cm"), 12.0);
    EXPECT_EQ(f.field.getValueFromText(" 7.5"), 7.5);
    EXPECT_EQ(f.field.getValueFromText("cm 5"), 12.0);
}

TEST(ValueField, DisabledFieldOpensNoEditorAndDisablingDropsAnOpenOne)
{
    Field f;
    f.field.setValue(12.0);
    f.field.setEnabled(false);
    f.field.mouseDoubleClick(test::mouseEvent(f.field, test::leftButton));
    f.field.showTextBox();
    EXPECT_EQ(f.editor(), nullptr);

    f.field.setEnabled(true);
    f.field.showTextBox();
    ASSERT_NE(f.editor(), nullptr);
    f.editor()->setText("5", false);
    // Disabling throws the typed 5 away instead of committing it, so both the value and the label
    // stay at 12.
    f.field.setEnabled(false);
    EXPECT_EQ(f.editor(), nullptr);
    EXPECT_EQ(f.field.getValue(), 12.0);
    EXPECT_EQ(f.textBox().getText(), "12.0 cm");
}

TEST(ValueField, OutlineIsInsetByHalfTheBorderAndAPixel)
{
    auto set = lengthSet();
    // The inset is 0.75 / 2 + 1 = 1.375 on each side, which leaves 36 - 2.75 = 33.25 by 12 - 2.75
    // = 9.25.
    set.borderThickness = 0.75f;
    Field f(set);
    f.field.setSize(36, 12);
    EXPECT_EQ(f.field.getOutlineBounds(), juce::Rectangle<float>(1.375f, 1.375f, 33.25f, 9.25f));
    // 2 - 2.75 would be negative; the size stops at zero while the corner stays at the inset.
    f.field.setSize(2, 2);
    EXPECT_EQ(f.field.getOutlineBounds(), juce::Rectangle<float>(1.375f, 1.375f, 0.0f, 0.0f));
}

TEST(ValueField, OutlineGradientRunsAlongItsDirection)
{
    // A thick square outline: its left, right, top and bottom sides show the gradient's ends.
    auto set = lengthSet();
    // Invisible text keeps the label from painting over the centre pixel, which must stay
    // transparent.
    set.textColor = juce::Colours::transparentBlack;
    // The inset is 4 / 2 + 1 = 3, so the stroke covers 1 to 5 and, on the far side, 95 to 99. The
    // samples at 3 and 96 lie inside it.
    set.borderThickness = 4.0f;
    set.cornerSize = 0.0f;
    set.color1 = juce::Colour(0xffff0000);
    set.color2 = juce::Colour(0xff0000ff);
    // A direction of 7 runs left to right, just as 0 does.
    const struct {
        std::uint32_t direction;
        bool vertical;
    } cases[] = {{0, false}, {1, true}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        Field f(set);
        f.field.setSize(100, 100);
        f.field.setGradientDirection(c.direction);
        const auto image = test::snapshot(f.field);
        const auto start = test::pixel(image, c.vertical ? 50 : 3, c.vertical ? 3 : 50);
        const auto end = test::pixel(image, c.vertical ? 50 : 96, c.vertical ? 96 : 50);
        // The samples sit slightly inside the ends, so a little of the other colour may be mixed
        // in.
        EXPECT_GT(start.getRed(), 240);
        EXPECT_GT(end.getBlue(), 240);
        EXPECT_EQ(test::pixel(image, 50, 50).getAlpha(), 0) << "the inside is not filled";
    }
}

TEST(ValueField, TextColourReachesTheCurrentBoxAndARebuiltBoxKeepsTheLabelSettings)
{
    Field f;
    f.field.setTextColor(juce::Colour(0xffabcdef));
    EXPECT_EQ(f.textBox().findColour(juce::Label::textColourId), juce::Colour(0xffabcdef));
    EXPECT_EQ(f.textBox().findColour(juce::Label::textWhenEditingColourId), juce::Colour(0xffabcdef));

    auto& look = f.field.getSliderLookAndFeel();
    // Set on the look-and-feel rather than on the label, so that these values outlive the label.
    look.setNumberOfDigits(5);
    look.setFontBodyHeight(20.0f);
    f.field.setDecimalCount(3);
    EXPECT_FLOAT_EQ(f.textBox().getFont().getHeight(), 20.0f);

    // JUCE replaces the label on a look change; the new one gets the field's own text colour.
    f.field.sendLookAndFeelChange();
    auto& rebuilt = f.textBox();
    EXPECT_EQ(rebuilt.findColour(juce::Label::textColourId), juce::Colour(0xff00ff00));
    EXPECT_EQ(rebuilt.findColour(juce::TextEditor::highlightColourId), juce::Colour(0xff0000ff));
    EXPECT_EQ(rebuilt.findColour(juce::CaretComponent::caretColourId), juce::Colour(0xffff0000));
    EXPECT_EQ(rebuilt.getDecimalCount(), 3u);
    EXPECT_EQ(rebuilt.getNumberOfDigits(), 5u);
    EXPECT_FLOAT_EQ(rebuilt.getFont().getHeight(), 20.0f);
}

TEST(ValueField, SettersWithoutATextBoxAreSafeAndReachTheNextOne)
{
    Field f;
    auto& look = f.field.getSliderLookAndFeel();
    // Removes the label, so the setters below have only the look-and-feel to store their values in
    // until a new label is created.
    f.field.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    EXPECT_EQ(look.getTextBox(), nullptr);

    // Not checked on the new label, because a rebuilt one takes the field's own text colour, as
    // the test above shows.
    f.field.setTextColor(juce::Colours::white);
    f.field.setDecimalCount(2);
    look.setFontBodyHeight(18.0f);
    look.setNumberOfDigits(4);
    look.setShowKiloUnits(true);
    look.setHighlightColor(juce::Colour(0xff123456));
    look.setCaretColor(juce::Colour(0xff654321));

    f.field.setTextBoxStyle(juce::Slider::TextBoxBelow, false, 60, 20);
    auto& label = f.textBox();
    EXPECT_EQ(label.getDecimalCount(), 2u);
    EXPECT_EQ(label.getNumberOfDigits(), 4u);
    EXPECT_TRUE(label.getShowKiloUnits());
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 18.0f);
    EXPECT_EQ(label.findColour(juce::TextEditor::highlightColourId), juce::Colour(0xff123456));
    EXPECT_EQ(label.findColour(juce::CaretComponent::caretColourId), juce::Colour(0xff654321));
}

TEST(ValueField, TextBoxLetsPressesThroughToTheField)
{
    Field f;
    // JUCE components start out invisible, and getComponentAt finds nothing in an invisible one.
    f.field.setVisible(true);
    // The label covers the whole field, yet the hit is the field itself; otherwise the label would
    // swallow the presses that drag the value.
    EXPECT_EQ(f.field.getComponentAt(30, 10), &f.field);
    EXPECT_EQ(f.textBox().getBounds(), f.field.getLocalBounds());

    // A plain click drags nothing open: only a double-click edits.
    f.field.mouseDown(test::mouseEvent(f.field, test::leftButton));
    f.field.mouseUp(test::mouseEvent(f.field, test::leftButton));
    EXPECT_EQ(f.editor(), nullptr);
}

} // namespace
} // namespace voskar::voskUI
