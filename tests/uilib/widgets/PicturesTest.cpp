/*
 * Renders icons, logos, pictures and icon buttons into snapshots and looks for ink or colour at
 * chosen points instead of comparing whole images. The points come from a drawing's own units
 * scaled to the component's size, which lets the tests tell stretching from scaling in proportion.
 * A missing source must leave the snapshot empty, and drawings that fail to parse show up as null
 * pointers.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "tests/uilib/widgets/WidgetProbe.h"
#include "uilib/widgets/IconButtons.h"
#include "uilib/widgets/Pictures.h"

namespace voskar::voskUI {
namespace {

// The threshold of about half opacity keeps faint antialiased fringes beside a shape from counting
// as ink.
bool inked(const juce::Image& image, int x, int y)
{
    return test::pixel(image, x, y).getAlpha() > 128;
}

// Relies on inkRows returning a negative first row when the image holds no ink.
bool anyInk(const juce::Image& image)
{
    return test::inkRows(image).first >= 0;
}

TEST(Pictures, EveryDrawingAndPictureParsesAndDraws)
{
    const struct {
        const char* name;
        // A factory instead of an instance, so that construction, where a drawing may fail to
        // parse, runs under the row's own trace.
        std::function<std::unique_ptr<juce::Component>()> make;
    } cases[] = {
        {"LowShelfFilterIcon", [] { return std::make_unique<LowShelfFilterIcon>(); }},
        {"BellFilterIcon", [] { return std::make_unique<BellFilterIcon>(); }},
        {"HighShelfFilterIcon", [] { return std::make_unique<HighShelfFilterIcon>(); }},
        {"VoskarisPictureLogo", [] { return std::make_unique<VoskarisPictureLogo>(); }},
        {"VoskarisTextLogo", [] { return std::make_unique<VoskarisTextLogo>(); }},
        {"NubrelLogo", [] { return std::make_unique<NubrelLogo>(); }},
        {"NubrelMicroLogo", [] { return std::make_unique<NubrelMicroLogo>(); }},
        {"TessoLogo", [] { return std::make_unique<TessoLogo>(); }},
        {"VirelanLogo", [] { return std::make_unique<VirelanLogo>(); }},
        {"SylvaLogo", [] { return std::make_unique<SylvaLogo>(); }},
        {"OvraLogo", [] { return std::make_unique<OvraLogo>(); }},
        {"VirelanRoomViewImage", [] { return std::make_unique<VirelanRoomViewImage>(); }},
        {"VirelanSchematicViewImage", [] { return std::make_unique<VirelanSchematicViewImage>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto component = c.make();
        component->setSize(120, 40);
        EXPECT_TRUE(anyInk(test::snapshot(*component)));
        // The table mixes unrelated component types; a failed cast just skips the check that does
        // not apply, while the ink check above covers the whole table.
        if (const auto* drawing = dynamic_cast<DrawingComponent*>(component.get())) {
            EXPECT_NE(drawing->getDrawing(), nullptr);
        }
        if (const auto* picture = dynamic_cast<BackgroundImage*>(component.get())) {
            EXPECT_TRUE(picture->getImage().isValid());
        }
        // Logos never change and are drawn once into an image; icons are not.
        EXPECT_EQ(component->getCachedComponentImage() != nullptr, dynamic_cast<Logo*>(component.get()) != nullptr);
    }
}

TEST(Pictures, DrawingIsStretchedOverTheComponent)
{
    // The low shelf's 12 x 6 drawing in 24 x 24: its flat start at y 1 of 6 lands at y 4, its
    // flat end at y 5 of 6 at y 20.
    LowShelfFilterIcon icon;
    icon.setSize(24, 24);
    const auto image = test::snapshot(icon);
    // Kept in proportion, 12 x 6 would scale by 2 and fill just y 6 to 18, so ink at y 4 and y 20
    // proves the stretch. The probes at y 12 show that the ends are lines, not filled areas.
    EXPECT_TRUE(inked(image, 3, 4));
    EXPECT_FALSE(inked(image, 3, 12));
    EXPECT_TRUE(inked(image, 22, 20));
    EXPECT_FALSE(inked(image, 22, 12));
}

TEST(Pictures, MissingDrawingOrPictureDrawsNothing)
{
    FilterIcon icon(nullptr);
    icon.setSize(10, 10);
    EXPECT_FALSE(anyInk(test::snapshot(icon)));
    Logo logo(nullptr);
    logo.setSize(10, 10);
    EXPECT_FALSE(anyInk(test::snapshot(logo)));
    // The braces matter: with parentheses this line would declare a function taking a function
    // that returns an Image.
    BackgroundImage picture{juce::Image()};
    picture.setSize(10, 10);
    EXPECT_FALSE(anyInk(test::snapshot(picture)));
}

TEST(Pictures, PictureIsStretchedOverTheComponent)
{
    // The last argument clears the image, so the three pixels not set below are transparent.
    juce::Image source(juce::Image::ARGB, 2, 2, true);
    source.setPixelAt(1, 1, juce::Colours::red);
    BackgroundImage picture(source);
    picture.setSize(40, 20);
    const auto image = test::snapshot(picture);
    // Each source pixel covers 20 x 10, and the red one starts at (20, 10). Both probes keep away
    // from that seam, where resampling may blend neighbours.
    EXPECT_EQ(test::pixel(image, 35, 17), juce::Colours::red);
    EXPECT_EQ(test::pixel(image, 5, 3).getAlpha(), 0);
}

TEST(Pictures, DimmerDarkensTheWholeComponent)
{
    DimmerComponent dimmer;
    dimmer.setSize(10, 10);
    const auto image = test::snapshot(dimmer);
    // Two opposite corners and an inner point, so a dimmer inset from its bounds would fail.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{9, 9}, std::pair{5, 2}})
        EXPECT_TRUE(test::near(test::pixel(image, x, y), juce::Colour(DimmerComponent::colour)));
}

TEST(IconButtons, DrawTheDrawingOfTheirState)
{
    // A point of the cog's body at (6, 2) of its 12 x 12 units.
    const struct {
        juce::Button::ButtonState state;
        juce::uint32 colour;
    } cases[] = {{juce::Button::buttonNormal, 0xffd6d6d6}, {juce::Button::buttonOver, 0xffffffff}, {juce::Button::buttonDown, 0xff00dad1}};
    internal::DrawableButton<internal::CogButtonLookAndFeel> button;
    // At the drawing's own size one unit is one pixel, so the point (6, 2) needs no conversion.
    button.setSize(12, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        button.setState(c.state);
        EXPECT_TRUE(test::near(test::pixel(test::snapshot(button), 6, 2), juce::Colour(c.colour)));
    }
    button.previewPointerState(PointerState::down);
    EXPECT_TRUE(test::near(test::pixel(test::snapshot(button), 6, 2), juce::Colour(0xff00dad1)));
}

TEST(IconButtons, CogKeepsItsProportionsAndMusicNoteStretches)
{
    // 40 x 20: the cog scales by 40 / 12 to cover the width, centred, so its hole (radius 1.7
    // units) spans y 4.3 to 15.7 and its body reaches y 3; stretched, the hole would end at y 7.
    internal::DrawableButton<internal::CogButtonLookAndFeel> cog;
    cog.setSize(40, 20);
    const auto cogImage = test::snapshot(cog);
    EXPECT_TRUE(inked(cogImage, 20, 2));
    // This probe separates the two fits: in proportion y 5 lies in the hole, whereas stretched it
    // would still be on the body above it.
    EXPECT_FALSE(inked(cogImage, 20, 5));

    // The note's left head, centred at (3, 9.6) units, stretched lands at (10, 16); kept in
    // proportion it would lie below the button.
    internal::DrawableButton<internal::MusicNoteButtonLookAndFeel> note;
    // Stretched, the head lands at 3 x 40 / 12 = 10 and 9.6 x 20 / 12 = 16. Scaled by 40 / 12
    // about the centre, its y would be 10 + 3.6 x 3.33 = 22, beyond the height of 20.
    note.setSize(40, 20);
    const auto noteImage = test::snapshot(note);
    EXPECT_TRUE(inked(noteImage, 10, 16));
    EXPECT_TRUE(inked(noteImage, 30, 14));
}

TEST(IconButtons, EveryLookParsesItsThreeDrawings)
{
    const auto expectDrawings = [](const internal::IconButtonLookAndFeel& look) {
        for (const auto state : {PointerState::normal, PointerState::hover, PointerState::down})
            EXPECT_NE(look.getDrawing(state), nullptr);
    };
    // The temporary look lives until the call returns, so its drawings are tested while it still
    // exists.
    expectDrawings(internal::CogButtonLookAndFeel());
    expectDrawings(internal::CrossButtonLookAndFeel());
    expectDrawings(internal::IconLinkButtonLookAndFeel());
    expectDrawings(internal::LeftArrowButtonLookAndFeel());
    expectDrawings(internal::RightArrowButtonLookAndFeel());
    expectDrawings(internal::MusicNoteButtonLookAndFeel());
}

} // namespace
} // namespace voskar::voskUI
