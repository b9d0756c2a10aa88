// ovra_layout: layout documents from the command line.
//   ovra_layout summary FILE     canvas, components per type, and the parameter keys each lacks
//   ovra_layout roundtrip FILE   reads and writes FILE; exit 0 only when the text comes back identical
//   ovra_layout defaults OUT     writes one component of every type with its default parameter set
// Exit codes: 0 done, 1 the round trip changed the text, 2 usage or a document that cannot be read.

#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ComponentManager.h"
#include "uilib/layout/ComponentSerializer.h"
#include "uilib/layout/ComponentTypeHandler.h"
#include "uilib/layout/LayoutExceptions.h"

namespace {

using voskar::voskUI::ComponentSerializer;
using voskar::voskUI::ComponentTypeHandler;
using voskar::voskUI::ComponentTypeInfo;
using voskar::voskUI::core::ComponentManager;

// The file's bytes as they are: a pass through juce::String would stop at a NUL byte and re-encode
// malformed UTF-8, and the round trip would then compare a changed copy instead of the file.
std::string readFile(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes))
        throw std::runtime_error("cannot read " + file.getFullPathName().toStdString());
    return {static_cast<const char*>(bytes.getData()), bytes.getSize()};
}

// The application name and version the document names, to write it back under the same ones.
std::pair<std::string, std::string> applicationOf(const std::string& text)
{
    const auto root = juce::ValueTree::fromXml(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
    const auto application = root.getChildWithName("meta").getChildWithName("application");
    return {application.getProperty("name").toString().toStdString(),
            application.getProperty("version").toString().toStdString()};
}

int summary(const juce::File& file)
{
    ComponentManager manager;
    const auto reports = ComponentSerializer(manager).read(readFile(file));
    const auto& canvas = manager.getCanvas();
    std::printf("canvas %d x %d, colour \"%s\"\n", canvas.width, canvas.height, canvas.color.c_str());

    std::map<std::string, int> perType;
    for (const auto& description : manager.getComponents())
        ++perType[description.typeName];
    std::printf("%zu components\n", manager.getComponents().size());
    ComponentTypeHandler().forEachType([&perType](const ComponentTypeInfo& type) {
        if (const auto count = perType.find(type.name); count != perType.end())
            std::printf("  %-22s %d\n", type.name.c_str(), count->second);
    });

    std::size_t lacking = 0;
    for (const auto& report : reports) {
        if (report.missingKeys.empty())
            continue;
        if (lacking++ == 0)
            std::printf("missing keys (defaults used)\n");
        std::string keys;
        for (const auto& key : report.missingKeys)
            keys += (keys.empty() ? "" : ", ") + key;
        std::printf("  %s: %s\n", report.componentName.c_str(), keys.c_str());
    }
    if (lacking == 0)
        std::printf("no missing keys\n");
    return 0;
}

int roundtrip(const juce::File& file)
{
    const auto text = readFile(file);
    ComponentManager manager;
    ComponentSerializer serializer(manager);
    serializer.read(text);
    const auto [name, version] = applicationOf(text);
    const auto written = serializer.write(name, version);
    if (written == text) {
        std::printf("identical: %zu components, %zu bytes\n", manager.getComponents().size(), text.size());
        return 0;
    }
    // Report the first line that differs, counting from 1.
    std::size_t line = 1;
    std::size_t lineStart = 0;
    std::size_t at = 0;
    while (at < text.size() && at < written.size() && text[at] == written[at]) {
        if (text[at] == '\n') {
            ++line;
            lineStart = at + 1;
        }
        ++at;
    }
    const auto lineOf = [lineStart](const std::string& s) { return s.substr(lineStart, s.find('\r', lineStart) - lineStart); };
    std::printf("differs at line %zu\n  read:    %s\n  written: %s\n", line, lineOf(text).c_str(), lineOf(written).c_str());
    return 1;
}

int defaults(const juce::File& out)
{
    ComponentManager manager;
    manager.setCanvas({888, 528, "FF000000"});
    const ComponentTypeHandler types;
    int index = 0;
    types.forEachType([&](const ComponentTypeInfo& type) {
        voskar::voskUI::ComponentDescription description;
        description.uuid = juce::String::formatted("{00000000-0000-0000-0000-%012d}", ++index).toStdString();
        description.name = juce::String(type.name).substring(0, 1).toLowerCase().toStdString() + type.name.substr(1);
        // Nine to a row on the 888-pixel canvas, each at its type's default size.
        description.bounds = {(index - 1) % 9 * 98, (index - 1) / 9 * 100, type.defaultWidth, type.defaultHeight};
        description.typeName = type.name;
        description.parameterSet = types.makeDefaultParameterSet(type.name);
        description.isVisible = true;
        manager.addComponent(description);
    });
    const auto text = ComponentSerializer(manager).write("LayoutForge", "2247");
    if (!out.replaceWithData(text.data(), text.size()))
        throw std::runtime_error("cannot write " + out.getFullPathName().toStdString());
    std::printf("wrote %d components to %s\n", index, out.getFullPathName().toRawUTF8());
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: ovra_layout summary FILE | roundtrip FILE | defaults OUT\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return usage();
    // The parameter sets' fonts need JUCE's graphics set up.
    const juce::ScopedJuceInitialiser_GUI juce;
    const std::string command = argv[1];
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[2]));
    try {
        if (command == "summary")
            return summary(file);
        if (command == "roundtrip")
            return roundtrip(file);
        if (command == "defaults")
            return defaults(file);
        return usage();
    } catch (const voskar::voskUI::core::FileCompatibilityException& error) {
        std::fprintf(stderr, "%s: %s in component \"%s\" of type %s (written by %s %s)\n", file.getFullPathName().toRawUTF8(),
                     error.what(), error.componentName.c_str(), error.componentType.c_str(), error.applicationName.c_str(),
                     error.applicationVersion.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", file.getFullPathName().toRawUTF8(), error.what());
    }
    return 2;
}
