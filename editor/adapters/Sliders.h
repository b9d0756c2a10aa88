#pragma once

#include <optional>
#include <utility>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ControlInterfaces.h"
#include "plugin/ListenerList.h"
#include "uilib/widgets/ValueField.h"
#include "uilib/widgets/ZK40Component.h"

// Adapters of value widgets. A value set through them reaches their listeners later, from the
// message loop, like any other change of the widget's value.
namespace voskar::halvix {

namespace internal {

// The report that follows a value set through an adapter. JUCE keeps a widget's value inside the
// widget's range and reports it later from the loop; that report is the echo of the set and
// carries the value as it was set, so that a presenter writing its echo back leaves a model value
// beyond the range where it is instead of moving it to the range's end.
template <typename Value>
class EchoOfSet {
public:
    // After the widget was given `set` and now holds `held`; `changed` tells whether it will report.
    void noteSet(Value set, Value held, bool changed)
    {
        if (changed || pending.has_value())
            pending = std::pair{held, set};
    }

    // What to report for the value the widget now holds.
    Value report(Value held)
    {
        const auto value = pending.has_value() && pending->first == held ? pending->second : held;
        pending.reset();
        return value;
    }

private:
    std::optional<std::pair<Value, Value>> pending;
};

// What Slider and ValueField share: value, continuous range, enablement and the value reports.
template <class Interface>
class SliderAdapter : public Interface, public juce::Slider::Listener {
public:
    explicit SliderAdapter(juce::Slider& slider) : slider(slider) { slider.addListener(this); }
    ~SliderAdapter() override { slider.removeListener(this); }
    SliderAdapter(const SliderAdapter&) = delete;
    SliderAdapter& operator=(const SliderAdapter&) = delete;

    float getValue() const override { return static_cast<float>(slider.getValue()); }
    void setValue(float value) override
    {
        const auto before = slider.getValue();
        slider.setValue(value, juce::sendNotificationAsync);
        echo.noteSet(value, getValue(), slider.getValue() != before);
    }
    void setRange(float minimum, float maximum) override { slider.setRange(minimum, maximum, 0.0); }
    void setEnabled(bool enabled) override { slider.setEnabled(enabled); }
    void addListener(core::ISlider::Listener* listener) override { listeners.add(listener); }
    void removeListener(core::ISlider::Listener* listener) override { listeners.remove(listener); }

    void sliderValueChanged(juce::Slider*) override
    {
        const auto value = echo.report(getValue());
        listeners.call([value](core::ISlider::Listener& listener) { listener.onValueChange(value); });
    }

protected:
    juce::Slider& slider;

private:
    ListenerList<core::ISlider::Listener> listeners;
    EchoOfSet<float> echo;
};

} // namespace internal

class Slider final : public internal::SliderAdapter<core::ISlider>, public core::IShowable {
public:
    using SliderAdapter::SliderAdapter;
    void setVisible(bool visible) override;
};

// Repaints the whole field after each change it makes, the unit included.
class ValueField final : public internal::SliderAdapter<core::IValueField> {
public:
    explicit ValueField(voskUI::ValueField& field) : SliderAdapter(field), field(field) {}

    void setValue(float value) override;
    void setEnabled(bool enabled) override;
    void setUnit(const std::string& unit) override;

private:
    voskUI::ValueField& field;
};

// Reports the percentages chosen on the dummy head.
class ZK40 final : public core::IZK40, public voskUI::ZK40Component::Listener {
public:
    explicit ZK40(voskUI::ZK40Component& head);
    ~ZK40() override;
    ZK40(const ZK40&) = delete;
    ZK40& operator=(const ZK40&) = delete;

    void setValue(int percent) override;
    void addListener(core::IZK40::Listener* listener) override;
    void removeListener(core::IZK40::Listener* listener) override;

    void zk40ValueChanged(int percent) override;

private:
    voskUI::ZK40Component& head;
    ListenerList<core::IZK40::Listener> listeners;
    internal::EchoOfSet<int> echo;
};

} // namespace voskar::halvix
