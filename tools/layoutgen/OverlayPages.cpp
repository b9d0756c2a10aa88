/*
 * Builds two overlay pages, a warning and a brand page, each with its own PageBuilder on a canvas
 * of 888 by 528, the size of the main page. Both add their components back to front and return the
 * written document; bodyText() supplies the look of their paragraphs, and the shared set makers do
 * the rest.
 */
#include <string>

#include "PageBuilder.h"
#include "Pages.h"
#include "Theme.h"

namespace voskar::layoutgen {
namespace {

voskUI::MultilineTextParameterSet bodyText(std::string text, std::string_view justification)
{
    voskUI::MultilineTextParameterSet set;
    set.text = std::move(text);
    set.textColor = theme::text;
    set.backgroundColor = theme::transparent;
    set.font = theme::bodyFont();
    set.fontBodyHeight = 14.0f;
    set.spacing = 1.2f;
    // The name is copied into a std::string for the lookup; the pages pass "Left" and "Center".
    set.textAlignment = voskUI::getJustificationByName(std::string(justification));
    return set;
}

} // namespace

std::string warningPage()
{
    PageBuilder page("WarningDesign", {888, 528, "d9101012"});
    // A one-pixel panel serves as the rule between headline and text. Giving it the same colour at
    // top and bottom keeps it flat.
    page.add("dividerPanel", "Panel", {144, 150, 600, 1}, panel(theme::dim, theme::dim, 0.0f));
    page.add("headlineLabel", "Label", {144, 108, 600, 32},
             caption("Something went wrong", theme::headlineFont(), 26.0f, theme::text));
    // Paragraphs are separated by one empty line.
    const auto text = lines({"An error has occurred.", "The output of this plugin was muted as a result.", "",
                             "One of two things could have caused this:", "",
                             "1. An unsupported sample rate was used in the context of this plugin. You can choose different "
                             "sample rates during the installation process. Please make sure to install the ones that you need "
                             "for your projects.",
                             "",
                             "2. The plugin is missing some crucial files. Likely, a broken installation is the reason for this. "
                             "Please reinstall the plugin with the official installer to solve this problem.",
                             "",
                             "For more information visit https://virelan.example, where our support team is happy to help "
                             "you get back to work."});
    // The box runs from y 166 to 466, so longer text has to fit into 300 pixels at a body height
    // of 14 and a spacing of 1.2.
    page.add("warningText", "MultilineText", {144, 166, 600, 300}, bodyText(text, "Left"));
    return page.write();
}

std::string brandPage()
{
    PageBuilder page("SylvaDesign", {888, 528, "d9101012"});
    // Centred on the canvas: (888 - 360) / 2 = 264 and (528 - 264) / 2 = 132. The logo, slogan,
    // separator and text are placed around the same middle at x 444, so a change of width needs a
    // new x.
    page.add("brandPanel", "Panel", {264, 132, 360, 264}, panel(theme::panelTop, theme::panelBottom, 8.0f));
    page.add("sylvaLogo", "SylvaLogo", {354, 160, 180, 32});
    page.add("sloganLabel", "Label", {284, 204, 320, 18},
             caption("Rooms you can carry with you.", theme::captionFont(), 14.0f, theme::accent, "Center"));
    // No parameter set is passed, so the separator gets the defaults of its type.
    page.add("separator", "Separator", {304, 234, 280, 10});
    // Transparent and over the whole page: a press anywhere but on the text closes the overlay.
    page.add("closePanel", "Panel", {0, 0, 888, 528}, panel(theme::transparent, theme::transparent, 0.0f));
    // Added after closePanel on purpose: in front of it, the text keeps its own presses, while the
    // logo and slogan added earlier lie beneath the panel.
    page.add("brandText", "MultilineText", {288, 250, 312, 130},
             bodyText("Sylva is Virelan's line of tools for mixing immersive sound on headphones. Each one takes you into a "
                      "real room, measured loudspeaker by loudspeaker, so that what you hear is what the room would play.",
                      "Center"));
    return page.write();
}

} // namespace voskar::layoutgen
