/*
 * Builds the gallery cases for text buttons, power toggles and check boxes. A case holds a name, a
 * size and a factory, so the widget is made when the factory runs and not while the list is built.
 * Text buttons cross enabled with the pointer states, power toggles cross on with them, and check
 * boxes vary only by on. Cases of one family are added in one run, which gives them one title on
 * the sheet.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/CheckBoxToggleButton.h"
#include "uilib/widgets/PowerToggle.h"
#include "uilib/widgets/TextButton.h"

namespace voskar::gallery {
namespace {

// The settings overlay's "Calculate" button.
voskUI::TextButtonParameterSet calculateSet()
{
    voskUI::TextButtonParameterSet set;
    set.buttonText = "Calculate";
    set.fontBodyHeight = 15.0f;
    set.clickStateTextColor = juce::Colour(0xffadbebe);
    set.clickStateBackgroundColor = juce::Colour(0xff16282b);
    set.clickStateBorderColor = juce::Colour(0xff0e8f8a);
    set.borderThickness = 1.5f;
    set.cornerSize = 4.0f;
    return set;
}

} // namespace

WidgetCases buttonCases()
{
    WidgetCases cases;
    for (const bool enabled : {true, false})
        for (const auto& pointer : pointerPreviews) {
            // Gives "TextButton-disabled-" plus the pointer's name for a disabled button, and no
            // middle part for an enabled one.
            const auto name = std::string("TextButton-") + (enabled ? "" : "disabled-") + pointer.name;
            // Captures by value, since the loop variables are gone when the factory runs.
            cases.push_back({"TextButton", name, 110, 30, [=]() -> std::unique_ptr<juce::Component> {
                                 auto button = std::make_unique<voskUI::TextButton>("", calculateSet());
                                 button->setSize(110, 30);
                                 button->previewPointerState(pointer.state);
                                 button->setEnabled(enabled);
                                 return button;
                             }});
        }

    // A disabled power toggle looks like an enabled one.
    for (const bool on : {false, true})
        for (const auto& pointer : pointerPreviews)
            cases.push_back(toggleCase("PowerToggle", toggleStateName(on, pointer), 34, 20, on, pointer.state, true,
                                       [] { return std::make_unique<voskUI::PowerToggle>(voskUI::PowerToggleParameterSet{}); }));

    // The check box has one look per state.
    for (const bool on : {false, true})
        cases.push_back(toggleCase("CheckBox", on ? "on" : "off", 20, 20, on, std::nullopt, true, [] {
            return std::make_unique<voskUI::CheckBoxToggleButton>(voskUI::CheckBoxParameterSet{});
        }));
    return cases;
}

} // namespace voskar::gallery
