/*
 * Lists the solo switch, an outlined toggle and a visualizer toggle, sixteen cases in all. The
 * code here chooses the combinations and supplies a function that makes the toggle; toggleCase
 * does the rest when the case is run, from sizing to switching, pinning the pointer and enabling.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/TextToggle.h"

namespace voskar::gallery {
namespace {

// A loudspeaker's solo switch: slate while off, cyan while on.
voskUI::TextToggleParameterSet soloSet()
{
    voskUI::TextToggleParameterSet set;
    // Both texts are the same, so the two states are told apart by their colours alone.
    set.buttonOnText = "SOLO";
    set.buttonOffText = "SOLO";
    set.fontBodyHeight = 13.0f;
    set.font = voskUI::getHeeboMediumFont();
    set.offStateFontColor = juce::Colour(0xffadbebe);
    set.onStateFontColor = juce::Colour(0xff00fffe);
    set.offBackground = {juce::Colour(0xff1e2226), juce::Colour(0xff262b30), juce::Colour(0xff16191c)};
    set.onBackground = {juce::Colour(0xff0e3b3a), juce::Colour(0xff125150), juce::Colour(0xff0a2e2d)};
    set.offBorder = {juce::Colour(0xff42464c), juce::Colour(0xff686e77), juce::Colour(0xff35383d)};
    set.onBorder = {juce::Colour(0xff00fffe), juce::Colour(0xff8cfffe), juce::Colour(0xff00cccb)};
    set.disabledBackgroundColor = juce::Colour(0xff1a1c1f);
    set.disabledBorderColor = juce::Colour(0xff2b2e34);
    return set;
}

} // namespace

WidgetCases textToggleCases()
{
    WidgetCases cases;
    // This captures nothing and makes a new parameter set and toggle at each call, so it can be
    // copied into many cases without tying them together.
    const auto makeSolo = [] { return std::make_unique<voskUI::TextToggle>(soloSet()); };
    // Two switch states times three pointer states give six cases, named like
    // "TextToggle-on-hover".
    for (const bool on : {false, true})
        for (const auto& pointer : pointerPreviews)
            cases.push_back(toggleCase("TextToggle", toggleStateName(on, pointer), 64, 24, on, pointer.state, true, makeSolo));
    // A disabled toggle does not follow the pointer.
    for (const bool on : {false, true})
        cases.push_back(toggleCase("TextToggle", std::string("disabled-") + (on ? "on" : "off"), 64, 24, on, std::nullopt, false,
                                   makeSolo));

    // The fixed looks have no disabled look of their own.
    const voskUI::TextToggleParameterSetBasic units{"Centimetres", "Inches", 14.0f};
    // The maker captures the texts and font size by value, because the local they come from no
    // longer exists when the case is built.
    for (const bool on : {false, true})
        for (const auto& pointer : pointerPreviews)
            cases.push_back(toggleCase("OutlinedTextToggle", toggleStateName(on, pointer), 110, 28, on, pointer.state, true,
                                       [units] { return voskUI::makeOutlinedTextToggle(units); }));

    // These cases pin no pointer state, so their names are built from plain "on" and "off";
    // toggleStateName would add a pointer name.
    const voskUI::TextToggleParameterSetBasic visualizer{"Visualizer", "Visualizer", 12.0f};
    for (const bool on : {false, true})
        cases.push_back(toggleCase("VisualizerToggle", on ? "on" : "off", 112, 30, on, std::nullopt, true,
                                   [visualizer] { return voskUI::makeVisualizerToggle(visualizer); }));
    return cases;
}

} // namespace voskar::gallery
