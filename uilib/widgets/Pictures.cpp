/*
 * Paints embedded drawings and pictures stretched to the component's bounds, plus a flat
 * translucent fill. The concrete classes only choose a resource name; the painting is done by
 * their shared base classes, which skip a drawing or picture that could not be made.
 */
#include "uilib/widgets/Pictures.h"

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI {

void DrawingComponent::paint(juce::Graphics& g)
{
    // Stretching ignores the drawing's proportions, so the component's bounds must have the right
    // shape to avoid distortion.
    if (drawing != nullptr)
        drawing->drawWithin(g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

Logo::Logo(std::unique_ptr<juce::Drawable> drawing) : DrawingComponent(std::move(drawing))
{
    // JUCE then reuses the rendered image when something else needs repainting, rather than
    // running the vector drawing again.
    setBufferedToImage(true);
}

LowShelfFilterIcon::LowShelfFilterIcon() : FilterIcon(createEmbeddedDrawable("lowShelfFilterIcon_svg")) {}
BellFilterIcon::BellFilterIcon() : FilterIcon(createEmbeddedDrawable("bellFilterIcon_svg")) {}
HighShelfFilterIcon::HighShelfFilterIcon() : FilterIcon(createEmbeddedDrawable("highShelfFilterIcon_svg")) {}

VoskarisPictureLogo::VoskarisPictureLogo() : Logo(createEmbeddedDrawable("voskarisPictureLogo_svg")) {}
VoskarisTextLogo::VoskarisTextLogo() : Logo(createEmbeddedDrawable("voskarisTextLogo_svg")) {}
NubrelLogo::NubrelLogo() : Logo(createEmbeddedDrawable("nubrelLogo_svg")) {}
NubrelMicroLogo::NubrelMicroLogo() : Logo(createEmbeddedDrawable("nubrelMicroLogo_svg")) {}
TessoLogo::TessoLogo() : Logo(createEmbeddedDrawable("tessoLogo_svg")) {}
VirelanLogo::VirelanLogo() : Logo(createEmbeddedDrawable("virelanLogo_svg")) {}
SylvaLogo::SylvaLogo() : Logo(createEmbeddedDrawable("sylvaLogo_svg")) {}
OvraLogo::OvraLogo() : Logo(createEmbeddedDrawable("ovraLogo_svg")) {}

void BackgroundImage::paint(juce::Graphics& g)
{
    // The last argument, false, draws the picture's own pixels; true would use its alpha channel
    // as a mask for the current brush.
    if (image.isValid())
        g.drawImage(image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
}

VirelanRoomViewImage::VirelanRoomViewImage() : BackgroundImage(getEmbeddedImage("VirelanRoomView_jpg")) {}
VirelanSchematicViewImage::VirelanSchematicViewImage() : BackgroundImage(getEmbeddedImage("VirelanSchematicView_jpg")) {}

void DimmerComponent::paint(juce::Graphics& g)
{
    // JUCE reads the number as alpha, red, green, blue, so the top byte c2 is the opacity and the
    // fill blends with what is beneath.
    g.fillAll(juce::Colour(colour));
}

} // namespace voskar::voskUI
