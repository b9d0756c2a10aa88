/*
 * Checks the lookup tables for colours, justifications, orientations and gradient directions,
 * including how each treats input it does not know. The lookups differ there: colour indices,
 * justification names and flags, and orientation numbers raise std::out_of_range, while an unknown
 * orientation name quietly becomes 0.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "uilib/media/ConstantTables.h"

namespace voskar::voskUI {
namespace {

TEST(ColorCollection, IndexesNormalHoverAndDownAndRejectsAnyOtherIndex)
{
    ColorCollection colors{juce::Colour{0xff000001}, juce::Colour{0xff000002}, juce::Colour{0xff000003}};
    EXPECT_EQ(colors[0], colors.normal);
    EXPECT_EQ(colors[1], colors.hover);
    EXPECT_EQ(colors[2], colors.down);

    // Writing through the index must change the named field, so the operator has to return a
    // reference and not a copy.
    colors[1] = juce::Colour{0xff0000ff};
    EXPECT_EQ(colors.hover, juce::Colour{0xff0000ff});

    // The const reference selects the const operator; the assignment further down goes through the
    // non-const one, so both range checks are exercised. Index 3 is the first one past the end.
    const auto& constColors = colors;
    for (const std::size_t index : {std::size_t{3}, std::size_t{100}}) {
        SCOPED_TRACE(index);
        try {
            (void)constColors[index];
            FAIL() << "no exception";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "ColorCollection: index out of range.");
        }
        EXPECT_THROW(colors[index] = juce::Colours::red, std::out_of_range);
    }
}

TEST(JustificationTable, MapsNamesAndFlagsBothWays)
{
    struct Case {
        std::int32_t flags;
        const char* name;
    };
    const Case cases[] = {
        {juce::Justification::centredLeft, "Left"},
        {juce::Justification::centred, "Center"},
        {juce::Justification::centredRight, "Right"},
    };
    // Guards the row access below and makes an added table row fail until it has a case here.
    ASSERT_EQ(getJustificationTable().size(), std::size(cases));
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const auto& [flags, name] = cases[row];
        SCOPED_TRACE(name);
        EXPECT_EQ(getJustificationTable()[row], (Justification{flags, name}));
        EXPECT_EQ(getJustificationByName(name), (Justification{flags, name}));
        EXPECT_EQ(getJustificationName(flags), name);
    }
    // In JUCE's flags, left is 1, horizontally centred is 4 and vertically centred is 32, so
    // "Left" is 1 + 32 = 33 and "Center" is 4 + 32 = 36.
    EXPECT_EQ(getJustificationByName("Left").flags, 33);
    EXPECT_EQ(getJustificationName(36), "Center");
}

TEST(JustificationTable, UnknownNamesAndFlagsRaiseUnknownJustification)
{
    // Names must match exactly: case, spelling and a trailing blank all count.
    for (const std::string name : {"left", "Centre", "", "Left "}) {
        SCOPED_TRACE(name);
        try {
            (void)getJustificationByName(name);
            FAIL() << "no exception";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Unknown justification");
        }
    }
    // Flags are matched as a whole, not bit by bit: 35 contains every bit of 33 but is still
    // unknown, and so is 1, left without the vertical part.
    for (const std::int32_t flags : {0, 1, static_cast<int>(juce::Justification::centredTop), 35}) {
        SCOPED_TRACE(flags);
        try {
            (void)getJustificationName(flags);
            FAIL() << "no exception";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Unknown justification");
        }
    }
}

TEST(OrientationTable, ReadsOnlyTheLayoutNamesAndFallsBackToVertical)
{
    struct Case {
        const char* text;
        std::int32_t orientation;
    };
    // Only "LeftToRight" gives 1. Even "Horizontal", a name from the orientation table itself,
    // falls back to 0.
    for (const auto& [text, orientation] : {Case{"BottomToTop", 0}, Case{"LeftToRight", 1}, Case{"Vertical", 0},
                                            Case{"Horizontal", 0}, Case{"lefttoright", 0}, Case{"", 0}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(getOrientationByName(text), orientation);
    }
    EXPECT_EQ(getOrientationName(0), "BottomToTop");
    EXPECT_EQ(getOrientationName(1), "LeftToRight");
    EXPECT_EQ(getOrientationTable().at(0).first, "Vertical");
    EXPECT_EQ(getOrientationTable().at(1).first, "Horizontal");
    // The values directly below and above the valid range 0 to 1.
    for (const std::int32_t orientation : {-1, 2}) {
        SCOPED_TRACE(orientation);
        EXPECT_THROW((void)getOrientationName(orientation), std::out_of_range);
    }
}

TEST(GradientDirectionTable, RunsAcrossOrDownTheRectangle)
{
    const juce::Rectangle<float> area{10.0f, 20.0f, 100.0f, 50.0f};
    const juce::Colour first{0xff102030};
    const juce::Colour second{0xffa0b0c0};
    ASSERT_EQ(getGradientDirectionTable().size(), 2u);

    // Entry 0 runs along the top edge, from x = 10 to 10 + 100 = 110; entry 1 below runs down the
    // left edge, from y = 20 to 20 + 50 = 70.
    const auto across = getGradientDirectionTable().at(0)(first, second, area);
    EXPECT_EQ(across.point1, juce::Point<float>(10.0f, 20.0f));
    EXPECT_EQ(across.point2, juce::Point<float>(110.0f, 20.0f));

    const auto down = getGradientDirectionTable().at(1)(first, second, area);
    EXPECT_EQ(down.point1, juce::Point<float>(10.0f, 20.0f));
    EXPECT_EQ(down.point2, juce::Point<float>(10.0f, 70.0f));

    for (const auto& gradient : {across, down}) {
        EXPECT_FALSE(gradient.isRadial);
        EXPECT_EQ(gradient.getColourAtPosition(0.0), first);
        EXPECT_EQ(gradient.getColourAtPosition(1.0), second);
    }
}

} // namespace
} // namespace voskar::voskUI
