#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include <juce_core/juce_core.h>

// XML text from outside the plug-in (a host project, a file on the user's disk) reaches JUCE's
// parser only once it is known to be harmless to it: JUCE's parser recurses once per nesting
// level, keeps parsing after an error, and steps over multi-byte characters without checking where
// they end. Our own documents are a root with one level of children, so the limits are small.
namespace voskar::halvix::core {

inline constexpr std::size_t maximumXmlTextBytes = 1 << 20;
inline constexpr int maximumXmlDepth = 8;

// The document element, or null when the text is longer than maximumXmlTextBytes, is not valid
// UTF-8 or holds a zero byte, nests elements deeper than maximumXmlDepth, has a document type
// declaration, or is not a well-formed document of elements, attributes, text, comments, CDATA
// sections and processing instructions.
std::unique_ptr<juce::XmlElement> parseCheckedXml(std::string_view text);

} // namespace voskar::halvix::core
