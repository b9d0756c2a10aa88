/*
 * Paints real buttons, toggles and check boxes into images and compares single pixels, or the area
 * covered by a colour, with the colours of a parameter set. The fixtures give every part and
 * pointer state its own colour, so a wrong pixel shows which colour was picked by mistake. The
 * tests drive a widget through its constructor set, its setters and a previewed pointer state, and
 * take a snapshot after each change they want to see. The last test feeds in extreme numbers and
 * tiny sizes, where finishing the paint is itself the check.
 */
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/CheckBoxToggleButton.h"
#include "uilib/widgets/PowerToggle.h"
#include "uilib/widgets/TextButton.h"

namespace voskar::voskUI {
namespace {

using test::pointerStates;

// Square corners and every colour apart; the caption is large enough to hold pixels of its own
// colour.
TextButtonParameterSet textButtonFixture()
{
    TextButtonParameterSet set;
    set.buttonText = "HH";
    set.font = getHeeboMediumFont();
    set.fontBodyHeight = 30.0f;
    set.cornerSize = 0.0f;
    set.borderThickness = 2.0f;
    set.textColor = juce::Colour(0xffff0000);
    set.hoverStateTextColor = juce::Colour(0xffff8000);
    set.clickStateTextColor = juce::Colour(0xffffff00);
    set.backgroundColor = juce::Colour(0xff000010);
    set.hoverStateBackgroundColor = juce::Colour(0xff000020);
    set.clickStateBackgroundColor = juce::Colour(0xff000030);
    set.borderColor = juce::Colour(0xff004000);
    set.hoverStateBorderColor = juce::Colour(0xff005000);
    set.clickStateBorderColor = juce::Colour(0xff006000);
    return set;
}

TEST(TextButton, StateTableOfBorderFaceAndCaption)
{
    const auto set = textButtonFixture();
    // Each array is indexed by the numeric value of the pointer state, so its entries must stay in
    // the order normal, hover, click.
    const juce::Colour borders[] = {set.borderColor, set.hoverStateBorderColor, set.clickStateBorderColor};
    const juce::Colour faces[] = {set.backgroundColor, set.hoverStateBackgroundColor, set.clickStateBackgroundColor};
    const juce::Colour captions[] = {set.textColor, set.hoverStateTextColor, set.clickStateTextColor};
    for (const bool enabled : {true, false})
        for (const auto pointer : pointerStates) {
            const auto index = static_cast<std::size_t>(pointer);
            SCOPED_TRACE(std::string(enabled ? "enabled " : "disabled ") + std::to_string(index));
            // A fresh button for each combination keeps the enabled flag and pointer state of one
            // pass from leaking into the next.
            TextButton button("", set);
            button.setSize(90, 40);
            button.setEnabled(enabled);
            button.previewPointerState(pointer);
            const auto image = test::snapshot(button);
            // A disabled button's border still follows the pointer; its face and caption are fixed.
            EXPECT_EQ(test::pixel(image, 1, 20), borders[index]);
            // The border is 2 pixels thick, so column 1 above is its last column and column 2 is
            // the first of the face. Row 20 is half way down, clear of the top and bottom borders.
            EXPECT_EQ(test::pixel(image, 2, 20), enabled ? faces[index] : juce::Colour(0xff42464c));
            EXPECT_FALSE(test::pixelsOfColour(image, enabled ? captions[index] : juce::Colour(0xffd8d8d8)).isEmpty());
        }
}

TEST(TextButton, BorderIsTheThicknessInWholePixelsAndNeverOverflows)
{
    // The thickness is cut down to whole pixels, not rounded: 7.9 gives 7 and 0.5 gives 0.
    // Negative and NaN values count as no border, and anything past 20, infinity included, stops
    // at 20.
    struct Case {
        float thickness;
        int borderPixels;
    };
    // 90 x 40: half the smaller side is 20, past which the face vanishes.
    const Case cases[] = {
        {1.5f, 1},
        {0.5f, 0},
        {0.0f, 0},
        {-3.0f, 0},
        {7.9f, 7},
        {25.0f, 20},
        {1e30f, 20},
        {std::numeric_limits<float>::infinity(), 20},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thickness);
        auto set = textButtonFixture();
        // Without a caption no glyph can cover the probes, above all the one in the middle of the
        // button.
        set.buttonText = "";
        set.borderThickness = c.thickness;
        TextButton button("", set);
        button.setSize(90, 40);
        const auto image = test::snapshot(button);
        // For 7.9 this expects the border in columns 0 to 6 and the face from column 7 to 19.
        for (int x = 0; x < 20; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(test::pixel(image, x, 20), x < c.borderPixels ? set.borderColor : set.backgroundColor);
        }
        // Column 45 is more than 20 pixels from either side, so the border reaches it only when
        // the top and bottom bands, 20 rows each, meet and cover the whole height of 40.
        EXPECT_EQ(test::pixel(image, 45, 20), c.borderPixels == 20 ? set.borderColor : set.backgroundColor);
    }
}

TEST(TextButton, SettersReachWhatIsDrawn)
{
    auto set = textButtonFixture();
    TextButton button("", set);
    button.setSize(90, 40);

    // The set is changed locally and passed on as a group of colours. It also supplies the
    // expected values for the rest of the test, so the two must stay in step.
    set.borderColor = juce::Colour(0xff123456);
    set.backgroundColor = juce::Colour(0xff654321);
    set.textColor = juce::Colour(0xff00ffff);
    button.setColors(TextButtonLookAndFeel::Colors::of(set));
    auto image = test::snapshot(button);
    EXPECT_EQ(test::pixel(image, 0, 20), set.borderColor);
    EXPECT_EQ(test::pixel(image, 2, 20), set.backgroundColor);
    EXPECT_FALSE(test::pixelsOfColour(image, set.textColor).isEmpty());

    // Columns 0 to 4 belong to a 5-pixel border. Column 4 was face under the earlier thickness of
    // 2, so it changes only if the setter takes effect.
    button.setBorderThickness(5.0f);
    EXPECT_EQ(test::pixel(test::snapshot(button), 4, 20), set.borderColor);

    // Round corners leave the corner pixel uncovered.
    button.setCornerSize(10.0f);
    EXPECT_EQ(test::pixel(test::snapshot(button), 0, 0).getAlpha(), 0);

    // The lambda takes a new snapshot on each call, so it measures the caption with the font and
    // height set at that moment. The result is the height of the area that holds the caption's
    // colour.
    const auto captionRows = [&] {
        const auto caption = test::pixelsOfColour(test::snapshot(button), set.textColor);
        return caption.getHeight();
    };
    const auto at30 = captionRows();
    button.setFontBodyHeight(15.0f);
    const auto at15 = captionRows();
    // Half the body height should give about half the rows. The two-thirds limit leaves room for
    // rounding and soft glyph edges: 21 rows at 30 would demand fewer than 14 at 15.
    EXPECT_LT(at15, at30 * 2 / 3);
    button.setFont(getHeeboRegularFont());
    // A change of font must keep the body height of 15, so the caption may differ by no more than
    // 2 rows.
    EXPECT_NEAR(captionRows(), at15, 2);
}

// A plain 40 x 18 rectangle (inner height 16) in six colours apart.
PowerToggleParameterSet powerFixture()
{
    PowerToggleParameterSet set;
    set.activeFillColor = juce::Colour(0xff000010);
    set.activeHoverColor = juce::Colour(0xff000020);
    set.activeClickColor = juce::Colour(0xff000030);
    set.inactiveFillColor = juce::Colour(0xff100000);
    set.inactiveHoverColor = juce::Colour(0xff200000);
    set.inactiveClickColor = juce::Colour(0xff300000);
    // With all four flags off the corners stay square whatever the corner size, so probes in the
    // corners of the box see the plain fill.
    set.curveTopLeft = set.curveTopRight = set.curveBottomLeft = set.curveBottomRight = false;
    return set;
}

TEST(PowerToggle, StateTableOfTheFillAndADisabledToggleLooksTheSame)
{
    const auto set = powerFixture();
    const juce::Colour active[] = {set.activeFillColor, set.activeHoverColor, set.activeClickColor};
    const juce::Colour inactive[] = {set.inactiveFillColor, set.inactiveHoverColor, set.inactiveClickColor};
    // The expected fill below depends on the on state and the pointer but not on enabled, which is
    // how the test pins down that disabling changes nothing.
    for (const bool enabled : {true, false})
        for (const bool on : {false, true})
            for (const auto pointer : pointerStates) {
                const auto index = static_cast<std::size_t>(pointer);
                SCOPED_TRACE(std::string(enabled ? "enabled " : "disabled ") + (on ? "on " : "off ") + std::to_string(index));
                PowerToggle toggle(set);
                toggle.setSize(40, 18);
                toggle.setToggleState(on, juce::dontSendNotification);
                toggle.setEnabled(enabled);
                toggle.previewPointerState(pointer);
                const auto image = test::snapshot(toggle);
                const auto fill = on ? active[index] : inactive[index];
                // The inner box starts at 1; all corners square.
                EXPECT_EQ(test::pixel(image, 1, 1), fill);
                // The inner box spans x 1 to 38 and y 1 to 16, so this is its last pixel
                // diagonally opposite the first. The two checks after it make sure that the
                // 1-pixel margin around the box stays transparent.
                EXPECT_EQ(test::pixel(image, 38, 16), fill);
                EXPECT_EQ(test::pixel(image, 0, 9).getAlpha(), 0);
                EXPECT_EQ(test::pixel(image, 20, 0).getAlpha(), 0);
            }
}

TEST(PowerToggle, SymbolIsDarkWhenOnAndFaintWhiteWhenOff)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        PowerToggle toggle(powerFixture());
        toggle.setSize(40, 18);
        toggle.setToggleState(on, juce::dontSendNotification);
        const auto image = test::snapshot(toggle);
        const auto fill = on ? juce::Colour(0xff000010) : juce::Colour(0xff100000);
        // The off symbol is opaque in the image because it is blended over the fill. From the
        // fill's red of 16, 30 % of the way to white gives about 88, and green and blue go from 0
        // to about 77.
        const auto symbol = on ? juce::Colour(0xff121418) : fill.interpolatedWith(juce::Colours::white, 0.3f);
        // The 6 x 6 symbol is drawn in the middle 60 % of the height, centred: x 15.2..24.8, y 4.2..13.8.
        const auto found = test::pixelsOfColour(image, symbol, 4);
        // An empty area has no useful edges, so the test stops here if the symbol is missing. The
        // limits below are the symbol's edges rounded outwards: 15.2 to 15 and 24.8 to 25, 4.2 to
        // 4 and 13.8 to 14.
        ASSERT_FALSE(found.isEmpty());
        EXPECT_GE(found.getX(), 15);
        EXPECT_LE(found.getRight(), 25);
        EXPECT_GE(found.getY(), 4);
        EXPECT_LE(found.getBottom(), 14);
    }
}

TEST(PowerToggle, CornersRoundOnlyWhereFlaggedByAQuarterOfTheInnerHeightTimesTheCornerSize)
{
    struct Case {
        bool topLeft, topRight, bottomLeft, bottomRight;
        float cornerSize;
        // The entries run top left, top right, bottom left, bottom right, the same order as the
        // probe points below.
        bool cornersCovered[4];
    };
    // The first two cases are mirror images, so a swapped pair of flags shows up. The third flags
    // every corner at size 0, where the radius is 0 and all four stay square.
    const Case cases[] = {
        {true, false, false, true, 1.0f, {false, true, true, false}},
        {false, true, true, false, 1.0f, {true, false, false, true}},
        {true, true, true, true, 0.0f, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cornerSize);
        PowerToggle toggle(powerFixture());
        toggle.setSize(40, 18);
        toggle.setCurves(c.topLeft, c.topRight, c.bottomLeft, c.bottomRight);
        toggle.setCornerSize(c.cornerSize);
        const auto image = test::snapshot(toggle);
        // Radius 4 at corner size 1 leaves the corner pixel of the inner box almost bare.
        const juce::Point<int> corners[] = {{1, 1}, {38, 1}, {1, 16}, {38, 16}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // Only full alpha counts as covered. A corner pixel that the curve touches softly has
            // a lower alpha and counts as cut away.
            EXPECT_EQ(image.getPixelAt(corners[i].x, corners[i].y).getAlpha() == 255, c.cornersCovered[i]);
        }
    }
}

TEST(PowerToggle, SwitchingOnUnderThePointerShowsTheActiveHoverColour)
{
    const auto set = powerFixture();
    PowerToggle toggle(set);
    toggle.setSize(40, 18);
    // This sets the button's own state, not the previewed one, while the toggle is still off. The
    // colour must then follow the on state although the pointer state does not change again.
    toggle.setState(juce::Button::buttonOver);
    toggle.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(test::pixel(test::snapshot(toggle), 3, 9), set.activeHoverColor);
}

TEST(PowerToggle, ColourSettersReachTheFill)
{
    struct Case {
        // A pointer to member lets one loop run every setter. Each row pairs a setter with the
        // single on and pointer state that shows its colour.
        void (PowerToggle::*setter)(juce::Colour);
        bool on;
        PointerState pointer;
    };
    const Case cases[] = {
        {&PowerToggle::setActiveFillColor, true, PointerState::normal},
        {&PowerToggle::setActiveHoverColor, true, PointerState::hover},
        {&PowerToggle::setActiveClickColor, true, PointerState::down},
        {&PowerToggle::setInactiveFillColor, false, PointerState::normal},
        {&PowerToggle::setInactiveHoverColor, false, PointerState::hover},
        {&PowerToggle::setInactiveClickColor, false, PointerState::down},
    };
    // Green occurs nowhere in the fixture, so a setter that reached the wrong state would leave
    // the fixture's own colour at the probe.
    const juce::Colour green(0xff00ff00);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.on) + std::to_string(static_cast<int>(c.pointer)));
        // The toggle is already in the matching state when the setter is called, so the colour
        // must reach a widget in use and not just one being built.
        PowerToggle toggle(powerFixture());
        toggle.setSize(40, 18);
        toggle.setToggleState(c.on, juce::dontSendNotification);
        toggle.previewPointerState(c.pointer);
        (toggle.*c.setter)(green);
        EXPECT_EQ(test::pixel(test::snapshot(toggle), 3, 9), green);
    }
}

TEST(CheckBox, TickedBoxIsFilledWithTheTickInItsMiddleHalf)
{
    const CheckBoxParameterSet set{juce::Colour(0xff19f0e6), juce::Colour(0xffff0000)};
    CheckBoxToggleButton box(set);
    box.setSize(20, 20);
    EXPECT_EQ(box.getName(), "CheckBox");

    // An outline 0.75 thick centred on 1.375 covers x 1.0 to 1.75, about three quarters of column
    // 1. The pixel is therefore partly transparent, and its alpha is raised to full before the
    // colours are compared.
    auto image = test::snapshot(box);
    // Unticked: the outline at 1.375 (0.75 thick) and nothing inside.
    EXPECT_TRUE(test::near(test::pixel(image, 1, 10).withAlpha(1.0f), set.outlineColor));
    EXPECT_EQ(test::pixel(image, 10, 10).getAlpha(), 0);
    EXPECT_EQ(test::pixel(image, 0, 10).getAlpha(), 0);

    box.setToggleState(true, juce::dontSendNotification);
    image = test::snapshot(box);
    // Both probes lie inside the box but outside its middle half, so the tick cannot cover them.
    EXPECT_EQ(test::pixel(image, 3, 3), set.backgroundColor);
    EXPECT_EQ(test::pixel(image, 17, 16), set.backgroundColor);
    // The box is 17.25 wide from 1.375: its middle half spans 5.69..14.31 in both directions.
    const auto tick = test::pixelsOfColour(image, juce::Colour(0xff101012), 8);
    ASSERT_FALSE(tick.isEmpty());
    // The middle half of 5.69 to 14.31 is widened to whole pixels, 5 to 15, for the partly covered
    // ones at its edges.
    EXPECT_GE(tick.getX(), 5);
    EXPECT_LE(tick.getRight(), 15);
    EXPECT_GE(tick.getY(), 5);
    EXPECT_LE(tick.getBottom(), 15);
}

TEST(CheckBox, HasNoHoverPressedOrDisabledLookAndItsSettersReachTheBox)
{
    CheckBoxToggleButton box(CheckBoxParameterSet{});
    box.setSize(20, 20);
    box.setToggleState(true, juce::dontSendNotification);
    const auto plain = test::snapshot(box);
    for (const auto pointer : pointerStates) {
        SCOPED_TRACE(static_cast<int>(pointer));
        box.previewPointerState(pointer);
        // The box is disabled only during the pressed pass, so one loop covers both the pointer
        // looks and the disabled look.
        box.setEnabled(pointer != PointerState::down);
        EXPECT_EQ(test::pixel(test::snapshot(box), 3, 3), test::pixel(plain, 3, 3));
    }

    // The box keeps whatever pointer and enabled state the loop left. That does not matter here,
    // because the loop has just shown that neither alters the colour.
    box.setBackgroundColor(juce::Colour(0xff0000ff));
    box.setOutlineColor(juce::Colour(0xff00ff00));
    EXPECT_EQ(test::pixel(test::snapshot(box), 3, 3), juce::Colour(0xff0000ff));
    box.setToggleState(false, juce::dontSendNotification);
    EXPECT_TRUE(test::near(test::pixel(test::snapshot(box), 1, 10).withAlpha(1.0f), juce::Colour(0xff00ff00)));
}

} // namespace
} // namespace voskar::voskUI

namespace voskar::voskUI {
namespace {

TEST(Buttons, HostileSetsPaintWithoutOverflowingAnyConversion)
{
    // Run under the sanitizer build, where a float converted out of int range stops the test.
    const auto huge = 1e30f;
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto value : {huge, -huge, nan}) {
        SCOPED_TRACE(value);
        auto textSet = textButtonFixture();
        textSet.borderThickness = value;
        TextButton text("", textSet);
        text.setSize(90, 40);
        text.previewPointerState(PointerState::down);
        // The image is dropped on purpose: the test is that painting gets through the conversions
        // at all.
        test::snapshot(text);

        auto powerSet = powerFixture();
        // At least one curve has to be on, or the extreme corner size would not shape any corner.
        powerSet.curveTopLeft = powerSet.curveBottomRight = true;
        powerSet.cornerSize = value;
        PowerToggle power(powerSet);
        power.setSize(40, 18);
        test::snapshot(power);
    }
    // These sizes are no larger than the fixed margins: a 2-pixel border, or an inner box 2 pixels
    // smaller than the toggle, leaves nothing or less than nothing to fill.
    for (const auto size : {0, 1, 2}) {
        SCOPED_TRACE(size);
        TextButton text("", textButtonFixture());
        PowerToggle power(powerFixture());
        CheckBoxToggleButton box(CheckBoxParameterSet{});
        box.setToggleState(true, juce::dontSendNotification);
        // The casts give the braced list a single element type. Three different pointer types
        // would not let the compiler deduce one.
        for (juce::Component* widget : {static_cast<juce::Component*>(&text), static_cast<juce::Component*>(&power),
                                        static_cast<juce::Component*>(&box)}) {
            // Size 0 is still set, so the layout code runs with it, but there are no pixels to
            // take a snapshot of.
            widget->setSize(size, size);
            if (size > 0)
                test::snapshot(*widget);
        }
    }
}

} // namespace
} // namespace voskar::voskUI
