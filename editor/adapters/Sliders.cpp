#include "editor/adapters/Sliders.h"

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
    head.setValue(percent);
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
    listeners.call([percent](core::IZK40::Listener& listener) { listener.onValueChange(percent); });
}

} // namespace voskar::halvix
