/*
 * Turns layout documents into component managers and component descriptions into live JUCE
 * widgets. One constexpr table maps each type name to a function that builds the bare widget, and
 * create searches that table and passes the parameter set on. createComponent starts from create,
 * then lays the description's bounds, id, visibility, accessibility and tooltip over the result.
 * No state is kept between calls, and ownership of what is built goes to the caller. Adding a
 * widget type means adding a row, with a lambda where none of the maker templates fits the
 * constructor.
 */
#include "uilib/factory/ComponentFactory.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "uilib/factory/ParameterSetUpdater.h"
#include "uilib/layout/ComponentManager.h"
#include "uilib/layout/ComponentSerializer.h"
#include "uilib/layout/ParameterSets.h"
#include "uilib/media/Fonts.h"
#include "uilib/widgets/CheckBoxToggleButton.h"
#include "uilib/widgets/ComboBox.h"
#include "uilib/widgets/DisclosureTriangle.h"
#include "uilib/widgets/DropDownMenu.h"
#include "uilib/widgets/IconButtons.h"
#include "uilib/widgets/Knob.h"
#include "uilib/widgets/Label.h"
#include "uilib/widgets/Line.h"
#include "uilib/widgets/LinearSlider.h"
#include "uilib/widgets/Meter.h"
#include "uilib/widgets/MultilineText.h"
#include "uilib/widgets/Panel.h"
#include "uilib/widgets/Pictures.h"
#include "uilib/widgets/PowerToggle.h"
#include "uilib/widgets/TernaryButton.h"
#include "uilib/widgets/TernaryLight.h"
#include "uilib/widgets/TextButton.h"
#include "uilib/widgets/TextField.h"
#include "uilib/widgets/TextToggle.h"
#include "uilib/widgets/TrianglePad.h"
#include "uilib/widgets/ValueField.h"
#include "uilib/widgets/ZK40Component.h"

namespace voskar::voskUI {

namespace {

using Widget = std::unique_ptr<juce::Component>;
using Maker = Widget (*)(const std::any* parameterSet);

// The name is only a view. The rows view string literals, which live as long as the program, so
// nothing has to own the text.
struct Row {
    std::string_view typeName;
    // A plain function pointer keeps the table constexpr. Lambdas convert to it only while they
    // capture nothing, so a maker can depend on its argument alone.
    Maker make;
};

// The set a type takes, checked before its widget is built.
template <class Set>
const Set& setOf(const std::any* parameterSet)
{
    // Dereferencing null would be undefined behaviour, so a missing set is reported with the same
    // exception as a set of the wrong type.
    if (parameterSet == nullptr)
        throw std::bad_any_cast();
    // The match is on the exact stored type, without conversions or base classes. The result
    // refers into the caller's std::any, so it must not outlive it.
    return std::any_cast<const Set&>(*parameterSet);
}

// A widget that takes no set.
template <class W>
Widget plain(const std::any*)
{
    // The argument is unnamed because it is ignored, so a set of any type, or none, is accepted
    // here.
    return std::make_unique<W>();
}

// The widget made from the set alone.
template <class W, class Set>
Widget fromSet(const std::any* parameterSet)
{
    // setOf runs while the argument is evaluated, so a bad set throws before make_unique allocates
    // or constructs the widget.
    return std::make_unique<W>(setOf<Set>(parameterSet));
}

// The widget made with an empty name and the set.
template <class W, class Set>
Widget namedFromSet(const std::any* parameterSet)
{
    return std::make_unique<W>(juce::String(), setOf<Set>(parameterSet));
}

// The size must equal the number of rows. Too small fails to compile, while too large adds rows
// with an empty name and a null maker, which a lookup of an empty name would find and call. Names
// need not match class names: "CheckBox" builds a CheckBoxToggleButton, and "TrianglePad" and
// "TrianglePadMicro" build the same class with a different flag.
constexpr std::array<Row, 45> rows{{
    {"VirelanRoomView", plain<VirelanRoomViewImage>},
    {"VirelanSchematicView", plain<VirelanSchematicViewImage>},
    {"TernaryLight", fromSet<TernaryLight, TernaryLightParameterSet>},
    {"TernaryButton", namedFromSet<TernaryButton, TernaryButtonParameterSet>},
    {"TextButton", namedFromSet<TextButton, TextButtonParameterSet>},
    {"Label", fromSet<Label, LabelParameterSet>},
    {"MultilineText", fromSet<MultilineText, MultilineTextParameterSet>},
    {"Knob", fromSet<Knob, KnobParameterSet>},
    {"ZK40", fromSet<ZK40Component, ZK40ParameterSet>},
    {"Line", fromSet<Line, LineParameterSet>},
    {"LinearSlider", fromSet<LinearSlider, LinearSliderParameterSet>},
    {"Separator", plain<SeparatorComponent>},
    {"CogButton", plain<internal::DrawableButton<internal::CogButtonLookAndFeel>>},
    {"CrossButton", plain<internal::DrawableButton<internal::CrossButtonLookAndFeel>>},
    {"MusicNoteButton", plain<internal::DrawableButton<internal::MusicNoteButtonLookAndFeel>>},
    {"LeftArrowButton", plain<internal::DrawableButton<internal::LeftArrowButtonLookAndFeel>>},
    {"RightArrowButton", plain<internal::DrawableButton<internal::RightArrowButtonLookAndFeel>>},
    {"IconLinkButton", plain<internal::DrawableButton<internal::IconLinkButtonLookAndFeel>>},
    {"DimmerComponent", plain<DimmerComponent>},
    {"TextField",
     [](const std::any* set) -> Widget {
         return std::make_unique<TextField>(juce::String(), juce::juce_wchar{0}, setOf<TextFieldParameterSet>(set));
     }},
    {"RotarySlider", [](const std::any*) -> Widget { return std::make_unique<RotarySlider>(juce::String()); }},
    {"ComboBox", [](const std::any*) -> Widget { return std::make_unique<ComboBox>(juce::String(), getHeeboMediumFont()); }},
    {"DropDownMenu", fromSet<DropDownMenu, DropDownMenuParameterSet>},
    {"TextToggle", fromSet<TextToggle, TextToggleParameterSet>},
    {"DisclosureTriangle", plain<DisclosureTriangleToggleButton>},
    {"Panel", fromSet<Panel, PanelParameterSet>},
    {"TrianglePad", [](const std::any*) -> Widget { return std::make_unique<TrianglePad>(false); }},
    {"TrianglePadMicro", [](const std::any*) -> Widget { return std::make_unique<TrianglePad>(true); }},
    {"VisualizerToggle", [](const std::any* set) -> Widget { return makeVisualizerToggle(setOf<TextToggleParameterSetBasic>(set)); }},
    {"PowerToggle", fromSet<PowerToggle, PowerToggleParameterSet>},
    {"CheckBox", fromSet<CheckBoxToggleButton, CheckBoxParameterSet>},
    {"OutlinedTextToggle", [](const std::any* set) -> Widget { return makeOutlinedTextToggle(setOf<TextToggleParameterSetBasic>(set)); }},
    {"ValueField", fromSet<ValueField, ValueFieldParameterSet>},
    {"Meter", fromSet<Meter, MeterParameterSet>},
    {"LowShelfFilterIcon", plain<LowShelfFilterIcon>},
    {"BellFilterIcon", plain<BellFilterIcon>},
    {"HighShelfFilterIcon", plain<HighShelfFilterIcon>},
    {"VoskarisTextLogo", plain<VoskarisTextLogo>},
    {"VoskarisPictureLogo", plain<VoskarisPictureLogo>},
    {"NubrelLogo", plain<NubrelLogo>},
    {"NubrelMicroLogo", plain<NubrelMicroLogo>},
    {"TessoLogo", plain<TessoLogo>},
    {"VirelanLogo", plain<VirelanLogo>},
    {"SylvaLogo", plain<SylvaLogo>},
    {"OvraLogo", plain<OvraLogo>},
}};

// Saturates instead of wrapping: 3000000000 becomes 2147483647 where int has 32 bits, so a very
// large order still sorts last rather than turning negative.
int clampedToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

std::unique_ptr<core::IComponentManager> ComponentFactory::createComponentManager(const std::string& document)
{
    auto manager = std::make_unique<core::ComponentManager>();
    // The serializer is a temporary that fills the manager through a reference and is gone after
    // this statement. If read throws, the unique_ptr frees the partly filled manager.
    ComponentSerializer(*manager).read(document);
    return manager;
}

std::unique_ptr<juce::Component> ComponentFactory::createComponent(const ComponentDescription& description)
{
    // The address is never null, so a description without a set arrives as an empty std::any.
    // Types that need a set then raise std::bad_any_cast, and the others are built normally.
    auto widget = create(description.typeName, &description.parameterSet);
    widget->setBounds(description.bounds);
    widget->setComponentID(fromUtf8(description.uuid));
    widget->setVisible(description.isVisible);

    const auto& accessibility = description.accessibility;
    widget->setAccessible(accessibility.enabled);
    widget->setWantsKeyboardFocus(accessibility.enabled);
    // When accessibility is off, these properties keep whatever the widget's constructor gave
    // them.
    if (accessibility.enabled) {
        widget->setExplicitFocusOrder(clampedToInt(accessibility.order));
        widget->setTitle(fromUtf8(accessibility.title));
        widget->setDescription(fromUtf8(accessibility.description));
        // The description has no separate help text, so the same string serves both properties.
        widget->setHelpText(fromUtf8(accessibility.description));
    }
    // Tooltip support is a separate JUCE base class that a component may or may not have. The
    // pointer cast gives null for widgets without it, and their tooltip text is dropped silently.
    if (auto* client = dynamic_cast<juce::SettableTooltipClient*>(widget.get()))
        client->setTooltip(fromUtf8(description.tooltip));
    return widget;
}

std::unique_ptr<IParameterSetUpdater> ComponentFactory::createParameterSetUpdater()
{
    return std::make_unique<ParameterSetUpdater>();
}

std::unique_ptr<juce::Component> ComponentFactory::create(const std::string& typeName, const std::any* parameterSet)
{
    // The first match wins, so a second row with the same name would never be reached. Whole
    // strings are compared: "label" does not find "Label".
    const auto found = std::find_if(rows.begin(), rows.end(), [&typeName](const Row& row) { return row.typeName == typeName; });
    if (found == rows.end())
        throw std::runtime_error("ComponentFactory: unknown type");
    return found->make(parameterSet);
}

} // namespace voskar::voskUI
