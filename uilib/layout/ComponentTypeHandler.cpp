/*
 * Answers questions about widget types from one fixed table that is built on first use. Lookups by
 * name go through row, which scans the table and raises for unknown names; lookups by id index it
 * directly. Default parameter sets come from a second list, generated from the ParameterSetTypes
 * tuple and matched by the type a table row names. References handed out point into static storage
 * and stay valid until the program's static objects are destroyed.
 */
#include "uilib/layout/ComponentTypeHandler.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "uilib/layout/ParameterSets.h"

namespace voskar::voskUI {

namespace {

// A row's position is its type's id, so inserting or moving a row renumbers the types after it.
// The static local gives one table at one address, which getTypeId needs for its pointer
// arithmetic.
const std::array<ComponentTypeInfo, 45>& typeTable()
{
    // The reference member of a row cannot be left unset, so a table with fewer rows than the
    // declared size does not compile, and neither does one with more.
    static const std::array<ComponentTypeInfo, 45> table{{
        {"VirelanRoomView", typeid(EmptyParameterSet), 600, 400},
        {"VirelanSchematicView", typeid(EmptyParameterSet), 600, 400},
        {"TernaryButton", typeid(TernaryButtonParameterSet), 100, 30},
        {"TernaryLight", typeid(TernaryLightParameterSet), 12, 6},
        {"TextButton", typeid(TextButtonParameterSet), 100, 30},
        {"Label", typeid(LabelParameterSet), 100, 30},
        {"MultilineText", typeid(MultilineTextParameterSet), 200, 90},
        {"Separator", typeid(EmptyParameterSet), 300, 10},
        {"CogButton", typeid(EmptyParameterSet), 30, 30},
        {"CrossButton", typeid(EmptyParameterSet), 30, 30},
        {"MusicNoteButton", typeid(EmptyParameterSet), 12, 12},
        {"LeftArrowButton", typeid(EmptyParameterSet), 14, 12},
        {"RightArrowButton", typeid(EmptyParameterSet), 14, 12},
        {"IconLinkButton", typeid(EmptyParameterSet), 12, 12},
        {"DimmerComponent", typeid(EmptyParameterSet), 200, 200},
        {"TextField", typeid(TextFieldParameterSet), 250, 30},
        {"RotarySlider", typeid(EmptyParameterSet), 50, 50},
        {"ComboBox", typeid(EmptyParameterSet), 80, 20},
        {"DropDownMenu", typeid(DropDownMenuParameterSet), 100, 21},
        {"TextToggle", typeid(TextToggleParameterSet), 80, 40},
        {"OutlinedTextToggle", typeid(TextToggleParameterSetBasic), 46, 20},
        {"DisclosureTriangle", typeid(EmptyParameterSet), 7, 6},
        {"CheckBox", typeid(CheckBoxParameterSet), 10, 10},
        {"VisualizerToggle", typeid(TextToggleParameterSetBasic), 75, 20},
        {"PowerToggle", typeid(PowerToggleParameterSet), 28, 20},
        {"Knob", typeid(KnobParameterSet), 60, 60},
        {"ZK40", typeid(ZK40ParameterSet), 168, 252},
        {"Line", typeid(LineParameterSet), 200, 10},
        {"LinearSlider", typeid(LinearSliderParameterSet), 200, 30},
        {"Panel", typeid(PanelParameterSet), 72, 72},
        {"TrianglePad", typeid(EmptyParameterSet), 228, 204},
        {"TrianglePadMicro", typeid(EmptyParameterSet), 228, 204},
        {"Meter", typeid(MeterParameterSet), 20, 200},
        {"ValueField", typeid(ValueFieldParameterSet), 36, 12},
        {"LowShelfFilterIcon", typeid(EmptyParameterSet), 12, 6},
        {"BellFilterIcon", typeid(EmptyParameterSet), 12, 6},
        {"HighShelfFilterIcon", typeid(EmptyParameterSet), 12, 6},
        {"VoskarisTextLogo", typeid(EmptyParameterSet), 60, 24},
        {"VoskarisPictureLogo", typeid(EmptyParameterSet), 15, 20},
        {"NubrelLogo", typeid(EmptyParameterSet), 76, 24},
        {"NubrelMicroLogo", typeid(EmptyParameterSet), 122, 16},
        {"TessoLogo", typeid(EmptyParameterSet), 69, 24},
        {"VirelanLogo", typeid(EmptyParameterSet), 252, 56},
        {"SylvaLogo", typeid(EmptyParameterSet), 90, 16},
        {"OvraLogo", typeid(EmptyParameterSet), 66, 56},
    }};
    return table;
}

// Returns the element inside the table, not a copy, because getTypeId derives the id from its
// address.
const ComponentTypeInfo& row(const std::string& typeName)
{
    const auto& table = typeTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [&typeName](const ComponentTypeInfo& info) { return info.name == typeName; });
    if (found == table.end())
        throw std::runtime_error("no such type");
    return *found;
}

// Pairs a parameter set type with a plain function that builds it, so a type known at run time can
// select code fixed at compile time.
struct Maker {
    const std::type_info& type;
    std::any (*make)();
};

// The pointer parameter exists to deduce the tuple's element types; it is not read, and no tuple
// is built. One Maker results per type, and Sets{} gives the set its member defaults.
template <typename... Sets>
std::vector<Maker> makersOf(std::tuple<Sets...>*)
{
    return {Maker{typeid(Sets), [] { return std::any{Sets{}}; }}...};
}

} // namespace

int ComponentTypeHandler::getTypeId(const std::string& typeName) const
{
    // The distance from the first row, plus one. "Label" stands at index 5, so its id is 6.
    return static_cast<int>(&row(typeName) - typeTable().data()) + 1;
}

const std::string& ComponentTypeHandler::getTypeName(int typeId) const
{
    // Checked while the id is still signed: 0 or a negative id would turn into a huge index after
    // the cast. Valid ids 1 to 45 map to indexes 0 to 44.
    if (typeId < 1 || typeId > static_cast<int>(typeTable().size()))
        throw std::runtime_error("no such id");
    return typeTable()[static_cast<std::size_t>(typeId - 1)].name;
}

const std::type_info& ComponentTypeHandler::getParameterSetType(const std::string& typeName) const
{
    return row(typeName).parameterSetType;
}

std::pair<int, int> ComponentTypeHandler::getDefaultSize(const std::string& typeName) const
{
    const auto& info = row(typeName);
    return {info.defaultWidth, info.defaultHeight};
}

std::any ComponentTypeHandler::makeDefaultParameterSet(const std::string& typeName) const
{
    // An unknown name raises here, before the list of makers is consulted.
    const auto& type = getParameterSetType(typeName);
    // Built once and kept. The null pointer carries the tuple type and nothing else.
    static const auto makers = makersOf(static_cast<ParameterSetTypes*>(nullptr));
    const auto found = std::find_if(makers.begin(), makers.end(), [&type](const Maker& maker) { return maker.type == type; });
    if (found == makers.end())
        throw std::runtime_error("ComponentTypeHandler::Unknown parameter");
    // Builds a new set on each call, so the caller may change the result without affecting later
    // ones.
    return found->make();
}

void ComponentTypeHandler::forEachType(std::function<void(const ComponentTypeInfo&)> function) const
{
    // An empty function is refused before the walk starts.
    if (!function)
        throw std::bad_function_call();
    for (const auto& info : typeTable())
        function(info);
}

} // namespace voskar::voskUI
