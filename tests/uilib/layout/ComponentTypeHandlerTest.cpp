/*
 * Compares the table of component types with a second copy written out here: names, ids, parameter
 * set types and default sizes. One test walks the table and then asks each lookup about every row,
 * so a changed, moved or missing entry shows up. The others check the values of default sets and
 * the errors for names and ids that are not in the table.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "uilib/layout/ComponentTypeHandler.h"
#include "uilib/layout/ParameterSets.h"

namespace voskar::voskUI {
namespace {

// One expected table entry. Its id is not stored, because the position in the array gives it.
struct Row {
    const char* name;
    // A reference, since std::type_info cannot be copied; the objects that typeid yields live
    // until the program ends.
    const std::type_info& set;
    int width;
    int height;
};

// The table as layouts know it, in id order.
const Row rows[] = {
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
};

TEST(ComponentTypeHandler, AnswersForEveryRowOfTheTable)
{
    const ComponentTypeHandler handler;
    std::vector<std::string> walked;
    handler.forEachType([&walked](const ComponentTypeInfo& info) { walked.push_back(info.name); });
    // Must end the test on a mismatch, because the loop below indexes walked by row.
    ASSERT_EQ(walked.size(), std::size(rows));

    // Ids start at 1 while walked starts at 0: VirelanRoomView is id 1 at index 0, and OvraLogo is
    // id 45 at index 44.
    int id = 1;
    for (const auto& [name, set, width, height] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(walked[static_cast<std::size_t>(id - 1)], name);
        EXPECT_EQ(handler.getTypeId(name), id);
        EXPECT_EQ(handler.getTypeName(id), name);
        EXPECT_EQ(handler.getParameterSetType(name), set);
        EXPECT_EQ(handler.getDefaultSize(name), std::make_pair(width, height));
        // The type held by the made set is checked apart from getParameterSetType, so the two
        // answers cannot drift apart.
        EXPECT_EQ(handler.makeDefaultParameterSet(name).type(), set);
        ++id;
    }
}

TEST(ComponentTypeHandler, MakesParameterSetsWithTheirDefaults)
{
    const ComponentTypeHandler handler;
    EXPECT_EQ(std::any_cast<MeterParameterSet>(handler.makeDefaultParameterSet("Meter")), MeterParameterSet{});
    EXPECT_EQ(std::any_cast<MeterParameterSet>(handler.makeDefaultParameterSet("Meter")).indicatorThickness, 4.0f);
    // The cast throws std::bad_any_cast if another type is held, so it is the whole check.
    EXPECT_NO_THROW((void)std::any_cast<EmptyParameterSet>(handler.makeDefaultParameterSet("Separator")));
    // Two component types share one set type, so a set alone does not tell which component it
    // belongs to.
    EXPECT_EQ(handler.getParameterSetType("OutlinedTextToggle"), handler.getParameterSetType("VisualizerToggle"));
}

TEST(ComponentTypeHandler, RejectsUnknownNamesAndIds)
{
    const ComponentTypeHandler handler;
    // Calls the lookup and wants a std::runtime_error with exactly this text; an exception of
    // another kind escapes and fails the test.
    const auto expectError = [](const std::function<void()>& lookup, const char* message) {
        try {
            lookup();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), message);
        }
    };
    // Names are matched exactly: another case, a trailing space, an empty name and the name of a
    // set type are all unknown.
    for (const std::string name : {"knob", "Knob ", "", "EmptyParameterSet"}) {
        SCOPED_TRACE(name);
        expectError([&] { (void)handler.getTypeId(name); }, "no such type");
        expectError([&] { (void)handler.getParameterSetType(name); }, "no such type");
        expectError([&] { (void)handler.getDefaultSize(name); }, "no such type");
        expectError([&] { (void)handler.makeDefaultParameterSet(name); }, "no such type");
    }
    // The valid ids run from 1 to 45, so 0 and 46 are the nearest ones outside.
    for (const int id : {0, -1, 46}) {
        SCOPED_TRACE(id);
        expectError([&] { (void)handler.getTypeName(id); }, "no such id");
    }
    // An empty std::function throws when it is called, and forEachType lets that through instead
    // of ignoring it.
    EXPECT_THROW(handler.forEachType(nullptr), std::bad_function_call);
}

} // namespace
} // namespace voskar::voskUI
