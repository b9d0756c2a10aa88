/*
 * Lists a numeric field in four looks that share size, range and value. A single lambda makes them
 * all, and the look it captures decides the gradient direction, whether the text box is open and
 * whether the field is enabled.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/ValueField.h"

namespace voskar::gallery {

WidgetCases valueFieldCases()
{
    enum class Look { normal, vertical, editing, disabled };
    const auto fieldCase = [](const char* name, Look look) -> WidgetCase {
        return {"ValueField", std::string("ValueField-") + name, 72, 22, [look]() -> std::unique_ptr<juce::Component> {
                    voskUI::ValueFieldParameterSet set;
                    set.decimalCount = 1;
                    set.unit = " cm";
                    set.gradientDirection = look == Look::vertical ? 1 : 0;
                    auto field = std::make_unique<voskUI::ValueField>(set);
                    field->setSize(72, 22);
                    // The range is set before the value, so that 57.3 is applied to a field that
                    // already spans 40 to 70.
                    field->setRange(40.0, 70.0, 0.0);
                    field->setValue(57.3);
                    // The text box is opened last among the content steps, when the value it is to
                    // show is in place.
                    if (look == Look::editing)
                        field->showTextBox();
                    field->setEnabled(look != Look::disabled);
                    return field;
                }};
    };
    return {fieldCase("normal", Look::normal), fieldCase("vertical-gradient", Look::vertical),
            fieldCase("editing", Look::editing), fieldCase("disabled", Look::disabled)};
}

} // namespace voskar::gallery
