#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace voskar::voskUI::core {

// A component of a layout document holds a number outside its field's range or a font or
// justification this library does not know: the document was written for another version.
class FileCompatibilityException final : public std::out_of_range {
public:
    FileCompatibilityException(std::string applicationName, std::string applicationVersion, std::string componentName,
                               std::string componentType)
        : std::out_of_range("File compatibility issue found!"), applicationName(std::move(applicationName)),
          applicationVersion(std::move(applicationVersion)), componentName(std::move(componentName)),
          componentType(std::move(componentType))
    {
    }

    // The tool that wrote the document, from its "meta" / "application" element.
    std::string applicationName;
    std::string applicationVersion;
    // The failing component's "name" and "typeName".
    std::string componentName;
    std::string componentType;
};

// The text given as a layout document is not well-formed XML.
class LayoutParseException final : public std::runtime_error {
public:
    LayoutParseException() : std::runtime_error("Layout document is not well-formed XML") {}
};

} // namespace voskar::voskUI::core
