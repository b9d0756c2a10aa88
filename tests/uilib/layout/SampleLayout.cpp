/*
 * Builds a sample layout and compares layouts field by field. sampleComponents walks the types
 * known to ComponentTypeHandler and makes one description for each, with values derived from the
 * type's position in that walk, so inserting a type shifts the values of those after it.
 * expectSameComponents reports differences as test failures instead of returning a result.
 */
#include "SampleLayout.h"

#include <gtest/gtest.h>

#include "SampleSets.h"
#include "uilib/layout/ComponentTypeHandler.h"

namespace voskar::voskUI::testing {

LayoutCanvas sampleCanvas()
{
    return {888, 528, "d9101012"};
}

std::vector<ComponentDescription> sampleComponents()
{
    const auto sets = nonDefaultSets();
    const ComponentTypeHandler types;
    std::vector<ComponentDescription> components;
    types.forEachType([&](const ComponentTypeInfo& type) {
        const auto index = static_cast<int>(components.size());
        ComponentDescription description;
        // The position is added to the first eight hex digits, so position 3 gives 615e1503 and no
        // two components share an id.
        description.uuid = juce::String::formatted("{%08x-5bcb-0fce-ae88-02067869b0b8}", 0x615e1500 + index).toStdString();
        description.name = juce::String(type.name).substring(0, 1).toLowerCase().toStdString() + type.name.substr(1) + "Sample";
        // Position 0 puts x at -10 and position 4 is the first with x above zero, so negative
        // coordinates occur too.
        description.bounds = {3 * index - 10, 2 * index, type.defaultWidth + 1, type.defaultHeight + index};
        description.typeName = type.name;
        const auto set =
            std::find_if(sets.begin(), sets.end(), [&type](const std::any& s) { return s.type() == type.parameterSetType; });
        // A type without a sample in nonDefaultSets() gets its default set.
        description.parameterSet = set != sets.end() ? *set : types.makeDefaultParameterSet(type.name);
        description.isVisible = index % 2 == 0;
        description.tooltip = index == 5 ? "Level in dB & <\"peak\"> at 90\xc2\xb0" : "Tip " + std::to_string(index);
        description.accessibility.enabled = index % 2 == 1;
        description.accessibility.order = index - 20;
        description.accessibility.title = "Title " + std::to_string(index);
        description.accessibility.description = "Describes " + type.name;
        components.push_back(std::move(description));
    });
    return components;
}

void expectSameComponents(const std::vector<ComponentDescription>& actual, const std::vector<ComponentDescription>& expected)
{
    // A size mismatch leaves just this function, before the loop could index past the shorter
    // list; the caller runs on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const auto& a = actual[i];
        const auto& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a.uuid, e.uuid);
        EXPECT_EQ(a.name, e.name);
        EXPECT_EQ(a.bounds, e.bounds);
        EXPECT_EQ(a.typeName, e.typeName);
        EXPECT_TRUE(sameSet(a.parameterSet, e.parameterSet));
        EXPECT_EQ(a.isVisible, e.isVisible);
        EXPECT_EQ(a.enabled, e.enabled);
        EXPECT_EQ(a.tooltip, e.tooltip);
        EXPECT_EQ(a.accessibility.enabled, e.accessibility.enabled);
        EXPECT_EQ(a.accessibility.order, e.accessibility.order);
        EXPECT_EQ(a.accessibility.title, e.accessibility.title);
        EXPECT_EQ(a.accessibility.description, e.accessibility.description);
    }
}

} // namespace voskar::voskUI::testing
