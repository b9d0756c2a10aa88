/*
 * Builds the cases for knobs and rotary sliders. A look selects changes to one shared parameter
 * set, so a case differs from the normal knob only by what its look asks for. Appearance goes in
 * through the constructor, while size, range, value and enabled state are applied to the finished
 * widget. The work sits inside factories, so listing the cases creates no widget.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/Knob.h"

namespace voskar::gallery {
namespace {

// Three of these looks need no parameter changes: normal, and editing and disabled, which are
// applied to the knob after it is built.
enum class KnobLook { normal, segmented, cap, origin, kilo, editing, disabled };

WidgetCase knobCase(const char* name, KnobLook look)
{
    return {"Knob", std::string("Knob-") + name, 80, 80, [look]() -> std::unique_ptr<juce::Component> {
                voskUI::KnobParameterSet set;
                set.fontBodyHeight = 13.0f;
                set.fillbarThickness = 8.0f;
                set.backgroundColor = juce::Colour(0xff1c202d);
                set.fillbarBackgroundColor = juce::Colour(0xff2b2f38);
                set.needleLength = 22.0f;
                set.needleThickness = 5.0f;
                set.decimalCount = 1;
                set.unit = " dB";
                // Used by looks that do not bring their own: 4.5 lies 16.5 / 24, about 69 percent,
                // of the way from -12 to 12.
                auto range = juce::Range<double>(-12.0, 12.0);
                auto value = 4.5;
                switch (look) {
                case KnobLook::segmented:
                    set.segmentCount = 5;
                    set.inwardSegmentCount = 10;
                    set.inwardSegmentDividerThickness = 3.0f;
                    set.inwardSegmentDividerLength = 12.0f;
                    break;
                case KnobLook::cap:
                    set.showDrawableKnob = true;
                    break;
                case KnobLook::origin:
                    set.startAngle = -180.0f;
                    set.endAngle = 180.0f;
                    set.origin = 50.0f;
                    set.decimalCount = 0;
                    // The UTF-8 bytes of the degree sign.
                    set.unit = "\xc2\xb0";
                    set.inwardSegmentCount = 4;
                    set.inwardSegmentDividerThickness = 3.0f;
                    set.inwardSegmentDividerLength = 12.0f;
                    range = {-180.0, 180.0};
                    value = -60.0;
                    break;
                case KnobLook::kilo:
                    set.showKiloUnits = true;
                    set.unit = "Hz";
                    set.borderThickness = 1.5f;
                    set.borderColor = juce::Colour(0xff0bbdb5);
                    range = {20.0, 20000.0};
                    value = 1234.0;
                    break;
                // Named instead of using default, so that a compiler that checks enum switches can
                // report a look added later.
                case KnobLook::normal:
                case KnobLook::editing:
                case KnobLook::disabled:
                    break;
                }
                auto knob = std::make_unique<voskUI::Knob>(set);
                knob->setSize(80, 80);
                // The range comes before the value, so that 1234 or -60 is set against the range
                // of its look and not the one the knob starts with.
                knob->setRange(range, 0.0);
                knob->setValue(value);
                if (look == KnobLook::editing)
                    knob->showTextBox();
                knob->setEnabled(look != KnobLook::disabled);
                return knob;
            }};
}

WidgetCase rotarySliderCase(const char* name, bool enabled)
{
    return {"RotarySlider", std::string("RotarySlider-") + name, 60, 60, [enabled]() -> std::unique_ptr<juce::Component> {
                auto slider = std::make_unique<voskUI::RotarySlider>(juce::String());
                slider->setSize(60, 60);
                // No range is set here, so 0.7 counts in the slider's own range.
                slider->setValue(0.7);
                slider->setEnabled(enabled);
                return slider;
            }};
}

} // namespace

WidgetCases knobCases()
{
    return {knobCase("normal", KnobLook::normal),     knobCase("segmented", KnobLook::segmented),
            knobCase("cap", KnobLook::cap),           knobCase("origin-degrees", KnobLook::origin),
            knobCase("kilo-border", KnobLook::kilo),  knobCase("editing", KnobLook::editing),
            knobCase("disabled", KnobLook::disabled), rotarySliderCase("normal", true),
            rotarySliderCase("disabled", false)};
}

} // namespace voskar::gallery
