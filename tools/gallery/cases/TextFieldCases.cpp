/*
 * Lists a text field in five looks taken from a table. Here the pointer looks come from calling
 * the field's own mouse handlers with a made-up event, not from previewPointerState. That has to
 * happen after the field is built and sized, since the event is aimed at its centre.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/TextField.h"

namespace voskar::gallery {

WidgetCases textFieldCases()
{
    enum class Pointer { none, hover, down };
    struct Look {
        const char* name;
        Pointer pointer;
        const char* text;
        bool readOnly;
        int width, height;
    };
    // Each row is one case. A new look that needs no further pointer handling takes only a new
    // row.
    const Look looks[] = {
        {"normal", Pointer::none, "8000", false, 90, 22},
        {"hover", Pointer::hover, "8000", false, 90, 22},
        {"pressed", Pointer::down, "8000", false, 90, 22},
        {"hint", Pointer::none, "", false, 90, 22},
        {"read-only-multiline", Pointer::none, "Head tracking listens on this port for orientation messages.", true, 170, 44},
    };
    WidgetCases cases;
    // The closure copies the whole row, because this array is gone when the case is built. The
    // copied char pointers stay valid, since they point to string literals.
    for (const auto& look : looks)
        cases.push_back({"TextField", std::string("TextField-") + look.name, look.width, look.height,
                         [look]() -> std::unique_ptr<juce::Component> {
                             voskUI::TextFieldParameterSet set;
                             set.text = look.text;
                             set.hintText = "Port";
                             set.textColor = juce::Colour(0xffd6d6d6);
                             set.backgroundColor = juce::Colour(0xff2a2c30);
                             set.hoverStateBackgroundColor = juce::Colour(0xff3b3f45);
                             set.clickStateBackgroundColor = juce::Colour(0xff16171a);
                             set.outlineColor = juce::Colour(0xff4b4b4b);
                             set.isReadOnly = look.readOnly;
                             // One flag drives both settings, so in this table a field is
                             // multi-line exactly when it is read-only.
                             set.isMultiLine = look.readOnly;
                             auto field = std::make_unique<voskUI::TextField>(juce::String(), 0, set);
                             field->setSize(look.width, look.height);
                             // The centre is in the field's own coordinates and is worked out
                             // after setSize; a 90 x 22 field gives (45, 11).
                             const auto centre = field->getLocalBounds().getCentre().toFloat();
                             const auto now = juce::Time::getCurrentTime();
                             // The event has the same position and time for the press as for the
                             // event itself, and is marked as not dragged.
                             const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), centre, {}, 1.0f,
                                                          0.0f, 0.0f, 0.0f, 0.0f, field.get(), field.get(), now, centre, now, 1,
                                                          false);
                             // A pressed field is entered first and then pressed, the order a real
                             // pointer follows. No mouseUp or mouseExit comes after, so the field
                             // is handed over as those calls left it.
                             if (look.pointer != Pointer::none)
                                 field->mouseEnter(event);
                             if (look.pointer == Pointer::down)
                                 field->mouseDown(event);
                             return field;
                         }});
    return cases;
}

} // namespace voskar::gallery
