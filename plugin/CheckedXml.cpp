#include "plugin/CheckedXml.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace voskar::halvix::core {

namespace {

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) without the zero
// character, which XML does not allow and at which JUCE's strings would end.
bool isValidUtf8WithoutZero(std::string_view text)
{
    const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = byte + text.size();
    while (byte < end) {
        const unsigned lead = *byte;
        if (lead == 0)
            return false;
        if (lead < 0x80) {
            ++byte;
            continue;
        }
        std::ptrdiff_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        if (end - byte < length)
            return false;
        for (std::ptrdiff_t i = 1; i < length; ++i) {
            if ((byte[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (byte[i] & 0x3Fu);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        byte += length;
    }
    return true;
}

// Walks the text through a strict subset of XML: every document it accepts JUCE parses without
// error, so JUCE's recursion follows exactly the nesting walked here. Anything else is refused,
// since JUCE carries on after an error and would descend into elements this walk never saw.
class ShapeChecker final {
public:
    explicit ShapeChecker(std::string_view text) : text(text) {}

    bool isWellFormedAndShallow()
    {
        if (!skipMarkupAround())
            return false;
        std::array<std::string_view, maximumXmlDepth> openElements;
        int depth = 0;
        do {
            if (consume("</")) {
                if (depth == 0 || name() != openElements[depth - 1])
                    return false;
                skipBlanks();
                if (!consume(">"))
                    return false;
                --depth;
            } else if (consume("<")) {
                const auto tag = name();
                if (tag.empty() || depth == maximumXmlDepth)
                    return false;
                switch (readAttributes()) {
                case TagEnd::open: openElements[depth++] = tag; break;
                case TagEnd::empty: break;
                case TagEnd::broken: return false;
                }
            } else {
                return false;
            }
            if (depth > 0 && !skipContent())
                return false;
        } while (depth > 0);
        return skipMarkupAround() && position == text.size();
    }

private:
    enum class TagEnd { open, empty, broken };

    bool consume(std::string_view token)
    {
        if (text.substr(position, token.size()) != token)
            return false;
        position += token.size();
        return true;
    }

    bool skipPast(std::string_view terminator)
    {
        const auto found = text.find(terminator, position);
        if (found == std::string_view::npos)
            return false;
        position = found + terminator.size();
        return true;
    }

    bool skipBlanks()
    {
        const auto start = position;
        while (position < text.size() && (text[position] == ' ' || text[position] == '\t' || text[position] == '\r' ||
                                          text[position] == '\n'))
            ++position;
        return position > start;
    }

    // The characters JUCE takes into a tag or attribute name.
    std::string_view name()
    {
        const auto start = position;
        while (position < text.size()) {
            const auto c = text[position];
            const bool nameCharacter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                       c == '_' || c == '-' || c == ':' || c == '.';
            if (!nameCharacter)
                break;
            ++position;
        }
        return text.substr(start, position - start);
    }

    // The attributes after a tag's name, up to and including "/>" or ">".
    TagEnd readAttributes()
    {
        for (;;) {
            const bool blank = skipBlanks();
            if (consume("/>"))
                return TagEnd::empty;
            if (consume(">"))
                return TagEnd::open;
            if (!blank || name().empty())
                return TagEnd::broken;
            skipBlanks();
            if (!consume("="))
                return TagEnd::broken;
            skipBlanks();
            const auto quote = position < text.size() ? text[position] : '\0';
            if (quote != '"' && quote != '\'')
                return TagEnd::broken;
            ++position;
            if (!skipPast(std::string_view(&quote, 1)))
                return TagEnd::broken;
        }
    }

    // Comments and processing instructions, which JUCE skips wherever it skips blanks.
    bool skipComment()
    {
        if (consume("<!--"))
            return skipPast("-->");
        if (consume("<?"))
            return skipPast("?>");
        return true;
    }

    bool atComment() const
    {
        const auto rest = text.substr(position);
        return rest.starts_with("<!--") || rest.starts_with("<?");
    }

    // Blanks, comments and processing instructions before and after the document element; a
    // document type declaration is refused with the rest, as none of ours has one and JUCE would
    // expand the entities it declares.
    bool skipMarkupAround()
    {
        for (;;) {
            skipBlanks();
            if (!atComment())
                return true;
            if (!skipComment())
                return false;
        }
    }

    // Text, comments, processing instructions and CDATA sections up to the next tag.
    bool skipContent()
    {
        for (;;) {
            position = std::min(text.find('<', position), text.size());
            if (position == text.size())
                return false;
            if (atComment()) {
                if (!skipComment())
                    return false;
            } else if (consume("<![CDATA[")) {
                if (!skipPast("]]>"))
                    return false;
            } else {
                return true;
            }
        }
    }

    std::string_view text;
    std::size_t position = 0;
};

} // namespace

std::unique_ptr<juce::XmlElement> parseCheckedXml(std::string_view text)
{
    if (text.size() > maximumXmlTextBytes || !isValidUtf8WithoutZero(text) || !ShapeChecker(text).isWellFormedAndShallow())
        return nullptr;
    return juce::XmlDocument::parse(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
}

} // namespace voskar::halvix::core
