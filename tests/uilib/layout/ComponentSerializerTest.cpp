/*
 * Checks the XML form of a layout in both directions, from text into a manager and from a manager
 * back to text. Stored documents are compared byte for byte, while small ones are built by
 * document and component around a single element. The serializer works on its manager, so tests
 * look there after a read and fill it before a write. A read also returns a report per component
 * that can name missing parameter keys. Text that does not parse leaves the manager alone, but a
 * failing component leaves those before it in place.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <BinaryData.h>

#include "CommaDecimalLocale.h"
#include "SampleLayout.h"
#include "uilib/layout/ComponentManager.h"
#include "uilib/layout/ComponentSerializer.h"
#include "uilib/layout/LayoutExceptions.h"
#include "uilib/layout/ParameterSets.h"

namespace voskar::voskUI {
namespace {

// A failed load is only recorded here, because gtest's ASSERT macros cannot be used in a function
// that returns a value; the caller then fails on its own comparison.
std::string goldenDocument()
{
    const auto file = juce::File(OVRA_TEST_SOURCE_DIR).getChildFile("data").getChildFile("GoldenLayout.xml");
    juce::MemoryBlock bytes;
    EXPECT_TRUE(file.loadFileAsData(bytes)) << file.getFullPathName();
    return bytes.toString().toStdString();
}

// A document around the given component elements.
std::string document(const std::string& components)
{
    // The canvas width of 888 differs from the 600 of a new manager, so a test can tell from it
    // that a document was read and has stayed.
    return "<projectData><meta><application name=\"LayoutForge\" version=\"2247\"/></meta>"
           "<canvas><size width=\"888\" height=\"528\"/><color color=\"FF000000\"/></canvas>"
           "<components>" +
           components + "</components></projectData>";
}

// Without a uuid the name in braces is used, so "kept" gets "{kept}". The arguments go into the
// text unescaped: names must contain no XML special characters, and parameters is markup of its
// own.
std::string component(const std::string& name, const std::string& typeName, const std::string& parameters = {},
                      const std::string& uuid = {})
{
    return "<component><general uuid=\"" + (uuid.empty() ? "{" + name + "}" : uuid) + "\" name=\"" + name + "\" typeName=\"" +
           typeName + "\" isVisible=\"1\" tooltip=\"\"/><bounds x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>" +
           "<accessibility enabled=\"1\" order=\"5\" title=\"t\" description=\"d\"/><parameterSet>" + parameters +
           "</parameterSet></component>";
}

std::vector<std::string> namesIn(const core::IComponentReader& manager)
{
    std::vector<std::string> names;
    for (const auto& description : manager.getComponents())
        names.push_back(description.name);
    return names;
}

TEST(ComponentSerializer, ReadsTheGoldenDocumentAndWritesItBackByteForByte)
{
    const auto golden = goldenDocument();
    core::ComponentManager manager;
    ComponentSerializer serializer(manager);
    const auto reports = serializer.read(golden);

    EXPECT_EQ(manager.getCanvas().width, testing::sampleCanvas().width);
    EXPECT_EQ(manager.getCanvas().height, testing::sampleCanvas().height);
    EXPECT_EQ(manager.getCanvas().color, testing::sampleCanvas().color);
    const auto expected = testing::sampleComponents();
    ASSERT_EQ(expected.size(), 45u);
    testing::expectSameComponents(manager.getComponents(), expected);
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < reports.size(); ++i)
        EXPECT_EQ(reports[i], (ComponentReadReport{expected[i].name, {}}));

    const auto written = serializer.write("LayoutForge", "2247");
    EXPECT_EQ(written, golden);

    core::ComponentManager again;
    ComponentSerializer(again).read(written);
    testing::expectSameComponents(again.getComponents(), expected);
}

TEST(ComponentSerializer, ReadsAndWritesTheEmbeddedPageDocumentsUnchanged)
{
    struct Case {
        const char* identifier;
        const char* color;
    };
    for (const auto& [identifier, color] : {Case{"Design_xml", "FF000000"}, Case{"SettingsDesign_xml", "d9101012"},
                                            Case{"WarningDesign_xml", "d9101012"}, Case{"SylvaDesign_xml", "d9101012"}}) {
        SCOPED_TRACE(identifier);
        int size = 0;
        const auto* data = BinaryData::getNamedResource(identifier, size);
        ASSERT_NE(data, nullptr);
        const std::string text(data, static_cast<std::size_t>(size));
        core::ComponentManager manager;
        ComponentSerializer serializer(manager);
        // The read runs once in the loop's range, and the canvas checks and the write below depend
        // on it.
        for (const auto& report : serializer.read(text))
            EXPECT_TRUE(report.missingKeys.empty()) << report.componentName;
        EXPECT_EQ(manager.getCanvas().width, 888);
        EXPECT_EQ(manager.getCanvas().height, 528);
        EXPECT_EQ(manager.getCanvas().color, color);
        EXPECT_EQ(serializer.write("LayoutForge", "2247"), text);
    }
}

TEST(ComponentSerializer, TextThatIsNoXmlRaisesAndLeavesTheManagerAsItWas)
{
    core::ComponentManager manager;
    ComponentSerializer serializer(manager);
    serializer.read(document(component("kept", "Separator")));
    // Nothing, plain text, a declaration without a root, a mismatched tag and an undefined entity:
    // each must be refused before the manager is cleared.
    for (const std::string text : {"", "hello", "<?xml version=\"1.0\"?>", "<a><b></a>", "<a>&bogus;</a>"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(serializer.read(text), core::LayoutParseException);
        EXPECT_EQ(namesIn(manager), (std::vector<std::string>{"kept"}));
        EXPECT_EQ(manager.getCanvas().width, 888);
    }
}

TEST(ComponentSerializer, MissingElementsAndAttributesLeaveDefaults)
{
    core::ComponentManager manager;
    ComponentSerializer serializer(manager);
    // Neither the root's name nor the tag of a component is checked: anyRoot and whatever are read
    // like projectData and component.
    const auto reports =
        serializer.read("<anyRoot><components><component><general typeName=\"Label\"/></component>"
                        "<whatever><general name=\"b\" typeName=\"PowerToggle\"/></whatever></components></anyRoot>");
    // A document without a canvas sets it to zero size and an empty colour; it does not keep the
    // 600 by 400 of a new manager.
    EXPECT_EQ(manager.getCanvas().width, 0);
    EXPECT_EQ(manager.getCanvas().height, 0);
    EXPECT_EQ(manager.getCanvas().color, "");
    ASSERT_EQ(manager.getComponents().size(), 2u);
    const auto& label = manager.getComponents()[0];
    EXPECT_EQ(label.uuid, "");
    EXPECT_EQ(label.bounds, juce::Rectangle<int>());
    EXPECT_FALSE(label.isVisible);
    EXPECT_TRUE(label.enabled);
    EXPECT_FALSE(label.accessibility.enabled);
    EXPECT_EQ(std::any_cast<const LabelParameterSet&>(label.parameterSet), LabelParameterSet{});
    ASSERT_EQ(reports.size(), 2u);
    // The Label gives no parameters and gets seven keys reported, while the PowerToggle gives none
    // either and its report stays empty.
    EXPECT_EQ(reports[0].missingKeys.size(), 7u);
    EXPECT_EQ(reports[1], (ComponentReadReport{"b", {}}));
}

TEST(ComponentSerializer, TakesTheFirstAttributeOfEachParameterAndTheFirstOfEachKey)
{
    core::ComponentManager manager;
    // Only the leading attribute of a parameter element counts, so thickness is 4 and
    // dashLength="9" is passed over. The empty element is skipped, and of the two gapLength
    // entries the 7 wins over the later 8.
    ComponentSerializer(manager).read(document(component(
        "line", "Line",
        "<parameter thickness=\"4\" dashLength=\"9\"/><parameter/><parameter gapLength=\"7\"/><parameter gapLength=\"8\"/>")));
    ASSERT_EQ(manager.getComponents().size(), 1u);
    const auto& line = std::any_cast<const LineParameterSet&>(manager.getComponents()[0].parameterSet);
    EXPECT_EQ(line.thickness, 4.0f);
    EXPECT_EQ(line.dashLength, LineParameterSet{}.dashLength);
    EXPECT_EQ(line.gapLength, 7.0f);
}

TEST(ComponentSerializer, ARepeatedUuidLeavesTheEarlierComponentsVisibility)
{
    core::ComponentManager manager;
    std::vector<std::string> heard;
    struct Recorder final : core::IComponentManager::Listener {
        explicit Recorder(std::vector<std::string>& heard) : heard(heard) {}
        void cleared() override { heard.push_back("cleared"); }
        void componentAdded(const ComponentDescription& d) override { heard.push_back("added " + d.name); }
        void canvasChanged() override { heard.push_back("canvas"); }
        void componentVisibilityChanged(const std::string& uuid, bool visible) override
        {
            heard.push_back("visible " + uuid + (visible ? " 1" : " 0"));
        }
        void componentEnablementChanged(const std::string& uuid, bool) override { heard.push_back("enabled " + uuid); }
        void firstFlagChanged(bool) override {}
        std::vector<std::string>& heard;
    } recorder(heard);
    manager.addListener(&recorder);

    auto hidden = component("second", "Separator", "", "{same}");
    // The helper writes isVisible="1", which is 13 characters long, so this swaps in the hidden
    // state without touching the rest.
    hidden.replace(hidden.find("isVisible=\"1\""), 13, "isVisible=\"0\"");
    ComponentSerializer(manager).read(document(component("first", "Separator", "", "{same}") + hidden));

    ASSERT_EQ(manager.getComponents().size(), 2u);
    EXPECT_TRUE(manager.getComponents()[0].isVisible);
    EXPECT_FALSE(manager.getComponents()[1].isVisible);
    // The first component is followed by its visibility and enablement callbacks, the second by
    // none. A visibility change for "{same}" would be resolved to the first match and hide the
    // earlier component.
    EXPECT_EQ(heard, (std::vector<std::string>{"cleared", "canvas", "added first", "visible {same} 1", "enabled {same}",
                                               "added second"}));
}

TEST(ComponentSerializer, KeepsTheComponentsBeforeOneThatFails)
{
    struct Case {
        const char* name;
        std::string failing;
        std::function<void(const std::exception&)> check;
    };
    const auto message = [](const char* text) {
        return [text](const std::exception& error) { EXPECT_STREQ(error.what(), text); };
    };
    const auto incompatible = [](const char* name, const char* type) {
        return [name, type](const std::exception& error) {
            // what() is the same for each incompatible component, so the exception's fields have
            // to tell which component of which application was refused.
            const auto* compatibility = dynamic_cast<const core::FileCompatibilityException*>(&error);
            ASSERT_NE(compatibility, nullptr) << error.what();
            EXPECT_STREQ(error.what(), "File compatibility issue found!");
            EXPECT_EQ(compatibility->applicationName, "LayoutForge");
            EXPECT_EQ(compatibility->applicationVersion, "2247");
            EXPECT_EQ(compatibility->componentName, name);
            EXPECT_EQ(compatibility->componentType, type);
            const auto copy = *compatibility;
            EXPECT_EQ(copy.componentName, name);
        };
    };
    // Text that is no number comes out as std::invalid_argument, not as a
    // FileCompatibilityException, so it names no component.
    const auto invalid = [](const std::exception& error) {
        EXPECT_NE(dynamic_cast<const std::invalid_argument*>(&error), nullptr);
        EXPECT_STREQ(error.what(), "invalid stof argument");
    };
    // The values fail for different reasons: 99999999999 is beyond a 32-bit count, -1 is below
    // zero, the font and alignment names are not known, and inf is a number but not a finite one.
    const Case cases[] = {
        {"unknown type", component("broken", "Knobs"), message("no such type")},
        {"count out of range", component("gainKnob", "Knob", "<parameter numberOfDigits=\"99999999999\"/>"),
         incompatible("gainKnob", "Knob")},
        {"negative count", component("slider", "LinearSlider", "<parameter thumbRadius=\"-1\"/>"),
         incompatible("slider", "LinearSlider")},
        {"unknown font", component("title", "Label", "<parameter font=\"Comic Sans\"/>"), incompatible("title", "Label")},
        {"unknown justification", component("note", "MultilineText", "<parameter textAlignment=\"Justified\"/>"),
         incompatible("note", "MultilineText")},
        {"infinite size", component("meter", "Meter", "<parameter cornerRadius=\"inf\"/>"), incompatible("meter", "Meter")},
        {"no number", component("label", "Label", "<parameter fontBodyHeight=\"abc\"/>"), invalid},
    };
    for (const auto& [name, failing, check] : cases) {
        SCOPED_TRACE(name);
        core::ComponentManager manager;
        try {
            ComponentSerializer(manager).read(
                document(component("before", "Separator") + failing + component("after", "Separator")));
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& error) {
            check(error);
        }
        // Components are added one at a time as they are read, with no rollback: before is kept,
        // the failing one is not added and after is never reached.
        EXPECT_EQ(namesIn(manager), (std::vector<std::string>{"before"}));
    }
}

TEST(ComponentSerializer, ReadingAgainReplacesTheWholeLayout)
{
    core::ComponentManager manager;
    ComponentSerializer serializer(manager);
    serializer.read(document(component("a", "Separator") + component("b", "Separator")));
    // The first read left two components. One remaining afterwards shows that a read clears the
    // list instead of adding to it.
    serializer.read(document(component("c", "Knob")));
    EXPECT_EQ(namesIn(manager), (std::vector<std::string>{"c"}));
}

TEST(ComponentSerializer, WritesJuceXmlTextWithTheValueForms)
{
    core::ComponentManager manager;
    manager.setCanvas({10, 20, "ff00ff00"});
    ComponentDescription separator;
    separator.uuid = "{s}";
    separator.name = "rule";
    separator.typeName = "Separator";
    separator.bounds = {-5, 0, 7, 8};
    separator.accessibility.order = -3;
    separator.parameterSet = EmptyParameterSet{};
    manager.addComponent(separator);
    ComponentDescription meter = separator;
    meter.typeName = "Meter";
    meter.isVisible = true;
    MeterParameterSet meterSet;
    meterSet.orientation = 1;
    // Both alphas are zero, to show that colours are written as hex without leading zeros:
    // 00eaeaea becomes eaeaea and 00000000 becomes 0.
    meterSet.color1 = juce::Colour{0x00eaeaea};
    meterSet.color2 = juce::Colour{0x00000000};
    meter.parameterSet = meterSet;
    manager.addComponent(meter);

    const auto text = ComponentSerializer(manager).write("Tool", "7");
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<projectData>\r\n  <meta>\r\n"
                             "    <application name=\"Tool\" version=\"7\"/>\r\n  </meta>\r\n  <canvas>\r\n"
                             "    <size width=\"10\" height=\"20\"/>\r\n    <color color=\"ff00ff00\"/>\r\n  </canvas>\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // With each pair of carriage return and newline taken out, no newline may be left, so a line
    // that ends in a bare newline fails.
    EXPECT_EQ(juce::String(text).replace("\r\n", "").indexOfChar('\n'), -1);
    // The Separator's set has no fields and gives an empty element. The Meter's floats get six
    // decimals, and its orientation 1 is written as the name LeftToRight.
    for (const char* part :
         {"<bounds x=\"-5\" y=\"0\" width=\"7\" height=\"8\"/>", "isVisible=\"0\"", "isVisible=\"1\"", "order=\"-3\"",
          "<parameterSet/>", "<parameter indicatorColor=\"ff00fffe\"/>", "<parameter indicatorThickness=\"4.000000\"/>",
          "<parameter color1=\"eaeaea\"/>", "<parameter color2=\"0\"/>", "<parameter orientation=\"LeftToRight\"/>"}) {
        SCOPED_TRACE(part);
        EXPECT_NE(text.find(part), std::string::npos);
    }
    EXPECT_EQ(text.substr(text.size() - 16), "</projectData>\r\n");
}

TEST(ComponentSerializer, WritesNothingForASetItCannotName)
{
    struct Case {
        const char* name;
        std::any set;
        bool outOfRange;
    };
    LabelParameterSet foreignFont;
    foreignFont.font = juce::Font(12.0f);
    MeterParameterSet diagonal;
    diagonal.orientation = 5;
    const Case cases[] = {
        {"no set", std::any{}, false},
        {"no parameter set", std::any{42}, false},
        {"font outside the table", foreignFont, true},
        {"orientation outside the table", diagonal, true},
    };
    for (const auto& [name, set, outOfRange] : cases) {
        SCOPED_TRACE(name);
        core::ComponentManager manager;
        ComponentDescription description;
        // The type name stays Label even for the Meter set, so it is the set's own type that
        // decides how it is written.
        description.typeName = "Label";
        description.parameterSet = set;
        manager.addComponent(description);
        try {
            (void)ComponentSerializer(manager).write("LayoutForge", "2247");
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range&) {
            // std::out_of_range is a logic_error and no runtime_error, so the two handlers cannot
            // take each other's exception; the flag says which one the case expects.
            EXPECT_TRUE(outOfRange);
        } catch (const std::runtime_error& error) {
            EXPECT_FALSE(outOfRange);
            EXPECT_STREQ(error.what(), "unknown type");
        }
    }
}

TEST(ComponentSerializer, ReadsAndWritesTheSameTextUnderACommaDecimalLocale)
{
    const auto golden = goldenDocument();
    // The locale stays switched until the end of the test. A conversion that follows it would stop
    // at the point and read "4.5" as 4, and would write 4,000000 for 4.000000.
    testing::CommaDecimalLocale locale;
    // Without this the test could pass under a decimal point and prove nothing.
    ASSERT_TRUE(locale.isInstalled());
    core::ComponentManager manager;
    ComponentSerializer serializer(manager);
    serializer.read(golden);
    testing::expectSameComponents(manager.getComponents(), testing::sampleComponents());
    EXPECT_EQ(serializer.write("LayoutForge", "2247"), golden);
}

} // namespace
} // namespace voskar::voskUI
