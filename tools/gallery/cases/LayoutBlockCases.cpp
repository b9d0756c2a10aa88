/*
 * Builds the cases for labels, lines, a separator, panels and linear sliders. Small functions turn
 * a name and a look into a case whose factory fills a parameter set, makes the widget, sizes it
 * and puts it in its state. The factories capture by value and run later, so the list itself holds
 * no widgets. Cases of a family are kept together because the sheet opens a title whenever the
 * family changes.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/Label.h"
#include "uilib/widgets/Line.h"
#include "uilib/widgets/LinearSlider.h"
#include "uilib/widgets/Panel.h"

namespace voskar::gallery {
namespace {

// Normal and disabled are reached without pointer input; hover and pressed go through the label's
// mouse handlers.
enum class LabelLook { normal, hover, pressed, disabled };

WidgetCase labelCase(const char* name, LabelLook look)
{
    return {"Label", std::string("Label-") + name, 120, 24, [look]() -> std::unique_ptr<juce::Component> {
                voskUI::LabelParameterSet set;
                set.text = "MASTER GAIN";
                // The three text colours differ, so that hover and pressed can be told from
                // normal.
                set.textColor = juce::Colour(0xffd6d6d6);
                set.hoverStateTextColor = juce::Colour(0xff00fffe);
                set.clickStateTextColor = juce::Colour(0xff0bbdb5);
                set.fontBodyHeight = 15.0f;
                auto label = std::make_unique<voskUI::Label>(set);
                label->setSize(120, 24);
                const auto centre = label->getLocalBounds().getCentre().toFloat();
                const auto now = juce::Time::getCurrentTime();
                // A hand-made event at the label's centre, with the left button held and one
                // click, lets the handlers be called directly, without a window or a real pointer.
                const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), centre,
                                             juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                             0.0f, label.get(), label.get(), now, centre, now, 1, false);
                // Pressed enters first and then goes down, as a real pointer would, and no
                // mouse-up follows that would end the press.
                if (look == LabelLook::hover || look == LabelLook::pressed)
                    label->mouseEnter(event);
                if (look == LabelLook::pressed)
                    label->mouseDown(event);
                label->setEnabled(look != LabelLook::disabled);
                return label;
            }};
}

// The straight direction serves horizontal and vertical lines alike: the box, 86 x 3 or 3 x 40, is
// what tells them apart. The callers pass 0 for both dash and gap where the line is not dashed.
WidgetCase lineCase(const char* name, int width, int height, float dash, float gap, voskUI::LineParameterSet::Direction direction)
{
    return {"Line", std::string("Line-") + name, width, height, [=]() -> std::unique_ptr<juce::Component> {
                voskUI::LineParameterSet set;
                set.thickness = 2.0f;
                set.dashLength = dash;
                set.gapLength = gap;
                set.direction = direction;
                auto line = std::make_unique<voskUI::Line>(set);
                line->setSize(width, height);
                return line;
            }};
}

// The callers pass 0 for the linear look and 1 for the radial one.
WidgetCase panelCase(const char* name, std::uint32_t gradientType)
{
    return {"Panel", std::string("Panel-") + name, 200, 100, [gradientType]() -> std::unique_ptr<juce::Component> {
                voskUI::PanelParameterSet set;
                set.color1 = juce::Colour(0xff2b3550);
                set.color2 = juce::Colour(0xff111115);
                set.gradientType = gradientType;
                auto panel = std::make_unique<voskUI::Panel>(set);
                panel->setSize(200, 100);
                return panel;
            }};
}

enum class SliderLook { normal, noValueField, centreOrigin, editing, disabled };

WidgetCase linearSliderCase(const char* name, SliderLook look)
{
    return {"LinearSlider", std::string("LinearSlider-") + name, 240, 20, [look]() -> std::unique_ptr<juce::Component> {
                voskUI::LinearSliderParameterSet set;
                set.fontBodyHeight = 13.0f;
                set.thumbRadius = 6;
                set.showValueField = look != SliderLook::noValueField;
                // Origin 50 is paired with a value of 30 below, which puts the value on the lower
                // side of the origin; the other looks pair origin 0 with 65.
                set.origin = look == SliderLook::centreOrigin ? 50.0f : 0.0f;
                auto slider = std::make_unique<voskUI::LinearSlider>(set);
                slider->setSize(240, 20);
                slider->setValue(look == SliderLook::centreOrigin ? 30.0 : 65.0);
                slider->setTextColor(juce::Colour(0xffd6d6d6));
                // The text box is opened once size, value and text colour are set, so that editing
                // starts from the finished slider.
                if (look == SliderLook::editing)
                    slider->showTextBox();
                slider->setEnabled(look != SliderLook::disabled);
                return slider;
            }};
}

} // namespace

WidgetCases layoutBlockCases()
{
    using Direction = voskUI::LineParameterSet::Direction;
    return {labelCase("normal", LabelLook::normal),
            labelCase("hover", LabelLook::hover),
            labelCase("pressed", LabelLook::pressed),
            labelCase("disabled", LabelLook::disabled),
            lineCase("solid", 86, 3, 0.0f, 0.0f, Direction::straight),
            lineCase("dashed", 86, 3, 10.0f, 8.5f, Direction::straight),
            lineCase("vertical-dashed", 3, 40, 5.0f, 2.0f, Direction::straight),
            lineCase("diagonal-down", 40, 40, 5.0f, 3.0f, Direction::topLeftToBottomRight),
            lineCase("diagonal-up", 40, 40, 0.0f, 0.0f, Direction::topRightToBottomLeft),
            {"Separator", "Separator-rule", 86, 3,
             []() -> std::unique_ptr<juce::Component> {
                 // Takes no parameter set, so only the size is given here.
                 auto separator = std::make_unique<voskUI::SeparatorComponent>();
                 separator->setSize(86, 3);
                 return separator;
             }},
            panelCase("linear", 0),
            panelCase("radial", 1),
            linearSliderCase("normal", SliderLook::normal),
            linearSliderCase("no-value-field", SliderLook::noValueField),
            linearSliderCase("centre-origin", SliderLook::centreOrigin),
            linearSliderCase("editing", SliderLook::editing),
            linearSliderCase("disabled", SliderLook::disabled)};
}

} // namespace voskar::gallery
