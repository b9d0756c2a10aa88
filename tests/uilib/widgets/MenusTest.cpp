/*
 * Checks the painting and popup options of DropDownMenu and ComboBox, mostly through their
 * look-and-feel objects. Headers are painted by taking a snapshot of the whole component, while
 * popup items and backgrounds are drawn by calling the look-and-feel on an empty image, so no
 * popup has to be opened. The pointer state of a DropDownMenu is forced with previewPointerState()
 * before the snapshot. For ComboBox the order matters: drawing the box records the geometry that
 * its popup items use later.
 */
#include <optional>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/ComboBox.h"
#include "uilib/widgets/DropDownMenu.h"

namespace voskar::voskUI {
namespace {

// A header whose font, arrow and border colours differ for every pointer state; the border is
// thick enough to cover the edge pixels fully.
DropDownMenuParameterSet headerSet()
{
    DropDownMenuParameterSet set;
    set.borderThickness = 2.0f;
    set.backgroundColor = juce::Colour(0xff000000);
    // Fonts use the red channel, arrows the green and borders the blue, with 10, 20 and 30 for
    // normal, hover and down. A wrong colour in a failed check therefore tells which role and
    // which state were mixed up.
    set.fontColor = juce::Colour(0xff100000);
    set.hoverStateHeaderFontColor = juce::Colour(0xff200000);
    set.clickStateHeaderFontColor = juce::Colour(0xff300000);
    set.arrowColor = juce::Colour(0xff001000);
    set.hoverStateArrowColor = juce::Colour(0xff002000);
    set.clickStateArrowColor = juce::Colour(0xff003000);
    set.borderColor = juce::Colour(0xff000010);
    set.hoverStateHeaderBorderColor = juce::Colour(0xff000020);
    set.clickStateHeaderBorderColor = juce::Colour(0xff000030);
    return set;
}

TEST(DropDownMenu, HeaderTakesTheColoursOfThePointerState)
{
    struct Case {
        // An empty value means that no state is forced, which must look the same as normal. The
        // trace prints it as -1.
        std::optional<PointerState> pointer;
        juce::uint32 font, arrow, border;
    };
    const Case cases[] = {
        {std::nullopt, 0xff100000, 0xff001000, 0xff000010},
        {PointerState::normal, 0xff100000, 0xff001000, 0xff000010},
        {PointerState::hover, 0xff200000, 0xff002000, 0xff000020},
        {PointerState::down, 0xff300000, 0xff003000, 0xff000030},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer ? static_cast<int>(*c.pointer) : -1);
        DropDownMenu menu(headerSet());
        menu.setSize(200, 20);
        menu.previewPointerState(c.pointer);
        const auto image = test::snapshot(menu);
        // The point (189, 9) lies inside the arrow, which spans about x 185.4 to 193 and y 8 to 12
        // in a 200 x 20 header, and (100, 0) lies on the top border. The font colour is read from
        // the look-and-feel instead, because the antialiased edges of glyphs blend with the
        // background.
        EXPECT_EQ(test::pixel(image, 189, 9).getARGB(), c.arrow);
        EXPECT_EQ(test::pixel(image, 100, 0).getARGB(), c.border);
        EXPECT_EQ(menu.getMenuLookAndFeel().getHeaderFontColorInUse().getARGB(), c.font);
    }
}

TEST(DropDownMenu, SettersReachTheHeader)
{
    DropDownMenu menu(headerSet());
    menu.setSize(200, 20);
    auto colors = DropDownMenuLookAndFeel::Colors{};
    colors.arrow = juce::Colour(0xff445566);
    colors.border = juce::Colour(0xff665544);
    colors.background = juce::Colour(0xff112233);
    menu.setColors(colors);
    // Row 1 in the border colour and row 3 in the background colour fit a 4-pixel stroke centred
    // on the edge, with 2 pixels inside. The set's own thickness of 2 would cover row 0 only.
    menu.setBorderThickness(4.0f);
    menu.setFontBodyHeight(11.0f);
    const auto image = test::snapshot(menu);
    EXPECT_EQ(test::pixel(image, 189, 9), juce::Colour(0xff445566));
    EXPECT_EQ(test::pixel(image, 100, 1), juce::Colour(0xff665544));
    EXPECT_EQ(test::pixel(image, 100, 3), juce::Colour(0xff112233));
    EXPECT_FLOAT_EQ(menu.getMenuLookAndFeel().getFont().getHeight(), 11.0f);
}

TEST(DropDownMenu, HeaderShowsTheSelectedTextInTheStateFontColour)
{
    auto set = headerSet();
    // White stands out from the black background, whereas the normal font colour has a brightness
    // of only 16 of 255 and could never pass the limit of 150. Passing therefore also shows that
    // the hover colour was used.
    set.hoverStateHeaderFontColor = juce::Colours::white;
    DropDownMenu menu(set);
    menu.setSize(200, 20);
    menu.addItem("MMMMMMMM", 1);
    menu.setSelectedId(1, juce::dontSendNotification);
    menu.previewPointerState(PointerState::hover);
    const auto image = test::snapshot(menu);
    int brightest = 0;
    // The scan starts at x = 2 to stay clear of the left border. The maximum is carried into the
    // second loop, which is harmless because it has just been checked to be under 40.
    for (int x = 2; x < 6; ++x)
        brightest = std::max(brightest, static_cast<int>(test::pixel(image, x, 10).getBrightness() * 255));
    EXPECT_LT(brightest, 40); // nothing left of the 6-pixel inset
    for (int x = 6; x < 120; ++x)
        brightest = std::max(brightest, static_cast<int>(test::pixel(image, x, 10).getBrightness() * 255));
    EXPECT_GT(brightest, 150);
}

TEST(DropDownMenu, ArrowOfA200By20Header)
{
    // The arrow is centred on y = 10, half the header height, and ends 7 pixels before the right
    // edge. Other tests sample the arrow at (189, 9), so moving it means moving that point too.
    const auto bounds = DropDownMenuLookAndFeel::headerArrow(200.0f, 20.0f).getBounds();
    EXPECT_NEAR(bounds.getX(), 185.39f, 0.005f);
    EXPECT_NEAR(bounds.getRight(), 193.0f, 0.005f);
    EXPECT_NEAR(bounds.getY(), 8.01f, 0.005f);
    EXPECT_NEAR(bounds.getBottom(), 11.99f, 0.005f);
}

struct PopupItemCase {
    const char* name;
    int width;
    bool active, highlighted;
};

TEST(DropDownMenu, PopupItems)
{
    auto set = headerSet();
    set.fontColor = juce::Colours::white;
    set.selectionBackgroundColor = juce::Colour(0xff00fffe);
    DropDownMenuLookAndFeel look(set);
    // Draws one item on its own image. The flags after the area are separator, active,
    // highlighted, ticked and submenu, in the order juce defines.
    const auto item = [&](int width, bool active, bool highlighted) {
        return test::drawn(width, 20, [&](juce::Graphics& g) {
            look.drawPopupMenuItem(g, {0, 0, width, 20}, false, active, highlighted, false, false, "MMMMMMMMMM", {}, nullptr,
                                   nullptr);
        });
    };
    // The highest alpha in the image measures how strongly the text was drawn: 0 means nothing at
    // all, 255 fully opaque, and 30 % of 255 is 76.5, hence the limit of 77 below.
    const auto maxAlpha = [](const juce::Image& image) {
        int alpha = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                alpha = std::max(alpha, static_cast<int>(image.getPixelAt(x, y).getAlpha()));
        return alpha;
    };

    EXPECT_EQ(maxAlpha(item(10, true, false)), 0) << "a 10-pixel item has no room for text";
    EXPECT_EQ(maxAlpha(item(200, true, false)), 255);
    EXPECT_LE(maxAlpha(item(200, false, false)), 77) << "an inactive item is drawn at 30 %";
    EXPECT_GT(maxAlpha(item(200, false, false)), 0);

    const auto highlighted = item(200, true, true);
    EXPECT_EQ(test::pixel(highlighted, 1, 1), juce::Colour(0xff00fffe));
    EXPECT_EQ(test::pixel(highlighted, 199, 19), juce::Colour(0xff00fffe));
    // The selection colour has full brightness because its green channel is 255, so a value under
    // 0.5 can only come from dark text drawn over it, not from the set's white font colour.
    float darkest = 1.0f;
    for (int x = 6; x < 100; ++x)
        darkest = std::min(darkest, test::pixel(highlighted, x, 10).getBrightness());
    EXPECT_LT(darkest, 0.5f) << "black text";
}

TEST(DropDownMenu, PopupBackgroundIsTheDarkBaseUnderTheBackgroundColour)
{
    auto set = headerSet();
    set.backgroundColor = juce::Colour(0x80ffffff);
    set.borderThickness = 0.0f;
    DropDownMenuLookAndFeel look(set);
    // White at alpha 128 over the dark base gives about 16 + 239 * 0.5 = 136 per channel, and the
    // result is opaque. The border thickness is 0, so it adds nothing to the picture.
    const auto image = test::drawn(50, 50, [&](juce::Graphics& g) { look.drawPopupMenuBackground(g, 50, 50); });
    EXPECT_TRUE(
        test::near(test::pixel(image, 25, 25), juce::Colour(0xff101011).interpolatedWith(juce::Colours::white, 128.0f / 255)));
}

TEST(Menus, PopupsOpenDownwardsForTheDropDownAndUpwardsForTheComboBox)
{
    using Direction = juce::PopupMenu::Options::PopupDirection;
    DropDownMenu menu(DropDownMenuParameterSet{});
    ComboBox box("", getHeeboMediumFont());
    juce::Label label;
    label.setSize(10, 17);
    struct Case {
        juce::ComboBox& box;
        juce::LookAndFeel& look;
        Direction direction;
    };
    // Both widgets are handled through their juce base classes, so the same calls reach each
    // look-and-feel's own override. The minimum popup width comes from the box, 150, and the item
    // height from the label, 17.
    for (const auto& c :
         {Case{menu, menu.getMenuLookAndFeel(), Direction::downwards}, Case{box, box.getBoxLookAndFeel(), Direction::upwards}}) {
        c.box.setSize(150, 24);
        const auto options = c.look.getOptionsForComboBoxPopupMenu(c.box, label);
        EXPECT_EQ(options.getPreferredPopupDirection(), c.direction);
        EXPECT_EQ(options.getTargetComponent(), &c.box);
        EXPECT_EQ(options.getMinimumWidth(), 150);
        EXPECT_EQ(options.getMaximumNumColumns(), 1);
        EXPECT_EQ(options.getStandardItemHeight(), 17);
    }
    // Only the drop-shadow bit is tested; other window flags may be set.
    EXPECT_EQ(menu.getMenuLookAndFeel().getMenuWindowFlags() & juce::ComponentPeer::windowHasDropShadow, 0);
    EXPECT_FALSE(menu.getWantsKeyboardFocus());
    EXPECT_FALSE(box.getWantsKeyboardFocus());
}

TEST(ComboBox, TwentyPixelBoxPlacesTickBoxBandAndLabel)
{
    ComboBox box("", getHeeboMediumFont());
    box.setSize(200, 20);
    box.addItem("Item", 1);
    box.setSelectedId(1, juce::dontSendNotification);
    const auto image = test::snapshot(box);
    // The tick box in the popup colour at alpha 0.2, the band from 1.15 h at alpha 0.6.
    EXPECT_TRUE(test::near(test::pixel(image, 1, 1), juce::Colour(0xdc000000).withAlpha(0.2f)));
    EXPECT_EQ(test::pixel(image, 21, 1).getAlpha(), 0);
    EXPECT_TRUE(test::near(test::pixel(image, 24, 1), juce::Colour(0xdc000000).withAlpha(0.6f)));
    // The tick sits in the middle half of the box.
    EXPECT_NE(test::pixel(image, 8, 10), test::pixel(image, 1, 1));

    const auto* label = dynamic_cast<juce::Label*>(box.getChildComponent(0));
    ASSERT_NE(label, nullptr);
    // The label starts with the band at x = 23 and takes the remaining 200 - 23 = 177 pixels. Its
    // font is as high as the box.
    EXPECT_EQ(label->getBounds(), juce::Rectangle<int>(23, 0, 177, 20));
    EXPECT_FLOAT_EQ(label->getFont().getHeight(), 20.0f);
}

TEST(ComboBox, PopupFollowsTheGeometryOfTheBoxDrawnLast)
{
    ComboBox box("", getHeeboMediumFont());
    auto& look = box.getBoxLookAndFeel();
    const auto itemImage = [&](bool highlighted) {
        return test::drawn(200, 20, [&](juce::Graphics& g) {
            look.drawPopupMenuItem(g, {0, 0, 200, 20}, false, true, highlighted, true, false, "Item", {}, nullptr, nullptr);
        });
    };
    // The snapshot must come before the items are drawn, because drawPopupMenuItem() receives no
    // box and relies on the measurements left by the last drawing.
    box.setSize(200, 20);
    (void)test::snapshot(box);
    // Item background from x = (int) (0.15 h + h) = 23 and y = (int) (0.1 h) = 2.
    const auto item = itemImage(true);
    EXPECT_EQ(test::pixel(item, 22, 10).getAlpha(), 0);
    EXPECT_TRUE(test::near(test::pixel(item, 23, 2), juce::Colour(0x643898a0)));
    EXPECT_EQ(test::pixel(item, 23, 1).getAlpha(), 0);
    // Without the highlight the background keeps the same position but takes the popup colour at
    // alpha 0.2, like the tick box.
    EXPECT_TRUE(test::near(test::pixel(itemImage(false), 23, 2), juce::Colour(0xdc000000).withAlpha(0.2f)));
}

TEST(ComboBox, PopupBeforeTheFirstDrawingHasNoMargins)
{
    // No snapshot is taken here, so no box height has been recorded. The margins derived from it
    // are zero and the highlight starts at (0, 0) instead of (23, 2).
    ComboBox box("", getHeeboMediumFont());
    auto& look = box.getBoxLookAndFeel();
    const auto item = test::drawn(100, 20, [&](juce::Graphics& g) {
        look.drawPopupMenuItem(g, {0, 0, 100, 20}, false, true, true, false, false, "", {}, nullptr, nullptr);
    });
    EXPECT_TRUE(test::near(test::pixel(item, 0, 0), juce::Colour(0x643898a0)));
}

} // namespace
} // namespace voskar::voskUI
