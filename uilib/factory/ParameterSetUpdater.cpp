#include "uilib/factory/ParameterSetUpdater.h"

#include <stdexcept>
#include <tuple>

#include "uilib/factory/ComponentFactory.h"
#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/DropDownMenu.h"
#include "uilib/widgets/Meter.h"
#include "uilib/widgets/MultilineText.h"
#include "uilib/widgets/TernaryButton.h"
#include "uilib/widgets/TernaryLight.h"
#include "uilib/widgets/TextField.h"
#include "uilib/widgets/ValueField.h"
#include "uilib/widgets/ZK40Component.h"

namespace voskar::voskUI {

namespace {

// The widget a set belongs to; a widget of another class raises std::bad_cast before anything is set.
template <class W>
W& widgetOf(juce::Component& widget)
{
    return dynamic_cast<W&>(widget);
}

void applySet(const EmptyParameterSet&, juce::Component&) {}

void applySet(const TernaryLightParameterSet& set, juce::Component& component)
{
    auto& light = widgetOf<TernaryLight>(component);
    light.setStateColors({set.state1Color, set.state2Color, set.state3Color});
    light.setBorderThickness(set.borderThickness);
    light.setInnerCornerSize(set.innerCornerSize);
    light.setOuterCornerSize(set.outerCornerSize);
}

void applySet(const TernaryButtonParameterSet& set, juce::Component& component)
{
    auto& button = widgetOf<TernaryButton>(component);
    button.setBackgroundColor(set.backgroundColor);
    button.setStateColors(set.stateColors);
    button.setFont(set.font);
    button.setFontBodyHeight(set.fontBodyHeight);
    button.setButtonText(fromUtf8(set.buttonText));
    button.setBorderThickness(set.borderThickness);
    button.setCornerSize(set.cornerSize);
}

void applySet(const MultilineTextParameterSet& set, juce::Component& component)
{
    auto& text = widgetOf<MultilineText>(component);
    text.setText(fromUtf8(set.text));
    text.setTextColor(set.textColor);
    text.setBackgroundColor(set.backgroundColor);
    text.setFontBodyHeight(set.fontBodyHeight);
    text.setSpacing(set.spacing);
    text.setFont(set.font);
    text.setTextAlignment(set.textAlignment);
}

void applySet(const TextFieldParameterSet& set, juce::Component& component)
{
    auto& field = widgetOf<TextField>(component);
    field.setHintText(set.hintText);
    field.setText(set.text);
    field.setFont(set.font);
    field.setFontBodyHeight(set.fontBodyHeight);
    field.setTextAlignment(set.textAlignment);
    field.setIsReadOnly(set.isReadOnly);
    field.setIsMultiLine(set.isMultiLine);
    field.setLineSpacing(set.lineSpacing);
    field.setShowOutline(set.showOutline);
    field.setColors(set.textColor, set.backgroundColor, set.hoverStateBackgroundColor, set.clickStateBackgroundColor,
                    set.highlightColor, set.outlineColor, set.caretColor);
}

void applySet(const ZK40ParameterSet& set, juce::Component& component)
{
    auto& head = widgetOf<ZK40Component>(component);
    head.setVisibilityHoldTime(set.visibilityHoldTime);
    head.setFadeInTime(set.fadeInTime);
    head.setFadeOutTime(set.fadeOutTime);
    head.setPercentageRange(set.percentageRange);
}

void applySet(const MeterParameterSet& set, juce::Component& component)
{
    auto& meter = widgetOf<Meter>(component);
    meter.setIndicatorColor(set.indicatorColor);
    meter.setIndicatorThickness(set.indicatorThickness);
    meter.setColors(set.color1, set.color2);
    meter.setOrientation(set.orientation);
    meter.setCornerRadius(set.cornerRadius);
}

void applySet(const ValueFieldParameterSet& set, juce::Component& component)
{
    auto& field = widgetOf<ValueField>(component);
    auto& look = field.getSliderLookAndFeel();
    field.setColors(set.color1, set.color2);
    field.setGradientDirection(set.gradientDirection);
    look.setFontBodyHeight(set.fontBodyHeight);
    field.setTextColor(set.textColor);
    field.setDecimalCount(set.decimalCount);
    field.setBorderThickness(set.borderThickness);
    field.setCornerSize(set.cornerSize);
    look.setHighlightColor(set.highlightColor);
    field.setUnit(set.unit);
    look.setCaretColor(set.caretColor);
}

void applySet(const DropDownMenuParameterSet& set, juce::Component& component)
{
    auto& menu = widgetOf<DropDownMenu>(component);
    menu.setFontBodyHeight(set.fontBodyHeight);
    menu.setBorderThickness(set.borderThickness);
    menu.setColors({set.fontColor, set.hoverStateHeaderFontColor, set.clickStateHeaderFontColor, set.arrowColor,
                    set.hoverStateArrowColor, set.clickStateArrowColor, set.borderColor, set.hoverStateHeaderBorderColor,
                    set.clickStateHeaderBorderColor, set.backgroundColor, set.selectionBackgroundColor});
}

// The sets of widgets this library does not build yet.
template <class Set>
void applySet(const Set&, juce::Component&)
{
    throw std::out_of_range("ParameterSetUpdater: no widget for this set yet");
}

template <class Set>
bool applyIfHeld(const std::any& parameterSet, juce::Component& widget)
{
    const auto* set = std::any_cast<Set>(&parameterSet);
    if (set != nullptr)
        applySet(*set, widget);
    return set != nullptr;
}

template <class... Sets>
bool applyAny(const std::any& parameterSet, juce::Component& widget, std::tuple<Sets...>*)
{
    return (applyIfHeld<Sets>(parameterSet, widget) || ...);
}

} // namespace

void ParameterSetUpdater::apply(const std::any& parameterSet, juce::Component& widget)
{
    if (!parameterSet.has_value())
        throw std::runtime_error("empty parameter set");
    if (!applyAny(parameterSet, widget, static_cast<ParameterSetTypes*>(nullptr)))
        throw std::runtime_error("unknown parameter set");
}

} // namespace voskar::voskUI
