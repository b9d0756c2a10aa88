/*
 * Lets callers walk a parsed YAML tree by key and read values from it, with failures reported as
 * the reader's own exceptions. load() makes the root, operator[] descends and caches each child it
 * finds, and the reading methods go straight to node_. A lookup can therefore modify the object,
 * so concurrent lookups on one node need outside locking.
 */
#include "dsp/YamlNode.h"

#include <utility>

namespace voskar::vkcl {

YamlNode::YamlNode(YAML::Node node) : node_(std::move(node)) {}

YamlNode YamlNode::load(const std::string& text)
{
    try {
        return YamlNode(YAML::Load(text));
    } catch (const YAML::ParserException&) {
        throw YamlContentMalformed();
    }
}

YamlNode& YamlNode::operator[](const std::string& key)
{
    if (const auto cached = children_.find(key); cached != children_.end()) {
        return *cached->second;
    }
    // Lookups go through a const node: a non-const subscript would insert the key.
    const YAML::Node& node = node_;
    if (!node.IsMap()) {
        throw YamlNodeNotFound(key);
    }
    YAML::Node child = node[key];
    // Checked before children_ is touched, so a missing key leaves no empty slot that a later
    // lookup would find and dereference.
    if (!child.IsDefined()) {
        throw YamlNodeNotFound(key);
    }
    auto& slot = children_[key];
    slot = std::make_unique<YamlNode>(std::move(child));
    return *slot;
}

std::string YamlNode::asString() const
{
    if (node_.IsScalar()) {
        return node_.Scalar();
    }
    if (node_.IsNull()) {
        return "null";
    }
    throw YamlInvalidNodeAccess("");
}

float YamlNode::asFloat() const
{
    // Rejected up front because the handler below catches only BadConversion, and yaml-cpp reports
    // an invalid node with a different exception.
    if (!node_.IsDefined()) {
        throw YamlInvalidNodeAccess("");
    }
    try {
        return node_.as<float>();
    } catch (const YAML::BadConversion&) {
        throw YamlInvalidNodeAccess(node_.IsScalar() ? node_.Scalar() : std::string());
    }
}

bool YamlNode::isScalar() const
{
    return node_.IsScalar();
}

std::vector<YamlNode> YamlNode::asSequence() const
{
    // Each call builds new wrappers with empty caches; unlike operator[], nothing is remembered
    // here, and the caller owns the result.
    std::vector<YamlNode> children;
    if (!node_.IsSequence()) {
        return children;
    }
    children.reserve(node_.size());
    for (const auto& child : node_) {
        children.emplace_back(child);
    }
    return children;
}

} // namespace voskar::vkcl
