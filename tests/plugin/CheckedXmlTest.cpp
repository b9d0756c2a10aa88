/*
 * Checks parseCheckedXml from both sides: well-formed documents up to the depth limit give a tree,
 * and text that is malformed, too deep, too long or not valid UTF-8 gives a null pointer. Each
 * test runs a table of named texts built with the parser's own limit constants, so the boundary
 * cases move along when a limit changes.
 */
#include <string>

#include <gtest/gtest.h>

#include "plugin/CheckedXml.h"
#include "tests/plugin/NestedXml.h"

namespace voskar::halvix::core {
namespace {

using test::nestedElements;

TEST(CheckedXml, ParsesTheDocumentsTheSystemWrites)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[]{
        {"a state", R"(<PARAMETERS><PARAM id="yaw" value="30.0"/><UserData oscPort="7001"/></PARAMETERS>)"},
        {"preferences",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Preferences>\r\n  <scaleFactor Value=\"1.0\"/>\r\n</Preferences>\r\n"},
        {"comments, CDATA, single quotes and text",
         "<!-- before --><a b='1' c = \"&lt;x&gt;\"><!-- in -->text<![CDATA[<not><a><tag>]]><?pi x?></a><!-- after -->"},
        {"non-ASCII text", "<a b=\"K\xC3\xB6ln \xE2\x82\xAC \xF0\x9F\x8E\xA7\">\xE2\x80\x9Cq\xE2\x80\x9D</a>"},
        {"the deepest nesting allowed", nestedElements(maximumXmlDepth)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(parseCheckedXml(c.text), nullptr);
    }
    // A tree alone does not prove that the content survived, so the first case is parsed again and
    // an attribute is read from it. The state has to stay first in the table for this.
    const auto state = parseCheckedXml(cases[0].text);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getChildByName("UserData")->getStringAttribute("oscPort"), "7001");
}

TEST(CheckedXml, RefusesTextThatIsNotSmallValidShallowXml)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // The boundary cases lie just past the limits: one level more than the deepest accepted
    // nesting, and a text seven bytes too long because of its two tags. The byte cases break UTF-8
    // in different ways: C0 AF spells a slash in two bytes where one is enough, and F4 90 80 80
    // would be U+110000. The zero byte case passes its length of 10, since a plain C string would
    // end after "<a>x".
    const Case cases[]{
        {"one level too deep", nestedElements(maximumXmlDepth + 1)},
        {"30,000 nested elements", nestedElements(30000)},
        // JUCE's parser gives up on the attribute but carries on with the elements after it.
        {"deep nesting after a broken attribute", "<a><b x'>" + nestedElements(30000) + "'></b></a>"},
        {"deep nesting in a second root", "<a/>" + nestedElements(30000)},
        {"a lead byte at the end", "<a b=\"\xF0\"/>"},
        {"a lead byte without continuation", "<a b=\"\xE2x\"/>"},
        {"a lone continuation byte", "<a>\x80</a>"},
        {"an overlong form", "<a>\xC0\xAF</a>"},
        {"a surrogate", "<a>\xED\xA0\x80</a>"},
        {"beyond U+10FFFF", "<a>\xF4\x90\x80\x80</a>"},
        {"a zero byte", std::string("<a>x\0y</a>", 10)},
        {"a document type declaration", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
        {"an unclosed element", "<a><b></b>"},
        {"a close tag of another name", "<a></b>"},
        {"an unterminated comment", "<a><!-- </a>"},
        {"an unterminated attribute", "<a b=\"x/>"},
        {"an attribute without value", "<a b/>"},
        {"text before the root", "x<a/>"},
        {"no element", "   "},
        {"too long", "<a>" + std::string(maximumXmlTextBytes, 'x') + "</a>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseCheckedXml(c.text), nullptr);
    }
}

} // namespace
} // namespace voskar::halvix::core
