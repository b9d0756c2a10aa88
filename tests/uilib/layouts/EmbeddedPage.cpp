/*
 * Loads an embedded layout through the library's own reader and keeps the result as plain data for
 * the layout tests. Lookups by name or caption gather pointers to the matches, and single turns
 * them into one reference or a recorded test failure.
 */
#include "EmbeddedPage.h"

#include <gtest/gtest.h>

#include <BinaryData.h>

#include "uilib/layout/ComponentManager.h"
#include "uilib/layout/ComponentSerializer.h"

namespace voskar::voskUI::testing {
namespace {

const ComponentDescription& single(const std::vector<const ComponentDescription*>& found, const std::string& what)
{
    // Static, so the returned reference stays valid and the calling test can run on after the
    // failure.
    static const ComponentDescription none;
    EXPECT_EQ(found.size(), 1u) << what;
    return found.size() == 1 ? *found.front() : none;
}

} // namespace

const ComponentDescription& EmbeddedPage::only(const std::string& name) const
{
    return single(all(name), name);
}

std::vector<const ComponentDescription*> EmbeddedPage::all(const std::string& name) const
{
    // The pointers lead into components and are valid only while that vector lives unchanged.
    std::vector<const ComponentDescription*> found;
    for (const auto& component : components)
        if (component.name == name)
            found.push_back(&component);
    return found;
}

const ComponentDescription& EmbeddedPage::caption(const std::string& text) const
{
    std::vector<const ComponentDescription*> found;
    for (const auto* component : all("label"))
        if (setOf<LabelParameterSet>(*component).text == text)
            found.push_back(component);
    return single(found, "caption " + text);
}

std::string joined(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const auto* line : lines)
        text += (text.empty() ? "" : "\n") + std::string(line);
    return text;
}

EmbeddedPage readEmbeddedPage(const char* identifier)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource(identifier, size);
    EXPECT_NE(data, nullptr) << identifier;
    core::ComponentManager manager;
    EmbeddedPage page;
    // A missing resource is read as empty text. The read has to come before the canvas and
    // components are fetched, as it fills the manager.
    page.reports = ComponentSerializer(manager).read(data == nullptr ? std::string() : std::string(data, static_cast<std::size_t>(size)));
    page.canvas = manager.getCanvas();
    page.components = manager.getComponents();
    return page;
}

} // namespace voskar::voskUI::testing
