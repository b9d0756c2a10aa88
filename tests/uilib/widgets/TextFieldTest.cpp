/*
 * Drives a text field with synthetic mouse events and setters, then checks it through the editor's
 * getters, its colour ids and pixels of a snapshot. portSet gives the fields their starting values
 * with colours that all differ, so a mixed-up colour shows; most tests alter their copy before
 * they build the field. Pointer events change the field's background colour id, which background
 * reads back. Text changes reach a listener only through the message loop, so that test has to
 * pump it.
 */
#include <limits>

#include <gtest/gtest.h>

#include "tests/plugin/MessageLoop.h"
#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/TextField.h"

namespace voskar::voskUI {
namespace {

TextFieldParameterSet portSet()
{
    TextFieldParameterSet set;
    set.text = "8000";
    set.backgroundColor = juce::Colour(0xff000010);
    set.hoverStateBackgroundColor = juce::Colour(0xff000020);
    set.clickStateBackgroundColor = juce::Colour(0xff000030);
    set.outlineColor = juce::Colour(0xffff0000);
    set.textColor = juce::Colour(0xff00ff00);
    set.caretColor = juce::Colour(0xff0000ff);
    return set;
}

juce::Colour background(const TextField& field)
{
    return field.findColour(juce::TextEditor::backgroundColourId);
}

TEST(TextField, BackgroundFollowsThePointer)
{
    TextField field({}, 0, portSet());
    field.setSize(80, 20);
    EXPECT_EQ(background(field), juce::Colour(0xff000010));
    const struct {
        void (juce::Component::*event)(const juce::MouseEvent&);
        juce::uint32 expected;
    } steps[] = {{&juce::Component::mouseEnter, 0xff000020},
                 {&juce::Component::mouseDown, 0xff000030},
                 {&juce::Component::mouseUp, 0xff000020},
                 {&juce::Component::mouseExit, 0xff000010}};
    // The steps share one field and depend on their order: after the release the pointer is still
    // over the field, so the colour falls back to hover and not to normal.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.expected);
        (field.*step.event)(test::mouseEvent(field, test::leftButton));
        EXPECT_EQ(background(field).getARGB(), step.expected);
        // x 75 of 80 lies right of the short text and inside the outline, so the pixel holds
        // nothing but background.
        EXPECT_EQ(test::pixel(test::snapshot(field), 75, 10).getARGB(), step.expected);
    }
}

TEST(TextField, ReadOnlyFieldShowsNoCaretAndLetsClicksThrough)
{
    auto set = portSet();
    set.isReadOnly = true;
    TextField field({}, 0, set);
    // The parent is there for hit testing: its point (50, 20) lies within the field's bounds, x 10
    // to 90 and y 10 to 30, so only a field that declines clicks lets the parent be found.
    juce::Component behind;
    behind.setSize(100, 40);
    behind.setVisible(true);
    behind.addAndMakeVisible(field);
    field.setBounds(10, 10, 80, 20);
    EXPECT_TRUE(field.isReadOnly());
    EXPECT_FALSE(field.isCaretVisible());
    EXPECT_EQ(behind.getComponentAt(50, 20), &behind);

    // These calls bypass hit testing, so the field itself has to ignore the pointer while it is
    // read-only.
    field.mouseEnter(test::mouseEvent(field, test::leftButton));
    field.mouseDown(test::mouseEvent(field, test::leftButton));
    EXPECT_EQ(background(field), juce::Colour(0xff000010));

    field.setIsReadOnly(false);
    EXPECT_TRUE(field.isCaretVisible());
    EXPECT_EQ(behind.getComponentAt(50, 20), &field);
}

TEST(TextField, TakesItsLayoutFromTheSet)
{
    auto set = portSet();
    set.isMultiLine = true;
    set.lineSpacing = 0.5f;
    set.fontBodyHeight = 18.0f;
    set.textAlignment = getJustificationByName("Right");
    TextField field({}, 0, set);
    EXPECT_TRUE(field.isMultiLine());
    // The 0.5 of the set is raised to 1, the smallest spacing the editor takes.
    EXPECT_FLOAT_EQ(field.getLineSpacing(), 1.0f);
    EXPECT_FLOAT_EQ(field.getFont().getHeight(), 18.0f);
    // 34 is juce::Justification::right (2) plus verticallyCentred (32).
    EXPECT_EQ(field.getJustificationType().getFlags(), 34);
    EXPECT_EQ(field.getLeftIndent(), 4);
    EXPECT_EQ(field.getTopIndent(), 0);
    EXPECT_EQ(field.getText(), "8000");
    // portSet leaves the hint alone, so this is the default of the parameter set.
    EXPECT_EQ(field.getTextToShowWhenEmpty(), "Hint text");

    field.setFontBodyHeight(11.0f);
    EXPECT_FLOAT_EQ(field.getFont().getHeight(), 11.0f);
    field.setIsMultiLine(false);
    EXPECT_FALSE(field.isMultiLine());
    // NaN fails every ordering comparison, so it too has to end at the lower limit of 1 instead of
    // reaching the layout.
    field.setLineSpacing(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(field.getLineSpacing(), 1.0f);
}

TEST(TextField, MultiLineFieldWrapsLongText)
{
    for (const bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine);
        auto set = portSet();
        set.isMultiLine = multiLine;
        set.text = "Head tracking listens on this port";
        // With a clear background and no outline, the glyphs are the only ink that inkRows can
        // find.
        set.backgroundColor = juce::Colours::transparentBlack;
        set.showOutline = false;
        TextField field({}, 0, set);
        field.setSize(60, 80);
        const auto [top, bottom] = test::inkRows(test::snapshot(field));
        // One line of 14 px text inks about 10 rows; wrapped, the text takes several lines.
        EXPECT_EQ(bottom - top > 24, multiLine) << "ink rows " << top << " to " << bottom;
    }
}

TEST(TextField, OutlineIsDrawnOnlyWhenShown)
{
    // The outline covers the outermost pixel column; without it that column is only half
    // covered by the background.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        auto set = portSet();
        set.showOutline = shown;
        // Text and hint are emptied so that neither can put ink near the sampled edge.
        set.text.clear();
        set.hintText.clear();
        TextField field({}, 0, set);
        field.setSize(80, 20);
        const auto edge = test::pixel(test::snapshot(field), 0, 10);
        if (shown)
            EXPECT_TRUE(test::near(edge, juce::Colour(0xffff0000)));
        else
            EXPECT_LT(edge.getAlpha(), 200);
        // The setter has to win over the set in both directions. Red tells the two cases apart: it
        // is 255 in the outline and 0 in the background.
        field.setShowOutline(!shown);
        EXPECT_EQ(test::pixel(test::snapshot(field), 0, 10).getRed() > 200, !shown);
    }
}

TEST(TextField, SetTextReachesAListenerAndSetColorsRecolours)
{
    struct Listener final : juce::TextEditor::Listener {
        void textEditorTextChanged(juce::TextEditor& editor) override { heard = editor.getText(); }
        juce::String heard;
    } listener;
    TextField field({}, 0, portSet());
    field.addListener(&listener);
    // The two bytes are one degree sign in UTF-8; a conversion byte by byte would give two
    // characters.
    field.setText(std::string("9000 \xc2\xb0"));
    // The editor posts its change message instead of calling the listener from within setText, so
    // the text is heard only once the loop runs.
    EXPECT_TRUE(halvix::test::pumpUntil([&] { return listener.heard.isNotEmpty(); }));
    EXPECT_EQ(listener.heard, juce::String::fromUTF8("9000 \xc2\xb0"));
    field.removeListener(&listener);

    // Seven different colours show up a swapped argument: text comes first, background second,
    // hover third, highlight fifth, outline sixth and caret seventh.
    field.setColors(juce::Colour(0xff111111), juce::Colour(0xff222222), juce::Colour(0xff333333), juce::Colour(0xff444444),
                    juce::Colour(0xff555555), juce::Colour(0xff666666), juce::Colour(0xff777777));
    EXPECT_EQ(background(field), juce::Colour(0xff222222));
    EXPECT_EQ(field.findColour(juce::TextEditor::textColourId), juce::Colour(0xff111111));
    EXPECT_EQ(field.findColour(juce::TextEditor::highlightColourId), juce::Colour(0xff555555));
    EXPECT_EQ(field.findColour(juce::TextEditor::outlineColourId), juce::Colour(0xff666666));
    EXPECT_EQ(field.findColour(juce::CaretComponent::caretColourId), juce::Colour(0xff777777));
    // The third colour becomes visible only once the pointer has entered.
    field.mouseEnter(test::mouseEvent(field, test::leftButton));
    EXPECT_EQ(background(field), juce::Colour(0xff333333));
}

} // namespace
} // namespace voskar::voskUI
