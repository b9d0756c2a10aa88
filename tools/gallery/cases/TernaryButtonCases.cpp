/*
 * Lists one three-state button under four looks per state, twelve cases in all. A case's closure
 * builds its own parameter set and button when it is run, then applies size, state, pointer and
 * enabled flag, so no two cases share a widget.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/TernaryButton.h"

namespace voskar::gallery {
namespace {

// A loudspeaker's channel button: active, solo and mute.
voskUI::TernaryButtonParameterSet channelButtonSet()
{
    // Fields left alone keep the parameter set's defaults. State 0 changes only its click border,
    // while states 1 and 2 each set their text and border colours.
    voskUI::TernaryButtonParameterSet set;
    set.buttonText = "LS";
    set.fontBodyHeight = 15.0f;
    set.cornerSize = 4.0f;
    set.stateColors[0].clickStateBorderColor = juce::Colour(0xff0e8f8a);
    auto& solo = set.stateColors[1];
    // One colour serves all three text fields, so under the pointer only the border colours set
    // below change.
    solo.textColor = solo.hoverStateTextColor = solo.clickStateTextColor = juce::Colour(0xff00fffe);
    solo.borderColor = juce::Colour(0xff00fffe);
    solo.hoverStateBorderColor = juce::Colour(0xff8cfffe);
    solo.clickStateBorderColor = juce::Colour(0xff00cccb);
    auto& mute = set.stateColors[2];
    mute.textColor = mute.hoverStateTextColor = mute.clickStateTextColor = juce::Colour(0xfff51804);
    mute.borderColor = juce::Colour(0xfff51804);
    mute.hoverStateBorderColor = juce::Colour(0xffff6a55);
    mute.clickStateBorderColor = juce::Colour(0xffc41403);
    return set;
}

// The look is only a label for the name; pointer and enabled decide what is shown. State 1 with
// "hover" becomes "TernaryButton-state1-hover".
WidgetCase buttonCase(int state, const std::string& look, std::optional<voskUI::PointerState> pointer, bool enabled)
{
    return {"TernaryButton", "TernaryButton-state" + std::to_string(state) + "-" + look, 56, 32,
            [=]() -> std::unique_ptr<juce::Component> {
                auto button = std::make_unique<voskUI::TernaryButton>("", channelButtonSet());
                button->setSize(56, 32);
                button->setState(state);
                button->previewPointerState(pointer);
                button->setEnabled(enabled);
                return button;
            }};
}

} // namespace

WidgetCases ternaryButtonCases()
{
    WidgetCases cases;
    for (int state = 0; state < 3; ++state) {
        cases.push_back(buttonCase(state, "normal", std::nullopt, true));
        cases.push_back(buttonCase(state, "hover", voskUI::PointerState::hover, true));
        cases.push_back(buttonCase(state, "down", voskUI::PointerState::down, true));
        // Like the normal look this passes no pointer state, so the two differ in the enabled flag
        // alone.
        cases.push_back(buttonCase(state, "disabled", std::nullopt, false));
    }
    return cases;
}

} // namespace voskar::gallery
