#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/widgets/Widget.h"

// The widgets of the UI library, each in each of its states, as cases that the gallery draws for
// people to look at and the widget tests build and probe. Each widget family lists its cases in a
// source of its own (TernaryButtonCases.cpp, ...); allWidgetCases joins the lists.
namespace voskar::gallery {

struct WidgetCase {
    // The family the sheet groups the case under, and the file stem of its picture.
    std::string family;
    std::string name;
    int width = 0;
    int height = 0;
    // Builds the widget at the case's size, already in the case's state.
    std::function<std::unique_ptr<juce::Component>()> make;
};

using WidgetCases = std::vector<WidgetCase>;

// The pointer states a case can pin, under the names its file stem uses.
struct PointerPreview {
    const char* name;
    voskUI::PointerState state;
};
inline constexpr PointerPreview pointerPreviews[] = {
    {"normal", voskUI::PointerState::normal}, {"hover", voskUI::PointerState::hover}, {"down", voskUI::PointerState::down}};

// "on-" or "off-" and the pointer's name: the state part of a toggle case's name.
std::string toggleStateName(bool on, const PointerPreview& pointer);

// A toggle of the family, made by `make`, at the size, switched and pinned to the pointer state.
template <class Make>
WidgetCase toggleCase(const std::string& family, const std::string& look, int width, int height, bool on,
                      std::optional<voskUI::PointerState> pointer, bool enabled, Make make)
{
    return {family, family + "-" + look, width, height, [=]() -> std::unique_ptr<juce::Component> {
                auto toggle = make();
                toggle->setSize(width, height);
                toggle->setToggleState(on, juce::dontSendNotification);
                toggle->previewPointerState(pointer);
                toggle->setEnabled(enabled);
                return toggle;
            }};
}

WidgetCases ternaryButtonCases();
WidgetCases meterCases();
WidgetCases dummyHeadCases();
WidgetCases ternaryLightCases();
WidgetCases multilineTextCases();
WidgetCases menuCases();
WidgetCases valueFieldCases();
WidgetCases textFieldCases();
WidgetCases pictureCases();
WidgetCases textToggleCases();
WidgetCases buttonCases();
WidgetCases trianglePadCases();
WidgetCases knobCases();
WidgetCases layoutBlockCases();

// Every case, family by family, in the order the sheet shows them.
WidgetCases allWidgetCases();

// The widget of a case drawn into an image of the case's size, without a window.
juce::Image renderCase(const WidgetCase& widgetCase);

} // namespace voskar::gallery
