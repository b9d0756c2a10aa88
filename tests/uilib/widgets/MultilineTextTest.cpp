/*
 * Measures where a text widget places its ink. A helper renders a parameter set at a fixed size
 * and returns the first and last inked rows; baseline, spacing and wrapping are then judged by the
 * last row, without comparing glyph shapes. The remaining tests cover the background, the setters
 * and the accessibility role.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/MultilineText.h"

namespace voskar::voskUI {
namespace {

// White text on a transparent background, so that the ink rows are the text's.
MultilineTextParameterSet inkSet(std::string text, float spacing)
{
    MultilineTextParameterSet set;
    set.text = std::move(text);
    set.backgroundColor = juce::Colours::transparentBlack;
    set.fontBodyHeight = 16.0f;
    set.spacing = spacing;
    return set;
}

// The width of 200 set here is what the wrapping test wraps against. In the result, second is the
// lowest inked row.
std::pair<int, int> inkOf(MultilineTextParameterSet set)
{
    MultilineText text(std::move(set));
    text.setSize(200, 120);
    return test::inkRows(test::snapshot(text));
}

TEST(MultilineText, FirstBaselineLiesAtTheFontHeight)
{
    // Capitals without descenders stand on the baseline.
    EXPECT_EQ(inkOf(inkSet("HEH", 0.0f)).second, 16);
}

TEST(MultilineText, SpacingAddsItsPixelsToEveryFurtherLine)
{
    const auto tight = inkOf(inkSet("H\nH\nH", 0.0f)).second;
    const auto spaced = inkOf(inkSet("H\nH\nH", 4.0f)).second;
    // Three lines have two gaps, so 4 pixels of spacing move the last line by 8; two lines move by
    // 4. The first line gets no spacing of its own.
    EXPECT_EQ(spaced - tight, 8);
    EXPECT_EQ(inkOf(inkSet("H\nH", 4.0f)).second - inkOf(inkSet("H\nH", 0.0f)).second, 4);
}

TEST(MultilineText, LongTextWrapsAtTheWidth)
{
    const auto oneLine = inkOf(inkSet("HHHH", 0.0f));
    const auto wrapped = inkOf(inkSet("HHHH HHHH HHHH HHHH HHHH HHHH HHHH HHHH HHHH", 0.0f));
    // The font is the same, so lower ink can come only from a further line.
    EXPECT_GT(wrapped.second, oneLine.second);
}

TEST(MultilineText, EmptyTextDrawsOnlyTheBackground)
{
    auto set = inkSet("", 0.0f);
    set.backgroundColor = juce::Colour(0xff203040);
    MultilineText text(set);
    text.setSize(40, 40);
    const auto image = test::snapshot(text);
    for (const auto& [x, y] : {std::pair{0, 0}, {20, 12}, {39, 39}})
        EXPECT_EQ(test::pixel(image, x, y), juce::Colour(0xff203040));
}

TEST(MultilineText, SettersReachTheDrawing)
{
    MultilineText text(inkSet("HEH", 0.0f));
    text.setSize(200, 60);
    text.setFontBodyHeight(30.0f);
    // The baseline follows the font height, so going from 16 to 30 moves the last inked row to 30.
    EXPECT_EQ(test::inkRows(test::snapshot(text)).second, 30);
    text.setBackgroundColor(juce::Colour(0xff203040));
    text.setTextColor(juce::Colour(0xff00ff00));
    text.setText("");
    EXPECT_EQ(test::pixel(test::snapshot(text), 100, 50), juce::Colour(0xff203040));
}

TEST(MultilineText, IsAStaticTextThatTakesKeyboardFocus)
{
    MultilineText text(MultilineTextParameterSet{});
    EXPECT_TRUE(text.getWantsKeyboardFocus());
    const auto handler = text.createAccessibilityHandler();
    // Stops the test here on null, since the next lines dereference the handler.
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::staticText);
    EXPECT_EQ(handler->getValueInterface(), nullptr);
    EXPECT_EQ(handler->getTextInterface(), nullptr);
}

TEST(MultilineText, SetTextKeepsUtf8)
{
    MultilineText text(MultilineTextParameterSet{});
    // The text holds bytes above 127, which juce::String accepts from a char pointer only through
    // an explicit decoder such as fromUTF8.
    text.setText(juce::String::fromUTF8("Kopfh\xc3\xb6rer 90\xc2\xb0"));
    EXPECT_EQ(text.getText(), juce::String::fromUTF8("Kopfh\xc3\xb6rer 90\xc2\xb0"));
}

} // namespace
} // namespace voskar::voskUI
