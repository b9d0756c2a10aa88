#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/adapters/Sliders.h"
#include "tests/editor/adapters/Recorder.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

using test::TwoListeners;

// The slider adapters over their widgets: a plain JUCE slider and the library's value field.
struct SliderCase {
    const char* name;
    std::function<std::unique_ptr<juce::Slider>()> makeWidget;
    std::function<std::unique_ptr<core::ISlider>(juce::Slider&)> makeAdapter;
};

const SliderCase sliderCases[] = {
    {"Slider", [] { return std::make_unique<juce::Slider>(); },
     [](juce::Slider& slider) -> std::unique_ptr<core::ISlider> { return std::make_unique<Slider>(slider); }},
    {"ValueField", [] { return std::make_unique<voskUI::ValueField>(voskUI::ValueFieldParameterSet{}); },
     [](juce::Slider& slider) -> std::unique_ptr<core::ISlider> {
         return std::make_unique<ValueField>(dynamic_cast<voskUI::ValueField&>(slider));
     }},
};

TEST(SliderAdapters, SetValueIsHeardBackOnceFromTheLoopAndAnEqualValueNotAtAll)
{
    for (const auto& c : sliderCases) {
        SCOPED_TRACE(c.name);
        const auto slider = c.makeWidget();
        const auto adapter = c.makeAdapter(*slider);
        adapter->setRange(-10.0f, 10.0f);
        EXPECT_EQ(slider->getMinimum(), -10.0);
        EXPECT_EQ(slider->getMaximum(), 10.0);
        EXPECT_EQ(slider->getInterval(), 0.0);
        TwoListeners listeners(*adapter);

        adapter->setValue(2.5f);
        EXPECT_FLOAT_EQ(adapter->getValue(), 2.5f);
        EXPECT_TRUE(listeners.log.empty());
        test::pumpMessages(30);
        EXPECT_EQ(listeners.log, listeners.both("value 2.5"));

        listeners.log.clear();
        adapter->setValue(2.5f);
        test::pumpMessages(30);
        EXPECT_TRUE(listeners.log.empty());

        // A drag ends in a value change; its start and end are not reported.
        slider->startedDragging();
        slider->setValue(-3.25, juce::sendNotificationSync);
        slider->stoppedDragging();
        EXPECT_EQ(listeners.log, listeners.both("value -3.25"));

        adapter->setEnabled(false);
        EXPECT_FALSE(slider->isEnabled());
    }
}

// The widget holds the end of its range; its report of the set is heard with the value set, and a
// later change by the user with the widget's own value.
TEST(SliderAdapters, TheEchoOfAValueBeyondTheRangeCarriesTheValueSet)
{
    for (const auto& c : sliderCases) {
        SCOPED_TRACE(c.name);
        const auto slider = c.makeWidget();
        const auto adapter = c.makeAdapter(*slider);
        adapter->setRange(-10.0f, 10.0f);
        TwoListeners listeners(*adapter);

        adapter->setValue(15.0f);
        EXPECT_FLOAT_EQ(adapter->getValue(), 10.0f);
        test::pumpMessages(30);
        EXPECT_EQ(listeners.log, listeners.both("value 15"));

        // Twice beyond the range before the loop runs: one report, of the latest value.
        listeners.log.clear();
        adapter->setValue(-12.0f);
        adapter->setValue(-20.0f);
        test::pumpMessages(30);
        EXPECT_EQ(listeners.log, listeners.both("value -20"));

        listeners.log.clear();
        slider->setValue(-9.5, juce::sendNotificationSync);
        slider->setValue(-10.0, juce::sendNotificationSync);
        EXPECT_EQ(listeners.log, (std::vector<std::string>{"a:value -9.5", "b:value -9.5", "a:value -10", "b:value -10"}));
    }
}

TEST(SliderAdapter, ShowsAndHidesTheSlider)
{
    juce::Slider slider;
    Slider adapter(slider);
    adapter.setVisible(true);
    EXPECT_TRUE(slider.isVisible());
    adapter.setVisible(false);
    EXPECT_FALSE(slider.isVisible());
}

TEST(ValueFieldAdapter, ShowsTheUnitAfterTheValue)
{
    voskUI::ValueField field(voskUI::ValueFieldParameterSet{});
    ValueField adapter(field);
    adapter.setRange(0.0f, 100.0f);
    adapter.setUnit(" cm");
    EXPECT_EQ(field.getUnit(), " cm");
    EXPECT_TRUE(field.getTextFromValue(55.0).endsWith(" cm"));
}

TEST(ZK40Adapter, ReportsDragsAndSetValuesFromTheLoop)
{
    voskUI::ZK40Component head(voskUI::ZK40ParameterSet{});
    ZK40 adapter(head);
    TwoListeners listeners(adapter);

    adapter.setValue(90);
    EXPECT_TRUE(listeners.log.empty());
    test::pumpMessages(30);
    EXPECT_EQ(listeners.log, listeners.both("percent 90"));

    listeners.log.clear();
    adapter.setValue(90);
    test::pumpMessages(30);
    EXPECT_TRUE(listeners.log.empty());

    head.getSlider().setValue(110.0, juce::sendNotificationSync);
    EXPECT_EQ(listeners.log, listeners.both("percent 110"));

    // Beyond the head's range it shows the end, and the echo carries the percentage set.
    listeners.log.clear();
    adapter.setValue(400);
    EXPECT_LT(head.getSlider().getValue(), 400.0);
    test::pumpMessages(30);
    EXPECT_EQ(listeners.log, listeners.both("percent 400"));
}

} // namespace
} // namespace voskar::halvix
