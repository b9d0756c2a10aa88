/*
 * Reconciles the settings with their file at construction, then saves all eight on each change
 * notification.
 */
#include "plugin/PreferenceSynchronizer.h"

namespace voskar::halvix::core {

PreferenceSynchronizer::PreferenceSynchronizer(IPersistentPropertySet& set, const IPreferenceHandler& handler)
    : set(set), handler(handler)
{
    if (handler.exists()) {
        handler.load(set);
    } else {
        handler.createDirectory();
        // createDirectory leaves an empty file, so the current values are written now.
        handler.save(set);
    }
    set.addListener(this);
}

PreferenceSynchronizer::~PreferenceSynchronizer()
{
    set.removeListener(this);
}

void PreferenceSynchronizer::onPropertyChange()
{
    handler.save(set);
}

} // namespace voskar::halvix::core
