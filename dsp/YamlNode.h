#pragma once

#include <yaml-cpp/yaml.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A thin wrapper over a yaml-cpp node that turns yaml-cpp's lookups and conversions into
// the reader's own exceptions, and remembers the children it has looked up.
namespace voskar::vkcl {

class YamlContentMalformed final : public std::runtime_error {
public:
    YamlContentMalformed() : std::runtime_error("The YAML content is malformed") {}
};

class YamlNodeNotFound final : public std::runtime_error {
public:
    explicit YamlNodeNotFound(const std::string& key) : std::runtime_error("Yaml '" + key + "'") {}
};

class YamlInvalidNodeAccess final : public std::runtime_error {
public:
    // scalarText is the text of the node whose conversion failed (empty for a node that is not a scalar).
    explicit YamlInvalidNodeAccess(const std::string& scalarText)
        : std::runtime_error("Invalid YAML node access with key '" + scalarText + "'")
    {
    }
};

class YamlNode final {
public:
    explicit YamlNode(YAML::Node node);
    YamlNode(YamlNode&&) noexcept = default;
    YamlNode& operator=(YamlNode&&) noexcept = default;

    // Parses a document; a yaml-cpp parser error becomes YamlContentMalformed.
    static YamlNode load(const std::string& text);

    // The child under key, looked up once and kept; YamlNodeNotFound when this node is not a
    // map or has no such key. The reference stays valid as long as this node lives.
    YamlNode& operator[](const std::string& key);

    // A scalar's text, "null" for a null node; YamlInvalidNodeAccess otherwise.
    std::string asString() const;
    // yaml-cpp's float conversion; YamlInvalidNodeAccess when it fails.
    float asFloat() const;
    bool isScalar() const;
    // The children of a sequence; empty for any other node.
    std::vector<YamlNode> asSequence() const;

private:
    YAML::Node node_;
    std::map<std::string, std::unique_ptr<YamlNode>, std::less<>> children_;
};

} // namespace voskar::vkcl
