/*
 * Checks the colours, text and font height of several text toggles by drawing them into images and
 * searching the pixels. The filled toggle is built from colourFixture, where each state has a
 * colour of its own, and is taken through enabled, on and pointer states. The outlined and
 * visualizer toggles come from factory functions that take just the two texts and a height, so
 * their colours are checked against fixed values or set through colour ids. The last test reaches
 * the shared setters through the base class. Pointer looks are set with previewPointerState, so no
 * mouse events are needed.
 */
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/TextToggle.h"

namespace voskar::voskUI {
namespace {

using test::pointerStates;

// Builds the trace label of a case, such as "enabled off hover". The pointer value indexes the
// names, so their order has to follow PointerState.
std::string describe(bool enabled, bool on, PointerState pointer)
{
    static const char* const names[] = {"normal", "hover", "down"};
    return std::string(enabled ? "enabled" : "disabled") + (on ? " on " : " off ") + names[static_cast<int>(pointer)];
}

// Every colour of the set apart, for an 80 x 40 toggle with a short text.
TextToggleParameterSet colourFixture()
{
    TextToggleParameterSet set;
    set.buttonOnText = "HH";
    set.buttonOffText = "HH";
    // Stems wide enough to hold pixels of the text's own colour.
    set.fontBodyHeight = 30.0f;
    set.font = getHeeboMediumFont();
    set.offStateFontColor = juce::Colour(0xffff0000);
    set.onStateFontColor = juce::Colour(0xff00ff00);
    // Each collection lists its colours as normal, hover, down, the order in which the state table
    // indexes them by pointer value.
    set.offBackground = {juce::Colour(0xff100000), juce::Colour(0xff200000), juce::Colour(0xff300000)};
    set.onBackground = {juce::Colour(0xff000010), juce::Colour(0xff000020), juce::Colour(0xff000030)};
    set.offBorder = {juce::Colour(0xff400000), juce::Colour(0xff500000), juce::Colour(0xff600000)};
    set.onBorder = {juce::Colour(0xff000040), juce::Colour(0xff000050), juce::Colour(0xff000060)};
    set.disabledBackgroundColor = juce::Colour(0xff202020);
    set.disabledBorderColor = juce::Colour(0xff808080);
    return set;
}

TEST(TextToggle, StateTableOfBackgroundBorderAndText)
{
    const auto set = colourFixture();
    for (const bool enabled : {true, false})
        for (const bool on : {false, true})
            for (const auto pointer : pointerStates) {
                SCOPED_TRACE(describe(enabled, on, pointer));
                // A new toggle for each combination keeps one case from leaning on the state of
                // another.
                TextToggle toggle(set);
                toggle.setSize(80, 40);
                toggle.setToggleState(on, juce::dontSendNotification);
                toggle.setEnabled(enabled);
                toggle.previewPointerState(pointer);
                const auto image = test::snapshot(toggle);

                const auto& background = on ? set.onBackground : set.offBackground;
                const auto& border = on ? set.onBorder : set.offBorder;
                // The index counts only while the toggle is enabled: a disabled one has to show
                // the same two colours for each pointer state.
                const auto index = static_cast<std::size_t>(pointer);
                // Column 0 is border and column 1 already background, so the border is one pixel
                // wide. The pixel at (79, 39) shows that it also reaches the far corner, which is
                // square.
                EXPECT_EQ(test::pixel(image, 0, 12), enabled ? border[index] : set.disabledBorderColor);
                EXPECT_EQ(test::pixel(image, 1, 12), enabled ? background[index] : set.disabledBackgroundColor);
                EXPECT_EQ(test::pixel(image, 79, 39), enabled ? border[index] : set.disabledBorderColor);

                // A disabled text keeps its hue at half brightness.
                const auto text = on ? set.onStateFontColor : set.offStateFontColor;
                // 255 halved is 127.5, which rounds up to 0x80.
                const auto drawnText = enabled ? text : juce::Colour(on ? 0xff008000 : 0xff800000);
                EXPECT_FALSE(test::pixelsOfColour(image, drawnText).isEmpty());
                // The full colour must be gone as well, or the dimmed text would merely lie beside
                // or over the normal one.
                if (!enabled) {
                    EXPECT_TRUE(test::pixelsOfColour(image, text).isEmpty());
                }
            }
}

TEST(TextToggle, DisabledTextKeepsHueAndAlpha)
{
    auto set = colourFixture();
    // Without a background to blend with, the glyph pixels keep the alpha of the text colour
    // itself.
    set.disabledBackgroundColor = juce::Colours::transparentBlack;
    set.offStateFontColor = juce::Colour(0x80ff8000);
    TextToggle toggle(set);
    toggle.setSize(80, 40);
    toggle.setEnabled(false);
    // ff8000 at half brightness is 804000, while the alpha stays at 0x80: dimming must not also
    // fade the text.
    const auto found = test::pixelsOfColour(test::snapshot(toggle), juce::Colour(0x80804000), 3);
    EXPECT_FALSE(found.isEmpty());
}

TEST(TextToggle, SettersReachWhatIsDrawn)
{
    // Red is also the fixture's off text colour, so the probes stay at the left edge, clear of the
    // text: x 1 for the background and x 0 for the border.
    const juce::Colour red(0xffff0000);
    const ColorCollection reds{red, red, red};
    struct Case {
        const char* name;
        std::function<void(TextToggle&)> set;
        bool on;
        bool enabled;
        juce::Point<int> probe;
    };
    // on and enabled put the toggle into a state that shows the colour being set; the disabled
    // colours, for example, need enabled to be false.
    const Case cases[] = {
        {"offBackground", [&](TextToggle& t) { t.setOffBackground(reds); }, false, true, {1, 12}},
        {"onBackground", [&](TextToggle& t) { t.setOnBackground(reds); }, true, true, {1, 12}},
        {"offBorder", [&](TextToggle& t) { t.setOffBorder(reds); }, false, true, {0, 12}},
        {"onBorder", [&](TextToggle& t) { t.setOnBorder(reds); }, true, true, {0, 12}},
        {"disabledBackground", [&](TextToggle& t) { t.setDisabledBackgroundColor(red); }, true, false, {1, 12}},
        {"disabledBorder", [&](TextToggle& t) { t.setDisabledBorderColor(red); }, false, false, {0, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextToggle toggle(colourFixture());
        toggle.setSize(80, 40);
        toggle.setToggleState(c.on, juce::dontSendNotification);
        toggle.setEnabled(c.enabled);
        // The setter runs last, on a toggle that is already set up, so it has to take effect
        // without a later change of state.
        c.set(toggle);
        EXPECT_EQ(test::pixel(test::snapshot(toggle), c.probe.x, c.probe.y), red);
    }
}

TEST(TextToggle, TextColourAndTextSettersReachTheDrawnText)
{
    // Yellow occurs nowhere in the fixture, so any yellow pixel belongs to the text.
    const juce::Colour yellow(0xffffff00);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        TextToggle toggle(colourFixture());
        toggle.setSize(80, 40);
        toggle.setToggleState(on, juce::dontSendNotification);
        on ? toggle.setOnStateFontColor(yellow) : toggle.setOffStateFontColor(yellow);
        EXPECT_FALSE(test::pixelsOfColour(test::snapshot(toggle), yellow).isEmpty());

        // An empty text of the shown state leaves only the background inside the border.
        on ? toggle.setButtonOnText("") : toggle.setButtonOffText("");
        EXPECT_TRUE(test::pixelsOfColour(test::snapshot(toggle), yellow).isEmpty());
    }
}

TEST(TextToggle, FontHeightSetterChangesTheTextHeightAndSetFontKeepsIt)
{
    auto set = colourFixture();
    // Clear background and border leave the glyphs as the only ink, so the ink rows measure the
    // text alone. The border copies the background and has to be set after it.
    set.offBackground = {juce::Colours::transparentBlack, juce::Colours::transparentBlack, juce::Colours::transparentBlack};
    set.offBorder = set.offBackground;
    set.fontBodyHeight = 14.0f;
    TextToggle toggle(set);
    toggle.setSize(80, 40);
    const auto inkHeight = [&] {
        const auto [top, bottom] = test::inkRows(test::snapshot(toggle));
        return bottom - top;
    };
    const auto at14 = inkHeight();
    toggle.setFontBodyHeight(32.0f);
    const auto at32 = inkHeight();
    // Going from 14 to 32 scales the text by about 2.3. Asking for more than 1.5 leaves room for
    // whole-pixel rounding.
    EXPECT_GT(at32, at14 * 3 / 2);
    toggle.setFont(getHeeboLightFont());
    // The two weights may differ by a row or two, but a fall back to the old height of 14 would be
    // far outside this tolerance.
    EXPECT_NEAR(inkHeight(), at32, 2);
}

struct OutlineCase {
    bool on;
    PointerState pointer;
    juce::uint32 colour;
};

TEST(OutlinedTextToggle, OutlineAndTextTakeTheFixedToneOfStateAndPointer)
{
    const OutlineCase cases[] = {
        {true, PointerState::normal, 0xff00fffe},  {true, PointerState::hover, 0xff8cfffe},
        {true, PointerState::down, 0xff00cccb},    {false, PointerState::normal, 0xff42464c},
        {false, PointerState::hover, 0xff686e77},  {false, PointerState::down, 0xff35383d},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(true, c.on, c.pointer));
        // The factory gets no colours, so the tones in the table are the toggle's own.
        const auto toggle = makeOutlinedTextToggle({"HH", "HH", 16.0f});
        toggle->setSize(80, 24);
        toggle->setToggleState(c.on, juce::dontSendNotification);
        toggle->previewPointerState(c.pointer);
        // The outline covers column 1 only in part, so its colour is compared with the alpha
        // forced to 1.
        const auto image = test::snapshot(*toggle);
        // The left edge runs at x = 1.3, square; the right-hand corners are rounded.
        EXPECT_TRUE(test::near(test::pixel(image, 1, 12).withAlpha(1.0f), juce::Colour(c.colour)));
        EXPECT_GT(test::pixel(image, 1, 2).getAlpha(), 100);
        EXPECT_EQ(test::pixel(image, 78, 2).getAlpha(), 0);
        // x 10 lies inside the outline but left of the text; alpha 0 there shows that this look
        // has no background fill.
        EXPECT_EQ(test::pixel(image, 10, 12).getAlpha(), 0);
        // Pixels of the text are in the same tone.
        EXPECT_GT(test::pixelsOfColour(image, juce::Colour(c.colour)).getWidth(), 5);
    }
}

TEST(OutlinedTextToggle, ShortToggleHasNoTextRoom)
{
    const auto toggle = makeOutlinedTextToggle({"HH", "HH", 16.0f});
    // Three rows cannot hold text of height 16, yet drawing has to work and still give the
    // outline.
    toggle->setSize(80, 3);
    const auto image = test::snapshot(*toggle);
    // Only the flat outline at y = 1.5 is drawn; no text row reaches the other two rows.
    const auto [top, bottom] = test::inkRows(image);
    EXPECT_GE(top, 1);
    EXPECT_LE(bottom, 2);
}

TEST(VisualizerToggle, TextStaysInTheRightHandThreeQuartersInTheTickColours)
{
    const juce::Colour red(0xffff0000);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        // Sixteen wide letters need far more than the 75 pixels of the text area, so the text
        // fills it and its left end shows where the area begins.
        const auto toggle = makeVisualizerToggle({"MMMMMMMMMMMMMMMM", "MMMMMMMMMMMMMMMM", 16.0f});
        toggle->setSize(100, 26);
        toggle->setToggleState(on, juce::dontSendNotification);
        // Here tickDisabledColourId colours the text of the off state, not that of a disabled
        // button.
        toggle->setColour(on ? juce::ToggleButton::tickColourId : juce::ToggleButton::tickDisabledColourId, red);
        const auto text = test::pixelsOfColour(test::snapshot(*toggle), red);
        // An empty rectangle would make the bounds below meaningless, so the test stops here.
        ASSERT_FALSE(text.isEmpty());
        // The area begins at 100 / 4 = 25, so the first ink has to follow closely, between 26 and
        // 32.
        EXPECT_GE(text.getX(), 26);
        EXPECT_LE(text.getX(), 32);
        EXPECT_LE(text.getRight(), 100);
    }
}

TEST(VisualizerToggle, DefaultTickColoursAndAPictureForEachState)
{
    // Empty texts make sure that the sampled pixels come from the picture alone.
    const auto toggle = makeVisualizerToggle({"", "", 16.0f});
    toggle->setSize(75, 20);
    EXPECT_EQ(toggle->findColour(juce::ToggleButton::tickColourId), juce::Colour(0xff00dad1));
    EXPECT_EQ(toggle->findColour(juce::ToggleButton::tickDisabledColourId), juce::Colour(0xff42464c));
    const auto off = test::snapshot(*toggle);
    toggle->setToggleState(true, juce::dontSendNotification);
    const auto on = test::snapshot(*toggle);
    // The picture fills the whole button; the on picture differs from the off one.
    EXPECT_GT(off.getPixelAt(37, 10).getAlpha(), 0);
    EXPECT_GT(on.getPixelAt(37, 10).getAlpha(), 0);
    // The middle row is enough to tell the pictures apart, and the search ends at the first
    // differing pixel.
    bool differ = false;
    for (int x = 0; x < 75 && !differ; ++x)
        differ = off.getPixelAt(x, 10) != on.getPixelAt(x, 10);
    EXPECT_TRUE(differ);
}

TEST(TextToggleBase, BasicSettersReachAnyLook)
{
    const auto toggle = makeOutlinedTextToggle({"", "", 16.0f});
    // Calling through the base reference shows that these setters need nothing from the concrete
    // look.
    internal::TextToggleBase& base = *toggle;
    base.setSize(120, 60);
    // The text's rows, inside the outline.
    const auto textRows = [&] {
        // The clip drops 10 pixels left and right and 5 above and below of the 120 x 60 toggle, so
        // the outline is not counted as text.
        const auto inner = test::snapshot(base).getClippedImage({10, 5, 100, 50});
        const auto [top, bottom] = test::inkRows(inner);
        return bottom - top;
    };
    // With no text there must be no ink, which also confirms that the clip misses the outline
    // before later counts rely on it.
    EXPECT_EQ(textRows(), 0);
    base.setButtonOffText("HH");
    const auto at16 = textRows();
    EXPECT_GE(at16, 8);
    base.setFontBodyHeight(32.0f);
    EXPECT_GT(textRows(), at16 * 3 / 2);

    base.setToggleState(true, juce::dontSendNotification);
    // The on text is still empty, so the off text must not show through in the on state.
    EXPECT_EQ(textRows(), 0);
    base.setButtonOnText("HH");
    // The height was set while the toggle was off and has to hold for the on text too.
    EXPECT_GT(textRows(), at16 * 3 / 2);
}

} // namespace
} // namespace voskar::voskUI
