/*
 * Each setter stores the value first and then walks its listener list, handing every listener the
 * result of get() rather than the setter's argument. The bool, int and unit cells return early on
 * an equal value, while the float and string cells notify regardless.
 */
#include "plugin/ValueCells.h"

namespace voskar::halvix {

// The reference points at the cell's own member, which is declared first and so is initialized
// before it. A copied reference would still point into the source cell.
BoolValue::BoolValue(bool initialValue) : ownValue(initialValue), value(ownValue) {}

BoolValue::BoolValue(std::reference_wrapper<bool> boundValue) : value(boundValue.get()) {}

bool BoolValue::get() const
{
    return value;
}

void BoolValue::set(bool newValue)
{
    if (newValue == value)
        return;
    value = newValue;
    notify();
}

void BoolValue::toggle()
{
    // Inverting always changes the value, so no comparison is needed before notifying.
    value = !value;
    notify();
}

void BoolValue::addListener(Listener* listener)
{
    listeners.add(listener);
}

void BoolValue::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void BoolValue::notify()
{
    listeners.call([this](Listener& listener) { listener.onValueChange(get()); });
}

IntValue::IntValue(int initialValue) : ownValue(initialValue), value(ownValue) {}

IntValue::IntValue(std::reference_wrapper<int> boundValue) : value(boundValue.get()) {}

int IntValue::get() const
{
    return value;
}

void IntValue::set(int newValue)
{
    if (newValue == value)
        return;
    value = newValue;
    // If the first of two listeners answers 1 by setting 2, the nested pass tells both 2, and the
    // outer pass then tells the second one 2 again.
    listeners.call([this](Listener& listener) { listener.onValueChange(get()); });
}

void IntValue::addListener(Listener* listener)
{
    listeners.add(listener);
}

void IntValue::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

FloatValue::FloatValue(float initialValue) : value(initialValue) {}

void FloatValue::set(float newValue)
{
    // With no equality check, a listener that sets this cell unconditionally from its callback
    // would recurse without end.
    value = newValue;
    listeners.call([this](Listener& listener) { listener.onValueChange(get()); });
}

float FloatValue::get() const
{
    return value;
}

void FloatValue::addListener(Listener* listener)
{
    listeners.add(listener);
}

void FloatValue::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

const std::string& StringValue::get() const
{
    return value;
}

void StringValue::set(const std::string& newValue)
{
    // get() returns a reference to the stored text, so a caller can pass that same string back.
    // The assignment is then skipped, but listeners are still told.
    if (&newValue != &value)
        value = newValue;
    listeners.call([this](Listener& listener) { listener.onValueChange(get()); });
}

void StringValue::addListener(Listener* listener)
{
    listeners.add(listener);
}

void StringValue::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void UnitChoiceValue::set(core::Unit newValue)
{
    if (newValue == value)
        return;
    value = newValue;
    listeners.call([this](Listener& listener) { listener.onValueChange(get()); });
}

core::Unit UnitChoiceValue::get() const
{
    return value;
}

std::size_t UnitChoiceValue::getNumChoices() const
{
    // Must match the number of enumerators in Unit.
    return 2;
}

void UnitChoiceValue::addListener(Listener* listener)
{
    listeners.add(listener);
}

void UnitChoiceValue::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

} // namespace voskar::halvix
