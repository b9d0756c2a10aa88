/*
 * Holds the user preferences as separate observable values and merges their changes into one
 * notification. The constructor creates each value with its default and registers this object as
 * its listener; a change then arrives in the onValueChange overload for its type and goes through
 * notify to the set's own listeners. Those learn that something changed, but not which property,
 * so they have to read the values they need.
 */
#include "plugin/PersistentPropertySet.h"

#include "plugin/ConcurrentValueCells.h"

namespace voskar::halvix::core {

// Two values, lfeLevelEnabled and itdScaleFactor, are created directly as the concurrent kind, so
// their type does not depend on the factory.
PersistentPropertySet::PersistentPropertySet(const IFactory& factory)
    : scaleFactor(factory.createFloatValue(PreferenceDefaults::scaleFactor)),
      tooltipsEnabled(factory.createBoolValue(PreferenceDefaults::tooltipsEnabled)),
      roomViewEnabled(factory.createBoolValue(PreferenceDefaults::roomViewEnabled)),
      lfeLevelEnabled(std::make_unique<ConcurrentBoolValue>(PreferenceDefaults::lfeLevelEnabled)),
      itdScaleFactor(std::make_unique<ConcurrentIntValue>(PreferenceDefaults::itdScaleFactor)),
      headCircumference(factory.createFloatValue(PreferenceDefaults::headCircumference)),
      intertragusDistance(factory.createFloatValue(PreferenceDefaults::intertragusDistance)),
      unitChoice(factory.createUnitChoiceValue())
{
    // Registration comes after all values hold their defaults, so creating them sends no
    // notification.
    scaleFactor->addListener(this);
    tooltipsEnabled->addListener(this);
    roomViewEnabled->addListener(this);
    lfeLevelEnabled->addListener(this);
    itdScaleFactor->addListener(this);
    headCircumference->addListener(this);
    intertragusDistance->addListener(this);
    unitChoice->addListener(this);
}

// The values are still alive while this body runs, so each can drop its pointer to this object
// before the members are destroyed. A value added to the constructor needs its matching removal
// here.
PersistentPropertySet::~PersistentPropertySet()
{
    unitChoice->removeListener(this);
    intertragusDistance->removeListener(this);
    headCircumference->removeListener(this);
    itdScaleFactor->removeListener(this);
    lfeLevelEnabled->removeListener(this);
    roomViewEnabled->removeListener(this);
    tooltipsEnabled->removeListener(this);
    scaleFactor->removeListener(this);
}

// This and the getters below return the live value, not a copy: a set through the reference
// notifies the listeners of this object. The reference must not outlive the set.
IFloatValue& PersistentPropertySet::getScaleFactor() const
{
    return *scaleFactor;
}

IBoolValue& PersistentPropertySet::getTooltipsEnabled() const
{
    return *tooltipsEnabled;
}

IBoolValue& PersistentPropertySet::getRoomViewEnabled() const
{
    return *roomViewEnabled;
}

IBoolValue& PersistentPropertySet::getLfeLevelEnabled() const
{
    return *lfeLevelEnabled;
}

IIntValue& PersistentPropertySet::getItdScaleFactor() const
{
    return *itdScaleFactor;
}

IFloatValue& PersistentPropertySet::getHeadCircumference() const
{
    return *headCircumference;
}

IFloatValue& PersistentPropertySet::getIntertragusDistance() const
{
    return *intertragusDistance;
}

IChoiceValue<Unit>& PersistentPropertySet::getUnitChoice() const
{
    return *unitChoice;
}

void PersistentPropertySet::addListener(IPersistentPropertySet::Listener* listener)
{
    listeners.add(listener);
}

void PersistentPropertySet::removeListener(IPersistentPropertySet::Listener* listener)
{
    listeners.remove(listener);
}

// Shared by the scale factor, the head circumference and the intertragus distance. The new value
// is ignored because onPropertyChange takes no argument.
void PersistentPropertySet::onValueChange(float)
{
    notify();
}

void PersistentPropertySet::onValueChange(bool)
{
    notify();
}

void PersistentPropertySet::onValueChange(int)
{
    notify();
}

void PersistentPropertySet::onValueChange(Unit)
{
    notify();
}

// Runs inside the callback of the changed value, on whichever thread delivers it, so a listener
// must be ready for that thread.
void PersistentPropertySet::notify()
{
    listeners.call([](IPersistentPropertySet::Listener& listener) { listener.onPropertyChange(); });
}

} // namespace voskar::halvix::core
