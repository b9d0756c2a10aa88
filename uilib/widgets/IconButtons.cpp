/*
 * Loads three drawings per icon look and paints the one that fits the button's pointer state. The
 * derived looks supply just resource names and a placement; loading, lookup and painting are
 * shared in the base.
 */
#include "uilib/widgets/IconButtons.h"

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI::internal {

// The order of the names matters, since getDrawing uses the pointer state directly as the index:
// normal 0, hover 1, pressed 2.
IconButtonLookAndFeel::IconButtonLookAndFeel(const std::array<const char*, 3>& resources, juce::RectanglePlacement place)
    : drawings{createEmbeddedDrawable(resources[0]), createEmbeddedDrawable(resources[1]), createEmbeddedDrawable(resources[2])},
      placement(place)
{
}

const juce::Drawable* IconButtonLookAndFeel::getDrawing(PointerState state) const noexcept
{
    // The look keeps ownership, so the returned pointer is valid only while the look lives.
    return drawings[static_cast<std::size_t>(state)].get();
}

void IconButtonLookAndFeel::drawDrawableButton(juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down)
{
    // A missing drawing leaves the button blank without falling back to another state. The down
    // flag goes before the highlighted one, the reverse of this method's parameters.
    if (const auto* drawing = getDrawing(pointerStateFor(button, down, highlighted)))
        drawing->drawWithin(g, button.getLocalBounds().toFloat(), placement, 1.0f);
}

CogButtonLookAndFeel::CogButtonLookAndFeel()
    : IconButtonLookAndFeel({"cogIcon_svg", "cogIcon_hover_svg", "cogIcon_click_svg"}, juce::RectanglePlacement::fillDestination)
{
}

CrossButtonLookAndFeel::CrossButtonLookAndFeel()
    : IconButtonLookAndFeel({"crossButton_svg", "crossButton_hover_svg", "crossButton_click_svg"},
                            juce::RectanglePlacement::fillDestination)
{
}

IconLinkButtonLookAndFeel::IconLinkButtonLookAndFeel()
    : IconButtonLookAndFeel({"linkIcon_svg", "linkIcon_hover_svg", "linkIcon_click_svg"}, juce::RectanglePlacement::fillDestination)
{
}

LeftArrowButtonLookAndFeel::LeftArrowButtonLookAndFeel()
    : IconButtonLookAndFeel({"leftArrowButton_svg", "leftArrowButton_hover_svg", "leftArrowButton_click_svg"},
                            juce::RectanglePlacement::fillDestination)
{
}

RightArrowButtonLookAndFeel::RightArrowButtonLookAndFeel()
    : IconButtonLookAndFeel({"rightArrowButton_svg", "rightArrowButton_hover_svg", "rightArrowButton_click_svg"},
                            juce::RectanglePlacement::fillDestination)
{
}

// Unlike fillDestination, stretchToFit does not keep the proportions, so nothing is cut off when
// the button's shape differs from the drawing's.
MusicNoteButtonLookAndFeel::MusicNoteButtonLookAndFeel()
    : IconButtonLookAndFeel({"musicNoteButton_svg", "musicNoteButton_hover_svg", "musicNoteButton_click_svg"},
                            juce::RectanglePlacement::stretchToFit)
{
}

} // namespace voskar::voskUI::internal
