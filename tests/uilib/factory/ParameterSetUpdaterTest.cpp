#include <stdexcept>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "../layout/SampleSets.h"
#include "uilib/factory/ComponentFactory.h"
#include "uilib/factory/ParameterSetUpdater.h"
#include "uilib/layout/ComponentTypeHandler.h"
#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Meter.h"

namespace voskar::voskUI {
namespace {

// The first type of the type table that takes sets of the given type.
std::string typeTaking(const std::type_info& setType)
{
    std::string name;
    ComponentTypeHandler().forEachType([&](const ComponentTypeInfo& type) {
        if (name.empty() && type.parameterSetType == setType)
            name = type.name;
    });
    return name;
}

// A widget of the type in a state that draws most of its set: a meter with a level and a peak, a
// slider off its origin, a menu with an item chosen.
std::unique_ptr<juce::Component> built(const std::string& typeName, const std::any& set)
{
    auto widget = ComponentFactory::create(typeName, &set);
    widget->setBounds(0, 0, 120, 90);
    if (auto* meter = dynamic_cast<Meter*>(widget.get()))
        meter->setValueAndPeak(0.6f, 0.8f);
    if (auto* slider = dynamic_cast<juce::Slider*>(widget.get()))
        slider->setValue(slider->proportionOfLengthToValue(0.7), juce::dontSendNotification);
    if (auto* menu = dynamic_cast<juce::ComboBox*>(widget.get())) {
        menu->addItem("Item", 1);
        menu->setSelectedId(1, juce::dontSendNotification);
    }
    return widget;
}

int differingPixels(juce::Component& first, juce::Component& second)
{
    const auto a = first.createComponentSnapshot(first.getLocalBounds(), true, 1.0f);
    const auto b = second.createComponentSnapshot(second.getLocalBounds(), true, 1.0f);
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
    return count;
}

// For every set: a widget made with the defaults and then given the set draws exactly as one made
// from the set, and differently from the defaults (so the set's fields reach the drawing).
TEST(ParameterSetUpdater, ApplyingASetToADefaultWidgetDrawsAsAWidgetBuiltFromIt)
{
    ParameterSetUpdater updater;
    const ComponentTypeHandler types;
    for (auto set : testing::nonDefaultSets()) {
        const auto typeName = typeTaking(set.type());
        SCOPED_TRACE(typeName);
        if (auto* head = std::any_cast<ZK40ParameterSet>(&set))
            head->percentageRange = 100; // where the constructor and the setter agree
        const auto defaults = types.makeDefaultParameterSet(typeName);
        const auto restyled = built(typeName, defaults);
        const auto reference = built(typeName, set);
        EXPECT_GT(differingPixels(*restyled, *reference), 0) << "the set draws as the defaults";
        updater.apply(set, *restyled);
        EXPECT_EQ(differingPixels(*restyled, *reference), 0);
        // Toggles draw their on state from fields of their own.
        if (auto* button = dynamic_cast<juce::Button*>(restyled.get())) {
            button->setToggleState(true, juce::dontSendNotification);
            dynamic_cast<juce::Button&>(*reference).setToggleState(true, juce::dontSendNotification);
            EXPECT_EQ(differingPixels(*restyled, *reference), 0) << "on";
        }
    }
}

TEST(ParameterSetUpdater, RefusesEmptyUnknownAndMismatchedSets)
{
    ParameterSetUpdater updater;
    auto meter = built("Meter", MeterParameterSet{});
    const auto before = meter->createComponentSnapshot(meter->getLocalBounds());

    const struct {
        const char* label;
        std::any set;
        const char* message;
    } refused[] = {
        {"empty", {}, "empty parameter set"},
        {"not a set", std::string("Meter"), "unknown parameter set"},
        {"a number", 4.0f, "unknown parameter set"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        try {
            updater.apply(c.set, *meter);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }

    MeterParameterSet red;
    red.color1 = red.color2 = juce::Colours::red;
    auto light = built("TernaryLight", TernaryLightParameterSet{});
    EXPECT_THROW(updater.apply(red, *light), std::bad_cast);
    EXPECT_THROW(updater.apply(TernaryLightParameterSet{}, *meter), std::bad_cast);
    EXPECT_NO_THROW(updater.apply(EmptyParameterSet{}, *meter));
    juce::Component plain;
    EXPECT_NO_THROW(updater.apply(EmptyParameterSet{}, plain));

    const auto after = meter->createComponentSnapshot(meter->getLocalBounds());
    for (int y = 0; y < before.getHeight(); y += 7)
        for (int x = 0; x < before.getWidth(); x += 7)
            ASSERT_EQ(after.getPixelAt(x, y), before.getPixelAt(x, y)) << x << ", " << y;
}

} // namespace
} // namespace voskar::voskUI
