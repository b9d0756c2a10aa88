/*
 * Draws a selection box and its popup, and ties that look to the widget that owns it. Painting the
 * box comes first: drawComboBox turns the box height into a shared set of measures, then has the
 * box place its label from them. The popup background and item methods later read the same
 * measures, so they depend on a box having been painted with this look. The widget attaches the
 * look when constructed and detaches it before the look is destroyed.
 */
#include "uilib/widgets/ComboBox.h"

#include <algorithm>

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI {
namespace {

// The geometry follows the height of the box drawn last, so its popup matches the box. Until the
// box is first drawn it is all zero.
class ComboBoxLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    explicit ComboBoxLookAndFeel(juce::Font boxFont) : font(std::move(boxFont)), tick(createEmbeddedDrawable("comboBoxTick_svg"))
    {
        setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xdc000000));
        setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0x643898a0));
        setColour(juce::ComboBox::textColourId, juce::Colour(0xff51e8d8));
        setColour(juce::ComboBox::outlineColourId, juce::Colour(0xff19f0e6));
    }

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override
    {
        // The stroke is centred on the rectangle's edge, so insetting by half a margin keeps its
        // full width inside the popup. With a margin of 2 the edge lies at 1 and the line covers 0
        // to 2.
        const juce::Rectangle<float> area(margin / 2.0f, margin / 2.0f, std::max(static_cast<float>(width) - margin, 0.0f),
                                          std::max(static_cast<float>(height) - margin, 0.0f));
        g.setColour(findColour(juce::PopupMenu::backgroundColourId));
        g.fillRoundedRectangle(area, menuCornerSize);
        g.setColour(findColour(juce::ComboBox::outlineColourId));
        g.drawRoundedRectangle(area, menuCornerSize, margin);
    }

    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool isActive, bool isHighlighted,
                           bool isTicked, bool, const juce::String& text, const juce::String&, const juce::Drawable*,
                           const juce::Colour*) override
    {
        // A box 20 high gives a tick column of 3 + 20 = 23, the x where the band in the box also
        // starts.
        const auto boxHeight = tickBounds.getHeight();
        const auto tickColumn = static_cast<int>(textGap + boxHeight);
        const auto m = static_cast<int>(margin);
        const auto x = area.getX();
        const auto y = area.getY();
        const auto w = area.getWidth();
        const auto h = area.getHeight();

        g.setColour(isHighlighted ? findColour(juce::PopupMenu::highlightedBackgroundColourId)
                                  : findColour(juce::PopupMenu::backgroundColourId).withAlpha(0.2f));
        g.fillRect(x + tickColumn, y + m, std::max(w - tickColumn - m, 0), std::max(h - 2 * m, 0));

        g.setColour(findColour(juce::ComboBox::textColourId));
        // setOpacity changes the alpha of the colour just set, so it must come after setColour,
        // which would undo it. It dims the text; the tick is drawn at its own opacity of 1.
        if (!isActive)
            g.setOpacity(0.3f);
        if (isTicked && tick != nullptr)
            tick->drawWithin(g, tickArea(boxHeight).translated(static_cast<float>(x), static_cast<float>(y)),
                             juce::RectanglePlacement::centred, 1.0f);
        const auto textHeight = std::max(h - 2 * m, 0);
        g.setFont(font.withHeight(static_cast<float>(textHeight)));
        // For an item 120 wide at box height 20, the text starts at 23 + 2 + 4 = 29 and is 87
        // wide, so it ends two margins before the right edge. The max calls keep narrow items from
        // getting a negative size.
        g.drawFittedText(text, x + tickColumn + m + 4, y + m, std::max(w - tickColumn - 3 * m - 4, 0), textHeight,
                         juce::Justification::centredLeft, 1, 0.0f);
    }

    juce::Font getPopupMenuFont() override { return font; }

    void drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box) override
    {
        const auto h = static_cast<float>(height);
        const auto w = static_cast<float>(width);
        // A height of 20 gives a 20 by 20 tick square, a text gap of 3, a margin of 2 and a corner
        // of 4.
        tickBounds.setSize(h, h);
        textGap = 0.15f * h;
        margin = 0.1f * h;
        menuCornerSize = 0.2f * h;
        // The label's place depends on the geometry just set.
        box.resized();

        const auto band = findColour(juce::PopupMenu::backgroundColourId);
        g.setColour(band.withAlpha(0.6f));
        // 1.15 is the tick square plus the 0.15 of textGap; change both together or the band and
        // the label no longer start at the same x.
        g.fillRect(1.15f * h, 0.0f, std::max(w - 1.15f * h, 0.0f), h);
        g.setColour(band.withAlpha(0.2f));
        g.fillRect(tickBounds);
        if (tick != nullptr)
            tick->drawWithin(g, tickArea(h), juce::RectanglePlacement::centred, box.isEnabled() ? 1.0f : 0.5f);
    }

    juce::Font getComboBoxFont(juce::ComboBox&) override { return font; }

    // JUCE also calls this when the box is resized, before the new height has been painted. The
    // label then gets the previous geometry until drawComboBox updates it and calls resized again.
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override
    {
        const auto x = static_cast<int>(textGap + tickBounds.getWidth());
        const auto height = static_cast<int>(tickBounds.getHeight());
        label.setBounds(x, 0, std::max(box.getWidth() - x, 0), height);
        label.setJustificationType(juce::Justification::centredLeft);
        label.setFont(getComboBoxFont(box).withHeight(static_cast<float>(height)));
    }

    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override
    {
        // The base options are kept and just the direction is added; it is a preference, so JUCE
        // may still open the popup elsewhere when there is no room.
        return LookAndFeel_V2::getOptionsForComboBoxPopupMenu(box, label)
            .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::upwards);
    }

private:
    // Where the tick sits in a box or an item of the given height.
    static juce::Rectangle<float> tickArea(float height)
    {
        // A height of 20 gives a 10 by 10 square at (5, 5), centred in the tick square.
        return {0.25f * height, 0.25f * height, 0.5f * height, 0.5f * height};
    }

    juce::Font font;
    // May be null, so both drawing methods test it before use.
    std::unique_ptr<juce::Drawable> tick;
    juce::Rectangle<float> tickBounds;
    float textGap = 0.0f;
    float margin = 0.0f;
    float menuCornerSize = 0.0f;
};

} // namespace

ComboBox::ComboBox(const juce::String& name, juce::Font font)
    : Widget<juce::ComboBox>(name), lookAndFeel(std::make_unique<ComboBoxLookAndFeel>(std::move(font)))
{
    setWantsKeyboardFocus(false);
    setLookAndFeel(lookAndFeel.get());
}

ComboBox::~ComboBox()
{
    // The component holds a plain pointer to the look, and members are destroyed before the base
    // class, so the pointer must be cleared here.
    setLookAndFeel(nullptr);
}

juce::LookAndFeel_V4& ComboBox::getBoxLookAndFeel() noexcept
{
    return *lookAndFeel;
}

} // namespace voskar::voskUI
