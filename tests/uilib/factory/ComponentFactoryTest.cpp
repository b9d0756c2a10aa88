/*
 * Checks that the component factory turns a layout description into the right widget, with its
 * placement, texts and accessibility applied, and refuses descriptions it cannot build. The sample
 * components serve twice: the first test builds them directly, and the golden document must read
 * back as the same list. Whole documents go through createComponentManager, which parses the XML
 * into descriptions, and each description then goes through createComponent. Painting is checked
 * by taking snapshots, which needs no window. The hostile and embedded documents are built the
 * same way, to show that extreme values and the shipped pages raise no exception.
 */
#include <limits>
#include <map>
#include <stdexcept>
#include <typeindex>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <BinaryData.h>

#include "../layout/SampleLayout.h"
#include "uilib/factory/ComponentFactory.h"
#include "uilib/layout/ComponentSerializer.h"
#include "uilib/layout/ComponentTypeHandler.h"
#include "uilib/layout/LayoutExceptions.h"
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

// The class each type name makes.
const std::type_info& expectedClass(const std::string& typeName)
{
    // Holds pointers because type_info objects cannot be copied. The table is built on the first
    // call and then shared. TrianglePad and TrianglePadMicro map to the same class, so the class
    // check alone cannot tell these two apart.
    static const std::map<std::string, const std::type_info*> classes{
        {"VirelanRoomView", &typeid(VirelanRoomViewImage)},
        {"VirelanSchematicView", &typeid(VirelanSchematicViewImage)},
        {"TernaryLight", &typeid(TernaryLight)},
        {"TernaryButton", &typeid(TernaryButton)},
        {"TextButton", &typeid(TextButton)},
        {"Label", &typeid(Label)},
        {"MultilineText", &typeid(MultilineText)},
        {"Knob", &typeid(Knob)},
        {"ZK40", &typeid(ZK40Component)},
        {"Line", &typeid(Line)},
        {"LinearSlider", &typeid(LinearSlider)},
        {"Separator", &typeid(SeparatorComponent)},
        {"CogButton", &typeid(internal::DrawableButton<internal::CogButtonLookAndFeel>)},
        {"CrossButton", &typeid(internal::DrawableButton<internal::CrossButtonLookAndFeel>)},
        {"MusicNoteButton", &typeid(internal::DrawableButton<internal::MusicNoteButtonLookAndFeel>)},
        {"LeftArrowButton", &typeid(internal::DrawableButton<internal::LeftArrowButtonLookAndFeel>)},
        {"RightArrowButton", &typeid(internal::DrawableButton<internal::RightArrowButtonLookAndFeel>)},
        {"IconLinkButton", &typeid(internal::DrawableButton<internal::IconLinkButtonLookAndFeel>)},
        {"DimmerComponent", &typeid(DimmerComponent)},
        {"TextField", &typeid(TextField)},
        {"RotarySlider", &typeid(RotarySlider)},
        {"ComboBox", &typeid(ComboBox)},
        {"DropDownMenu", &typeid(DropDownMenu)},
        {"TextToggle", &typeid(TextToggle)},
        {"DisclosureTriangle", &typeid(DisclosureTriangleToggleButton)},
        {"Panel", &typeid(Panel)},
        {"TrianglePad", &typeid(TrianglePad)},
        {"TrianglePadMicro", &typeid(TrianglePad)},
        {"VisualizerToggle", &typeid(internal::TextToggle<internal::VisualizerToggleLookAndFeel, 1>)},
        {"PowerToggle", &typeid(PowerToggle)},
        {"CheckBox", &typeid(CheckBoxToggleButton)},
        {"OutlinedTextToggle", &typeid(internal::TextToggle<internal::OutlineTextButtonLookAndFeel, 1>)},
        {"ValueField", &typeid(ValueField)},
        {"Meter", &typeid(Meter)},
        {"LowShelfFilterIcon", &typeid(LowShelfFilterIcon)},
        {"BellFilterIcon", &typeid(BellFilterIcon)},
        {"HighShelfFilterIcon", &typeid(HighShelfFilterIcon)},
        {"VoskarisTextLogo", &typeid(VoskarisTextLogo)},
        {"VoskarisPictureLogo", &typeid(VoskarisPictureLogo)},
        {"NubrelLogo", &typeid(NubrelLogo)},
        {"NubrelMicroLogo", &typeid(NubrelMicroLogo)},
        {"TessoLogo", &typeid(TessoLogo)},
        {"VirelanLogo", &typeid(VirelanLogo)},
        {"SylvaLogo", &typeid(SylvaLogo)},
        {"OvraLogo", &typeid(OvraLogo)},
    };
    // at() throws for a name without a row, so a type newly added to the sample layout fails the
    // test until its class is entered above.
    return *classes.at(typeName);
}

// Reads a whole file as UTF-8 text. A failed read is reported with its path but does not stop the
// caller, because gtest's fatal assertions cannot be used in a function that returns a value.
std::string fileText(const juce::File& file)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE(file.loadFileAsData(bytes)) << file.getFullPathName();
    return bytes.toString().toStdString();
}

// Every description of the sample layout (each type once, half of them visible, accessibility on
// for the other half, a non-default set) gives its class with its description applied.
TEST(ComponentFactory, EachTypeMakesItsClassPlacedAndIdentifiedByItsDescription)
{
    ComponentFactory factory;
    for (const auto& description : testing::sampleComponents()) {
        SCOPED_TRACE(description.typeName);
        const auto widget = factory.createComponent(description);
        ASSERT_NE(widget, nullptr);
        // typeid of the dereferenced pointer names the object's dynamic type, so a class derived
        // from the expected one fails too. The null check before it matters, as typeid throws on a
        // null pointer.
        EXPECT_EQ(std::type_index(typeid(*widget)), std::type_index(expectedClass(description.typeName)));
        EXPECT_EQ(widget->getBounds(), description.bounds);
        EXPECT_EQ(widget->getComponentID().toStdString(), description.uuid);
        // Widgets whose constructor takes a name get an empty one.
        if (description.typeName != "DisclosureTriangle" && description.typeName != "CheckBox" &&
            description.typeName != "PowerToggle") {
            EXPECT_TRUE(widget->getName().isEmpty());
        }
        EXPECT_EQ(widget->isVisible(), description.isVisible);
        EXPECT_TRUE(widget->isEnabled());

        // With accessibility off, the order, title and description held in the description must
        // not reach the widget: it keeps order 0 and empty texts.
        const auto& accessibility = description.accessibility;
        EXPECT_EQ(widget->isAccessible(), accessibility.enabled);
        EXPECT_EQ(widget->getWantsKeyboardFocus(), accessibility.enabled);
        EXPECT_EQ(widget->getExplicitFocusOrder(), accessibility.enabled ? accessibility.order : 0);
        EXPECT_EQ(widget->getTitle().toStdString(), accessibility.enabled ? accessibility.title : "");
        EXPECT_EQ(widget->getDescription().toStdString(), accessibility.enabled ? accessibility.description : "");
        // The description serves as the help text as well, so the two must stay equal.
        EXPECT_EQ(widget->getHelpText(), widget->getDescription());

        // The dummy head hands its tooltip to the slider that takes the mouse.
        auto* tooltip = description.typeName == "ZK40" ? &dynamic_cast<ZK40Component&>(*widget).getSlider()
                                                        : dynamic_cast<juce::SettableTooltipClient*>(widget.get());
        // MultilineText is no tooltip client, so the cast gives null and its tooltip has nowhere
        // to go. All other types must accept one.
        if (description.typeName == "MultilineText") {
            EXPECT_EQ(tooltip, nullptr);
        } else {
            ASSERT_NE(tooltip, nullptr);
            EXPECT_EQ(tooltip->getTooltip().toStdString(), description.tooltip);
        }
    }
}

TEST(ComponentFactory, TextsArriveAsUtf8AndTheFocusOrderIsClampedIntoInt)
{
    // Layouts hold the order in 64 bits while JUCE takes an int. 2^40 is far above the int maximum
    // of 2147483647 and must end there. Plain narrowing to 32 bits would keep only zero bits and
    // give 0, the value for no explicit order.
    const struct {
        std::int64_t order;
        int expected;
    } cases[] = {
        {7, 7},
        {-3, -3},
        {std::int64_t{1} << 40, std::numeric_limits<int>::max()},
        {-(std::int64_t{1} << 40), std::numeric_limits<int>::min()},
    };
    ComponentFactory factory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        ComponentDescription description;
        description.typeName = "Meter";
        description.parameterSet = MeterParameterSet{};
        // The texts are given as raw UTF-8 bytes, so that the result does not depend on the
        // encoding of the source file.
        description.uuid = "{\xc3\xa9}";
        description.tooltip = "90\xc2\xb0";
        // The title's literal is split before its last letter because a hex escape takes in every
        // hex digit that follows: e is one, and would be read as part of \x9f.
        description.accessibility = {true, c.order, "Gr\xc3\xb6\xc3\x9f" "e", "\xe2\x80\x94 level"};
        const auto widget = factory.createComponent(description);
        EXPECT_EQ(widget->getExplicitFocusOrder(), c.expected);
        // The expected strings go through CharPointer_UTF8 because juce::String's plain char
        // pointer constructor is meant for ASCII and would not join multi-byte characters.
        EXPECT_EQ(widget->getComponentID(), juce::String(juce::CharPointer_UTF8("{\xc3\xa9}")));
        EXPECT_EQ(widget->getTitle(), juce::String(juce::CharPointer_UTF8("Gr\xc3\xb6\xc3\x9f" "e")));
        EXPECT_EQ(widget->getHelpText(), juce::String(juce::CharPointer_UTF8("\xe2\x80\x94 level")));
        EXPECT_EQ(dynamic_cast<Meter&>(*widget).getTooltip(), juce::String(juce::CharPointer_UTF8("90\xc2\xb0")));
    }
}

TEST(ComponentFactory, TheOutlinedAndVisualizerTogglesDrawInHeeboMediumAtTheSetsHeight)
{
    TextToggleParameterSetBasic set;
    set.fontBodyHeight = 23.0f;
    // The static create takes a pointer to a std::any, which has to hold exactly the set type that
    // the widget expects. Both toggles use the same set.
    const std::any held = set;
    for (const auto* typeName : {"VisualizerToggle", "OutlinedTextToggle"}) {
        SCOPED_TRACE(typeName);
        const auto widget = ComponentFactory::create(typeName, &held);
        // Casting to a reference throws if the widget has some other look and feel, so the test
        // fails there instead of reading a wrong object.
        const auto& font = dynamic_cast<internal::TextToggleLookAndFeelBase&>(widget->getLookAndFeel()).getFont();
        // Comparing typeface pointers asks for the same typeface whatever the font's height, which
        // is checked separately.
        EXPECT_EQ(font.getTypefacePtr(), getHeeboMediumFont().getTypefacePtr());
        EXPECT_FLOAT_EQ(font.getHeight(), 23.0f);
    }
}

TEST(ComponentFactory, RefusesUnknownNamesAndSetsOfAnotherTypeBeforeBuilding)
{
    // Fills in just the name and the set, the two fields that decide whether a description is
    // refused.
    const auto description = [](std::string typeName, std::any set) {
        ComponentDescription d;
        d.typeName = std::move(typeName);
        d.parameterSet = std::move(set);
        return d;
    };
    // Names are matched exactly, with no change of case and no trimming of spaces.
    const struct {
        const char* label;
        ComponentDescription description;
        const char* message;
    } unknown[] = {
        {"lower case", description("meter", MeterParameterSet{}), "ComponentFactory: unknown type"},
        {"trailing space", description("Meter ", MeterParameterSet{}), "ComponentFactory: unknown type"},
        {"empty", description("", {}), "ComponentFactory: unknown type"},
    };
    ComponentFactory factory;
    for (const auto& c : unknown) {
        SCOPED_TRACE(c.label);
        // The exception is caught by hand because its message is checked too. std::bad_any_cast
        // does not derive from std::runtime_error, so a complaint about the set cannot pass for an
        // unknown name.
        try {
            factory.createComponent(c.description);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }

    // Known names with an empty set or one of another type. std::any_cast accepts only the exact
    // type held, so even the set of the similar TernaryButton is refused for TernaryLight.
    const ComponentDescription wrongSet[] = {
        description("Meter", {}),
        description("Meter", LineParameterSet{}),
        description("TernaryLight", TernaryButtonParameterSet{}),
        description("DropDownMenu", std::string("fontBodyHeight")),
        description("ValueField", EmptyParameterSet{}),
    };
    for (const auto& d : wrongSet) {
        SCOPED_TRACE(d.typeName);
        EXPECT_THROW(factory.createComponent(d), std::bad_any_cast);
    }
    // A missing set has to end in the same exception as a wrong one.
    EXPECT_THROW(ComponentFactory::create("ZK40", nullptr), std::bad_any_cast);

    // A type without a set ignores whatever the description holds.
    const auto box = factory.createComponent(description("ComboBox", MeterParameterSet{}));
    EXPECT_NE(dynamic_cast<ComboBox*>(box.get()), nullptr);
}

TEST(ComponentFactory, TheGoldenDocumentBuildsEveryComponent)
{
    ComponentFactory factory;
    const auto manager =
        factory.createComponentManager(fileText(juce::File(OVRA_TEST_SOURCE_DIR).getChildFile("data/GoldenLayout.xml")));
    // Ties the file to the descriptions built in code: a difference in any compared field means
    // that the document and the sample have drifted apart.
    testing::expectSameComponents(manager->getComponents(), testing::sampleComponents());
    EXPECT_EQ(manager->getCanvas().width, 888);
    for (const auto& description : manager->getComponents()) {
        SCOPED_TRACE(description.typeName);
        // The snapshot area is in the widget's own coordinates, so the position is dropped: a
        // widget of 100 by 20 at (40, 30) is captured from (0, 0, 100, 20). The temporary widget
        // lives until the whole expression ends.
        EXPECT_NO_THROW(factory.createComponent(description)->createComponentSnapshot(description.bounds.withZeroOrigin()));
    }
}

// Counts and radii at the largest the reader takes, negative and vanishing dashes, huge borders,
// sizes of nothing and enumerations beyond their tables: every widget builds and paints in bounded
// time (a hang fails by the suite's timeout; the sanitizer builds catch undefined arithmetic).
TEST(ComponentFactory, AHostileLayoutBuildsAndPaints)
{
    ComponentFactory factory;
    const auto manager =
        factory.createComponentManager(fileText(juce::File(OVRA_TEST_SOURCE_DIR).getChildFile("data/HostileLayout.xml")));
    // Stops the test on a wrong count, since front() below needs at least one widget.
    ASSERT_EQ(manager->getComponents().size(), 21u);
    juce::Component canvas;
    canvas.setSize(888, 528);
    // The vector owns the widgets. The canvas just refers to its children and never deletes them.
    std::vector<std::unique_ptr<juce::Component>> widgets;
    for (const auto& description : manager->getComponents()) {
        SCOPED_TRACE(description.name);
        widgets.push_back(factory.createComponent(description));
        // This also makes visible those widgets that their description hides, so that they take
        // part in the painting.
        canvas.addAndMakeVisible(*widgets.back());
        // A widget without area has no image to capture. It is still built and added to the
        // canvas.
        if (!description.bounds.isEmpty()) {
            EXPECT_NO_THROW(widgets.back()->createComponentSnapshot(widgets.back()->getLocalBounds()));
        }
    }
    // The first widget's order comes out as the lowest int, which is where clamping puts orders
    // below the range.
    EXPECT_EQ(widgets.front()->getExplicitFocusOrder(), std::numeric_limits<int>::min());
    // Paints all widgets once more as children of one parent, where they are clipped to the canvas
    // and may lie over each other.
    EXPECT_NO_THROW(canvas.createComponentSnapshot(canvas.getLocalBounds()));
    // Detaches the widgets while they and the canvas are all still alive.
    canvas.removeAllChildren();
}

TEST(ComponentFactory, TheEmbeddedPageDocumentsBuildWhole)
{
    ComponentFactory factory;
    for (const auto* identifier : {"Design_xml", "SettingsDesign_xml", "WarningDesign_xml", "SylvaDesign_xml"}) {
        SCOPED_TRACE(identifier);
        // Filled in by the lookup below. The string is then built from this length instead of
        // searching for a terminator.
        int size = 0;
        const auto* data = BinaryData::getNamedResource(identifier, size);
        // The lookup gives null for a name that is not embedded, and constructing a string from
        // null would be undefined, so the test stops here.
        ASSERT_NE(data, nullptr);
        const auto manager = factory.createComponentManager(std::string(data, static_cast<std::size_t>(size)));
        EXPECT_EQ(manager->getCanvas().width, 888);
        EXPECT_EQ(manager->getCanvas().height, 528);
        // These widgets are built without being painted. The name in the message tells which
        // component of the page failed.
        for (const auto& description : manager->getComponents())
            EXPECT_NO_THROW(factory.createComponent(description)) << description.name;
    }
}

TEST(ComponentFactory, AManagerIsOnlyReturnedForADocumentThatReads)
{
    ComponentFactory factory;
    // The elements are never closed, so reading fails with an exception and the caller gets no
    // half-filled manager.
    EXPECT_THROW(factory.createComponentManager("<projectData><components>"), core::LayoutParseException);
    // A root element without components is still a valid document and gives a manager with an
    // empty list.
    const auto empty = factory.createComponentManager("<projectData/>");
    EXPECT_TRUE(empty->getComponents().empty());
    EXPECT_NE(factory.createParameterSetUpdater(), nullptr);
}

} // namespace
} // namespace voskar::voskUI
