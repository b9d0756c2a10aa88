/*
 * Builds the cases for the three-state light and for multi-line text. Both functions return
 * factories with captured settings, so a widget comes into being only when its factory runs. The
 * light varies by state number alone, and the text by alignment alone.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/MultilineText.h"
#include "uilib/widgets/TernaryLight.h"

namespace voskar::gallery {

WidgetCases ternaryLightCases()
{
    WidgetCases cases;
    // The number goes into both the name and setState(), so "TernaryLight-state2" is the light set
    // to 2.
    for (int state = 0; state < 3; ++state)
        cases.push_back(
            {"TernaryLight", "TernaryLight-state" + std::to_string(state), 16, 16, [state]() -> std::unique_ptr<juce::Component> {
                 auto light = std::make_unique<voskUI::TernaryLight>(voskUI::TernaryLightParameterSet{});
                 light->setSize(16, 16);
                 light->setState(state);
                 return light;
             }});
    return cases;
}

WidgetCases multilineTextCases()
{
    // The look is copied, but the alignment is captured as a bare pointer, so it must point to a
    // string that lives on, such as the literals passed below.
    const auto textCase = [](const std::string& look, const char* alignment) -> WidgetCase {
        return {"MultilineText", "MultilineText-" + look, 300, 96, [=]() -> std::unique_ptr<juce::Component> {
                    voskUI::MultilineTextParameterSet set;
                    set.text = "Measure the circumference of your head and the distance between your ears' "
                               "tragi, and the interaural delay is scaled to your own head.";
                    set.textColor = juce::Colour(0xffd6d6d6);
                    set.backgroundColor = juce::Colour(0xff101011);
                    set.fontBodyHeight = 15.0f;
                    set.spacing = 3.0f;
                    set.textAlignment = voskUI::getJustificationByName(alignment);
                    auto text = std::make_unique<voskUI::MultilineText>(set);
                    text->setSize(300, 96);
                    return text;
                }};
    };
    return {textCase("left", "Left"), textCase("centred", "Center")};
}

} // namespace voskar::gallery
