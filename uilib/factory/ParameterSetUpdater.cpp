/*
 * Restyles an existing widget from a type-erased parameter set instead of building a new one.
 * apply tries the types listed in ParameterSetTypes in turn, and the type that the std::any holds
 * selects an applySet overload at compile time. That overload casts the widget to the class it
 * expects and then calls its setters one by one. The set is only read, and there is no rollback:
 * if a setter throws, the changes made before it stay on the widget.
 */
#include "uilib/factory/ParameterSetUpdater.h"

#include <stdexcept>
#include <tuple>

#include "uilib/factory/ComponentFactory.h"
#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/CheckBoxToggleButton.h"
#include "uilib/widgets/DropDownMenu.h"
#include "uilib/widgets/Knob.h"
#include "uilib/widgets/Label.h"
#include "uilib/widgets/Line.h"
#include "uilib/widgets/LinearSlider.h"
#include "uilib/widgets/Meter.h"
#include "uilib/widgets/MultilineText.h"
#include "uilib/widgets/Panel.h"
#include "uilib/widgets/PowerToggle.h"
#include "uilib/widgets/TernaryButton.h"
#include "uilib/widgets/TernaryLight.h"
#include "uilib/widgets/TextButton.h"
#include "uilib/widgets/TextField.h"
#include "uilib/widgets/TextToggle.h"
#include "uilib/widgets/ValueField.h"
#include "uilib/widgets/ZK40Component.h"

namespace voskar::voskUI {

namespace {

// The widget a set belongs to; a widget of another class raises std::bad_cast before anything is set.
template <class W>
W& widgetOf(juce::Component& widget)
{
    // The reference form of dynamic_cast throws on a mismatch, where the pointer form would return
    // null. Classes derived from W pass too. A LabelParameterSet applied to a Knob, for example,
    // ends here.
    return dynamic_cast<W&>(widget);
}

// Accepts any widget and leaves it alone, without even a cast. This is a held set with no fields,
// unlike a std::any that holds nothing, which apply rejects.
void applySet(const EmptyParameterSet&, juce::Component&) {}

void applySet(const TernaryLightParameterSet& set, juce::Component& component)
{
    auto& light = widgetOf<TernaryLight>(component);
    // The position in the braces decides which state a colour belongs to, so the order must stay
    // 1, 2, 3.
    light.setStateColors({set.state1Color, set.state2Color, set.state3Color});
    light.setBorderThickness(set.borderThickness);
    light.setInnerCornerSize(set.innerCornerSize);
    light.setOuterCornerSize(set.outerCornerSize);
}

void applySet(const TernaryButtonParameterSet& set, juce::Component& component)
{
    auto& button = widgetOf<TernaryButton>(component);
    button.setBackgroundColor(set.backgroundColor);
    // The state colours are already grouped in this set and go over whole, unlike the three
    // separate fields of TernaryLightParameterSet.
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

void applySet(const TextButtonParameterSet& set, juce::Component& component)
{
    auto& button = widgetOf<TextButton>(component);
    // Colors::of gathers the button's colours from the set, so a colour added to the set has to be
    // picked up there, not here.
    button.setColors(TextButtonLookAndFeel::Colors::of(set));
    button.setFont(set.font);
    button.setFontBodyHeight(set.fontBodyHeight);
    button.setButtonText(fromUtf8(set.buttonText));
    button.setBorderThickness(set.borderThickness);
    button.setCornerSize(set.cornerSize);
}

void applySet(const TextToggleParameterSet& set, juce::Component& component)
{
    auto& toggle = widgetOf<TextToggle>(component);
    // On and off states have their own text, font colour, background and border, while the font
    // and its height are shared by both.
    toggle.setButtonOnText(fromUtf8(set.buttonOnText));
    toggle.setButtonOffText(fromUtf8(set.buttonOffText));
    toggle.setFont(set.font);
    toggle.setFontBodyHeight(set.fontBodyHeight);
    toggle.setOffStateFontColor(set.offStateFontColor);
    toggle.setOnStateFontColor(set.onStateFontColor);
    toggle.setOffBackground(set.offBackground);
    toggle.setOnBackground(set.onBackground);
    toggle.setOffBorder(set.offBorder);
    toggle.setOnBorder(set.onBorder);
    toggle.setDisabledBackgroundColor(set.disabledBackgroundColor);
    toggle.setDisabledBorderColor(set.disabledBorderColor);
}

void applySet(const TextToggleParameterSetBasic& set, juce::Component& component)
{
    // The cast targets the common base, so one overload serves every toggle derived from it. The
    // factory builds "VisualizerToggle" and "OutlinedTextToggle" from this same set. Only texts
    // and font height are set, so colours and borders stay as they were.
    auto& toggle = widgetOf<internal::TextToggleBase>(component);
    toggle.setButtonOnText(fromUtf8(set.buttonOnText));
    toggle.setButtonOffText(fromUtf8(set.buttonOffText));
    toggle.setFontBodyHeight(set.fontBodyHeight);
}

void applySet(const LabelParameterSet& set, juce::Component& component)
{
    auto& label = widgetOf<Label>(component);
    // The text is handed over as the set holds it, with no conversion at this point.
    label.setText(set.text);
    label.setTextColor(set.textColor);
    label.setHoverStateTextColor(set.hoverStateTextColor);
    label.setClickStateTextColor(set.clickStateTextColor);
    label.setFontBodyHeight(set.fontBodyHeight);
    label.setFont(set.font);
    label.setTextAlignment(set.textAlignment);
}

void applySet(const LineParameterSet& set, juce::Component& component)
{
    auto& line = widgetOf<Line>(component);
    line.setThickness(set.thickness);
    line.setDashLength(set.dashLength);
    line.setGapLength(set.gapLength);
    line.setColor(set.color);
    line.setDirection(set.direction);
}

// The slider base's look holds what its value label shows; the label takes it while it exists.
template <class LookAndFeel>
void applyTextBoxLook(LookAndFeel& look, float fontBodyHeight, float fillbarThickness)
{
    // A template because the looks of LinearSlider and Knob need not share a type; having these
    // two setters is enough.
    look.setFontBodyHeight(fontBodyHeight);
    look.setFillbarThickness(fillbarThickness);
}

void applySet(const LinearSliderParameterSet& set, juce::Component& component)
{
    auto& slider = widgetOf<LinearSlider>(component);
    // Bound by reference so that the changes below reach the look the slider hands out and not a
    // copy. The set's fields are split between the slider and this look.
    auto& look = slider.getSliderLookAndFeel();
    slider.setDecimalCount(set.decimalCount);
    applyTextBoxLook(look, set.fontBodyHeight, set.fillbarThickness);
    look.setColors(set.color1, set.color2);
    slider.setThumbColor(set.thumbColor);
    slider.setBackgroundColor(set.backgroundColor);
    slider.setShowValueField(set.showValueField);
    slider.setThumbRadius(set.thumbRadius);
    slider.setOrigin(set.origin);
    look.setHighlightColor(set.highlightColor);
    look.setCaretColor(set.caretColor);
    // Values changed on a look do not by themselves make JUCE redraw the component using it. This
    // call marks the whole slider for a later paint, and coming last it lets that paint see all
    // the new values.
    slider.repaint();
}

void applySet(const KnobParameterSet& set, juce::Component& component)
{
    auto& knob = widgetOf<Knob>(component);
    // Gradient, highlight and caret colours go to the look, along with the text box values; the
    // remaining fields go to the knob itself.
    auto& look = knob.getSliderLookAndFeel();
    knob.setDecimalCount(set.decimalCount);
    applyTextBoxLook(look, set.fontBodyHeight, set.fillbarThickness);
    knob.setFillbarBackgroundColor(set.fillbarBackgroundColor);
    knob.setBackgroundColor(set.backgroundColor);
    knob.setShowKiloUnits(set.showKiloUnits);
    knob.setNumberOfDigits(set.numberOfDigits);
    knob.setSegmentCount(set.segmentCount);
    knob.setInwardSegmentCount(set.inwardSegmentCount);
    look.setColors(set.color1, set.color2);
    // Both angles go over in one call, so the knob is not given a new start paired with its old
    // end.
    knob.setStartAndEndAngle(set.startAngle, set.endAngle);
    knob.setBorderColor(set.borderColor);
    knob.setBorderThickness(set.borderThickness);
    knob.setTextColor(set.textColor);
    knob.setInwardSegmentDividerColor(set.inwardSegmentDividerColor);
    knob.setOrigin(set.origin);
    knob.setUnit(set.unit);
    knob.setNeedleThickness(set.needleThickness);
    knob.setNeedleLength(set.needleLength);
    knob.setInwardSegmentDividerThickness(set.inwardSegmentDividerThickness);
    knob.setInwardSegmentDividerLength(set.inwardSegmentDividerLength);
    look.setHighlightColor(set.highlightColor);
    knob.setShowDrawableKnob(set.showDrawableKnob);
    look.setCaretColor(set.caretColor);
    // Comes after the last look change, for the same reason as in the slider overload.
    knob.repaint();
}

void applySet(const PanelParameterSet& set, juce::Component& component)
{
    auto& panel = widgetOf<Panel>(component);
    // The two colours are passed as a pair, and the gradient type that combines them follows
    // separately.
    panel.setColors(set.color1, set.color2);
    panel.setGradientType(set.gradientType);
    panel.setCornerSize(set.cornerSize);
}

void applySet(const PowerToggleParameterSet& set, juce::Component& component)
{
    auto& toggle = widgetOf<PowerToggle>(component);
    toggle.setActiveFillColor(set.activeFillColor);
    toggle.setActiveHoverColor(set.activeHoverColor);
    toggle.setActiveClickColor(set.activeClickColor);
    toggle.setInactiveFillColor(set.inactiveFillColor);
    toggle.setInactiveHoverColor(set.inactiveHoverColor);
    toggle.setInactiveClickColor(set.inactiveClickColor);
    // The four corner values are matched by position: top left, top right, bottom left, bottom
    // right. The size they go with is set next.
    toggle.setCurves(set.curveTopLeft, set.curveTopRight, set.curveBottomLeft, set.curveBottomRight);
    toggle.setCornerSize(set.cornerSize);
}

void applySet(const CheckBoxParameterSet& set, juce::Component& component)
{
    auto& box = widgetOf<CheckBoxToggleButton>(component);
    box.setBackgroundColor(set.backgroundColor);
    box.setOutlineColor(set.outlineColor);
}

void applySet(const TextFieldParameterSet& set, juce::Component& component)
{
    auto& field = widgetOf<TextField>(component);
    field.setHintText(set.hintText);
    // Content is part of this set, so applying it replaces the field's current text, including
    // anything typed since the field was built.
    field.setText(set.text);
    field.setFont(set.font);
    field.setFontBodyHeight(set.fontBodyHeight);
    field.setTextAlignment(set.textAlignment);
    field.setIsReadOnly(set.isReadOnly);
    field.setIsMultiLine(set.isMultiLine);
    field.setLineSpacing(set.lineSpacing);
    field.setShowOutline(set.showOutline);
    // Seven colours matched by position: text, background, hover background, click background,
    // highlight, outline, caret. A swapped pair of the same type would still compile.
    field.setColors(set.textColor, set.backgroundColor, set.hoverStateBackgroundColor, set.clickStateBackgroundColor,
                    set.highlightColor, set.outlineColor, set.caretColor);
}

void applySet(const ZK40ParameterSet& set, juce::Component& component)
{
    auto& head = widgetOf<ZK40Component>(component);
    // This set carries timing and a range but no colours, and the values are passed on unchanged.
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
    // The font height goes to the look, as do the highlight and caret colours below. color1 and
    // color2 go to the field itself, whereas the slider and knob overloads send theirs to the
    // look.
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
    // Eleven colours fill the braces by position. Font, arrow and border each come as normal,
    // hover, click, followed by the background and the selection background.
    menu.setColors({set.fontColor, set.hoverStateHeaderFontColor, set.clickStateHeaderFontColor, set.arrowColor,
                    set.hoverStateArrowColor, set.clickStateArrowColor, set.borderColor, set.hoverStateHeaderBorderColor,
                    set.clickStateHeaderBorderColor, set.backgroundColor, set.selectionBackgroundColor});
}

// The call to applySet is resolved by ordinary lookup from this point, and argument-dependent
// lookup does not search the unnamed namespace. A new overload therefore has to stand above this
// template to be found.
template <class Set>
bool applyIfHeld(const std::any& parameterSet, juce::Component& widget)
{
    // The pointer form returns null on a mismatch instead of throwing, which lets the caller go on
    // to the next type. Only the exact type matches, so a set is never taken for its base class.
    const auto* set = std::any_cast<Set>(&parameterSet);
    if (set != nullptr)
        applySet(*set, widget);
    return set != nullptr;
}

// The tuple pointer is there only so that the compiler can deduce Sets from it. It is never
// dereferenced, and no tuple is ever created.
template <class... Sets>
bool applyAny(const std::any& parameterSet, juce::Component& widget, std::tuple<Sets...>*)
{
    // The fold stops at the first type that matches, so at most one applySet runs. If the third
    // type is the one held, the first two give false and the rest are not tried. No match gives
    // false.
    return (applyIfHeld<Sets>(parameterSet, widget) || ...);
}

} // namespace

void ParameterSetUpdater::apply(const std::any& parameterSet, juce::Component& widget)
{
    // Without this check an empty std::any would match no type and be reported as an unknown set,
    // hiding the real cause.
    if (!parameterSet.has_value())
        throw std::runtime_error("empty parameter set");
    // The null pointer carries the type list alone. Reaching the throw means the held type is not
    // in ParameterSetTypes and the widget is untouched; a listed set on the wrong widget raises
    // std::bad_cast from the call instead.
    if (!applyAny(parameterSet, widget, static_cast<ParameterSetTypes*>(nullptr)))
        throw std::runtime_error("unknown parameter set");
}

} // namespace voskar::voskUI
