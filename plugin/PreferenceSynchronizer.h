#pragma once

#include "plugin/IPresenter.h"
#include "plugin/PersistentPropertySet.h"
#include "plugin/PreferenceHandler.h"

namespace voskar::halvix::core {

// Keeps the preferences and their file in step: loads the file when it exists, otherwise creates
// it with the defaults, then rewrites it after every change. It registers only after loading, so
// loading never triggers a save.
class PreferenceSynchronizer final : public ISynchronizer, private IPersistentPropertySet::Listener {
public:
    PreferenceSynchronizer(IPersistentPropertySet& set, const IPreferenceHandler& handler);
    ~PreferenceSynchronizer() override;

private:
    void onPropertyChange() override;

    IPersistentPropertySet& set;
    const IPreferenceHandler& handler;
};

} // namespace voskar::halvix::core
