/*
 * Paints a two-way toggle from six embedded drawings, chosen by toggle state and pointer state.
 * The button owns its look as a member and registers it with JUCE while it lives.
 */
#include "uilib/widgets/DisclosureTriangle.h"

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI {

DisclosureTriangleLookAndFeel::DisclosureTriangleLookAndFeel()
    : drawables{createEmbeddedDrawable("disclosureTriangleUp_svg"),   createEmbeddedDrawable("disclosureTriangleUp_hover_svg"),
                createEmbeddedDrawable("disclosureTriangleUp_click_svg"), createEmbeddedDrawable("disclosureTriangleDown_svg"),
                createEmbeddedDrawable("disclosureTriangleDown_hover_svg"),
                createEmbeddedDrawable("disclosureTriangleDown_click_svg")}
{
}

void DisclosureTriangleLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool hovered, bool pressed)
{
    // The index relies on pointer states numbered normal 0, hover 1, pressed 2: off and hovered
    // gives 3 + 1 = 4. Note that pressed is passed before hovered.
    const auto state = static_cast<std::size_t>(pointerStateFor(button, pressed, hovered));
    if (const auto& drawable = drawables[(button.getToggleState() ? 0 : 3) + state])
        drawable->drawWithin(g, button.getLocalBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

DisclosureTriangleToggleButton::DisclosureTriangleToggleButton() : Widget<juce::ToggleButton>("DisclosureTriangleToggle")
{
    setLookAndFeel(&lookAndFeel);
}

DisclosureTriangleToggleButton::~DisclosureTriangleToggleButton()
{
    // The look dies before the base component, which must not keep pointing at it.
    setLookAndFeel(nullptr);
}

} // namespace voskar::voskUI
