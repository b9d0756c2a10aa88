/*
 * Passes value, enablement and unit changes on to the widgets, and hands the percentages reported
 * by the head back to the registered listeners.
 */
#include "editor/adapters/Sliders.h"

#include <cmath>

namespace voskar::halvix {

void Slider::setVisible(bool visible)
{
    slider.setVisible(visible);
}

void ValueField::setValue(float value)
{
    SliderAdapter::setValue(value);
    field.repaint();
}

void ValueField::setEnabled(bool enabled)
{
    SliderAdapter::setEnabled(enabled);
    field.repaint();
}

void ValueField::setUnit(const std::string& unit)
{
    field.setUnit(unit);
    field.repaint();
}

ZK40::ZK40(voskUI::ZK40Component& head) : head(head)
{
    head.addListener(this);
}

ZK40::~ZK40()
{
    head.removeListener(this);
}

void ZK40::setValue(int percent)
{
    auto& slider = head.getSlider();
    // Read before the set, because noteSet has to know whether the value moved and a report will
    // follow.
    const auto before = slider.getValue();
    head.setValue(percent);
    // With a head whose range ended at 100, setting 120 from 50 would note held 100 and set 120,
    // so the later report of 100 reaches the listeners as 120.
    echo.noteSet(percent, static_cast<int>(std::lround(slider.getValue())), slider.getValue() != before);
}

void ZK40::addListener(core::IZK40::Listener* listener)
{
    listeners.add(listener);
}

void ZK40::removeListener(core::IZK40::Listener* listener)
{
    listeners.remove(listener);
}

void ZK40::zk40ValueChanged(int percent)
{
    const auto reported = echo.report(percent);
    listeners.call([reported](core::IZK40::Listener& listener) { listener.onValueChange(reported); });
}

} // namespace voskar::halvix
