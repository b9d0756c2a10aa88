/*
 * Looks up XML page documents compiled into the binary, parses each one and compares its canvas,
 * component count and exact bytes with a table of expected values. One helper turns a resource
 * into text, and the test uses that same text for parsing and for the final comparison with the
 * writer's output.
 */
#include <string>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <BinaryData.h>

namespace voskar::voskUI {
namespace {

juce::String resourceText(const char* identifier)
{
    // The lookup writes the byte count into size, so the text needs no terminator. An unknown
    // identifier gives an empty string, which does not parse and so ends the test at the null
    // check.
    int size = 0;
    const auto* data = BinaryData::getNamedResource(identifier, size);
    return data == nullptr ? juce::String() : juce::String::fromUTF8(data, size);
}

// The four embedded page documents: well-formed, the 888 x 528 canvas with the page's background,
// the page's number of components, and byte for byte what JUCE's XML writer makes of them (so a reader and writer keep them exact).
TEST(LayoutDocuments, EachSlotHoldsACanvasDocumentInTheWritersExactForm)
{
    const struct {
        const char* identifier;
        const char* fileName;
        const char* background;
        int components;
    } cases[] = {
        {"Design_xml", "Design.xml", "FF000000", 130},
        {"SettingsDesign_xml", "SettingsDesign.xml", "d9101012", 42},
        {"WarningDesign_xml", "WarningDesign.xml", "d9101012", 3},
        {"SylvaDesign_xml", "SylvaDesign.xml", "d9101012", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_STREQ(BinaryData::getNamedResourceOriginalFilename(c.identifier), c.fileName);
        const auto text = resourceText(c.identifier);
        const auto document = juce::parseXML(text);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->hasTagName("projectData"));

        const auto* application = document->getChildByName("meta")->getChildByName("application");
        EXPECT_EQ(application->getStringAttribute("name"), "LayoutForge");
        EXPECT_EQ(application->getStringAttribute("version"), "2247");
        const auto* canvas = document->getChildByName("canvas");
        EXPECT_EQ(canvas->getChildByName("size")->getIntAttribute("width"), 888);
        EXPECT_EQ(canvas->getChildByName("size")->getIntAttribute("height"), 528);
        EXPECT_EQ(canvas->getChildByName("color")->getStringAttribute("color"), c.background);
        EXPECT_EQ(document->getChildByName("components")->getNumChildElements(), c.components);

        // Removing each CRLF pair must leave no line feed behind, so a single bare LF fails here
        // with a clearer message than the full comparison below.
        EXPECT_TRUE(text.contains("\r\n"));
        EXPECT_FALSE(text.replace("\r\n", "").containsChar('\n'));
        EXPECT_EQ(document->toString(), text);
    }
}

} // namespace
} // namespace voskar::voskUI
