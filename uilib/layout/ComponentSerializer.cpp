/*
 * Translates between a layout document and the component manager through JUCE value trees. Reading
 * parses the text, clears the manager, sets the canvas, then describes, decodes and adds one
 * component after another, so listeners see the layout grow. Writing builds the tree meta, canvas,
 * components and prints it as XML. The general fields are handled here; the parameter texts are
 * decoded and encoded by readParameterSet and writeParameterSet, with the set type taken from the
 * component-type table on reading and from the stored std::any on writing.
 */
#include "uilib/layout/ComponentSerializer.h"

#include <algorithm>

#include <juce_data_structures/juce_data_structures.h>

#include "uilib/layout/ComponentDescription.h"
#include "uilib/layout/ComponentTypeHandler.h"
#include "uilib/layout/LayoutExceptions.h"
#include "uilib/layout/ParameterSetIO.h"

namespace voskar::voskUI {

namespace {

// A missing element is an invalid tree and a missing attribute a void var; both end as an empty
// string, so callers need no checks.
std::string text(const juce::ValueTree& element, const juce::Identifier& attribute)
{
    return element.getProperty(attribute).toString().toStdString();
}

// Key to value text; the first attribute of each "parameter" child, the first occurrence of a key.
// A child without attributes carries nothing.
ParameterMap parametersOf(const juce::ValueTree& parameterSet)
{
    ParameterMap parameters;
    for (const auto& parameter : parameterSet) {
        if (parameter.getNumProperties() == 0)
            continue;
        const auto key = parameter.getPropertyName(0);
        // emplace leaves an existing entry alone, which is what makes the first occurrence of a
        // key win.
        parameters.emplace(key.toString().toStdString(), text(parameter, key));
    }
    return parameters;
}

// The description's fields outside the parameter set; missing elements and attributes leave the
// defaults.
ComponentDescription describe(const juce::ValueTree& component)
{
    ComponentDescription description;
    const auto general = component.getChildWithName("general");
    description.uuid = text(general, "uuid");
    description.name = text(general, "name");
    description.typeName = text(general, "typeName");
    // Attributes loaded from XML are text. The var conversion reads "1" and "true" as true, and a
    // missing attribute as false.
    description.isVisible = general.getProperty("isVisible");
    description.tooltip = text(general, "tooltip");

    const auto bounds = component.getChildWithName("bounds");
    // The same conversion to int: "120" becomes 120, and a missing attribute or text that does not
    // start with a number becomes 0.
    description.bounds = {bounds.getProperty("x"), bounds.getProperty("y"), bounds.getProperty("width"),
                          bounds.getProperty("height")};

    const auto accessibility = component.getChildWithName("accessibility");
    description.accessibility.enabled = accessibility.getProperty("enabled");
    description.accessibility.order = static_cast<int>(accessibility.getProperty("order"));
    description.accessibility.title = text(accessibility, "title");
    description.accessibility.description = text(accessibility, "description");
    return description;
}

// Builds a childless element whose attributes appear in the order listed. The null argument means
// no undo manager records the changes.
juce::ValueTree element(const juce::Identifier& type, std::initializer_list<std::pair<juce::Identifier, juce::var>> attributes)
{
    juce::ValueTree tree(type);
    for (const auto& [name, value] : attributes)
        tree.setProperty(name, value, nullptr);
    return tree;
}

// The counterpart of describe and parametersOf: element and attribute names here must match the
// ones looked up there, or a written document reads back with defaults.
juce::ValueTree componentElement(const ComponentDescription& description)
{
    juce::ValueTree component("component");
    component.appendChild(element("general", {{"uuid", fromUtf8(description.uuid)},
                                              {"name", fromUtf8(description.name)},
                                              {"typeName", fromUtf8(description.typeName)},
                                              {"isVisible", description.isVisible},
                                              {"tooltip", fromUtf8(description.tooltip)}}),
                          nullptr);
    const auto& bounds = description.bounds;
    component.appendChild(
        element("bounds",
                {{"x", bounds.getX()}, {"y", bounds.getY()}, {"width", bounds.getWidth()}, {"height", bounds.getHeight()}}),
        nullptr);
    const auto& accessibility = description.accessibility;
    component.appendChild(element("accessibility", {{"enabled", accessibility.enabled},
                                                    {"order", static_cast<int>(accessibility.order)},
                                                    {"title", fromUtf8(accessibility.title)},
                                                    {"description", fromUtf8(accessibility.description)}}),
                          nullptr);
    juce::ValueTree parameterSet("parameterSet");
    // The key becomes the attribute's name, so the pair "cornerSize" and "4" is written as a
    // parameter element with cornerSize="4". parametersOf relies on this when it takes the first
    // attribute as the entry.
    for (const auto& [key, value] : writeParameterSet(description.parameterSet))
        parameterSet.appendChild(element("parameter", {{fromUtf8(key), fromUtf8(value)}}), nullptr);
    component.appendChild(parameterSet, nullptr);
    return component;
}

} // namespace

ComponentSerializer::ComponentSerializer(core::IComponentManager& manager) : manager(manager) {}

std::vector<ComponentReadReport> ComponentSerializer::read(const std::string& document)
{
    // An empty tree would read as an empty layout: a broken document must not pass for one. JUCE
    // returns an element for some documents it reports errors in, so both count.
    juce::XmlDocument parser(fromUtf8(document));
    // Parsing happens in this call, so the parser's error text has a meaning only after it.
    const auto xml = parser.getDocumentElement();
    if (xml == nullptr || parser.getLastParseError().isNotEmpty())
        throw core::LayoutParseException();
    const auto root = juce::ValueTree::fromXml(*xml);

    // Nothing in the manager is touched before this point, which is how a broken document leaves
    // the old layout in place. Failures further down find it already cleared.
    manager.clear();
    // Works on a copy and hands it back whole, so listeners hear one canvas change instead of
    // three.
    auto canvas = manager.getCanvas();
    const auto canvasElement = root.getChildWithName("canvas");
    const auto size = canvasElement.getChildWithName("size");
    canvas.width = size.getProperty("width");
    canvas.height = size.getProperty("height");
    canvas.color = text(canvasElement.getChildWithName("color"), "color");
    manager.setCanvas(canvas);

    const ComponentTypeHandler types;
    std::vector<ComponentReadReport> reports;
    // Without a "components" element this iterates an invalid tree, which has no children, and the
    // result is an empty list of reports.
    for (const auto& component : root.getChildWithName("components")) {
        auto description = describe(component);
        // Stands outside the try block, so an unknown type name leaves as the std::runtime_error
        // of the table, not as a compatibility exception.
        const auto& setType = types.getParameterSetType(description.typeName);
        ParameterSetReading reading;
        // Number ranges and name lookups report failure as std::out_of_range, which is translated
        // here to add the writing tool and the failing component. std::invalid_argument is not
        // derived from it and passes through unchanged.
        try {
            reading = readParameterSet(parametersOf(component.getChildWithName("parameterSet")), setType, description.name);
        } catch (const std::out_of_range&) {
            const auto application = root.getChildWithName("meta").getChildWithName("application");
            throw core::FileCompatibilityException(text(application, "name"), text(application, "version"), description.name,
                                                   description.typeName);
        }
        reports.push_back(std::move(reading.report));
        description.parameterSet = std::move(reading.set);

        // Visibility and enablement are set through the uuid, which finds the first description
        // holding it: for a repeated uuid that would be the earlier component, so the one added
        // keeps what it was read with.
        const auto& present = manager.getComponents();
        // Has to be checked before the add; afterwards the new description would match its own
        // uuid. The scan covers the components read so far.
        const auto repeated = std::any_of(present.begin(), present.end(), [&description](const ComponentDescription& other) {
            return other.uuid == description.uuid;
        });
        manager.addComponent(description);
        if (!repeated) {
            // addComponent has already stored both values. Setting them again changes no data but
            // lets listeners hear visibility and enablement right after componentAdded.
            manager.setComponentVisible(description.uuid, description.isVisible);
            manager.setComponentEnabled(description.uuid, description.enabled);
        }
    }
    return reports;
}

// Elements are appended in the order they appear in the document. An exception from a component's
// parameter set leaves before any text is produced, so there is no partial result.
std::string ComponentSerializer::write(const std::string& applicationName, const std::string& applicationVersion)
{
    juce::ValueTree root("projectData");
    juce::ValueTree meta("meta");
    meta.appendChild(element("application", {{"name", fromUtf8(applicationName)}, {"version", fromUtf8(applicationVersion)}}),
                     nullptr);
    root.appendChild(meta, nullptr);

    const auto& canvas = manager.getCanvas();
    juce::ValueTree canvasElement("canvas");
    canvasElement.appendChild(element("size", {{"width", canvas.width}, {"height", canvas.height}}), nullptr);
    canvasElement.appendChild(element("color", {{"color", fromUtf8(canvas.color)}}), nullptr);
    root.appendChild(canvasElement, nullptr);

    juce::ValueTree components("components");
    // Iterates over a copy of the descriptions, whose lifetime lasts until the loop ends.
    for (const auto& description : std::vector<ComponentDescription>(manager.getComponents()))
        components.appendChild(componentElement(description), nullptr);
    root.appendChild(components, nullptr);

    return root.createXml()->toString().toStdString();
}

} // namespace voskar::voskUI
