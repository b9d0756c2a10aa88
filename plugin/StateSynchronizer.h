#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "plugin/IEngineManager.h"
#include "plugin/IFactory.h"
#include "plugin/IPresenter.h"
#include "plugin/IState.h"
#include "plugin/ParameterSpec.h"
#include "plugin/Values.h"

namespace voskar::halvix::core {

// Feeds one host parameter into an engine's queue. It registers with the parameter first and
// pushes the current value second, so that a change made in between is never lost. Destruction
// unregisters (waiting out a notification in flight on another thread) and destroys the parameter.
class ParameterSynchronizer final : public ISynchronizer, private IParameter::Listener {
public:
    ParameterSynchronizer(std::unique_ptr<IParameter> parameter, std::uint64_t idHash, IParameterUpdater& updater);
    ~ParameterSynchronizer() override;
    ParameterSynchronizer(const ParameterSynchronizer&) = delete;
    ParameterSynchronizer& operator=(const ParameterSynchronizer&) = delete;

private:
    // On the thread that changed the parameter; real-time safe.
    void onValueChange(float newValue) override;

    std::unique_ptr<IParameter> parameter;
    const std::uint64_t idHash;
    IParameterUpdater& updater;
};

// Feeds every row of the parameter table into one engine's queue: the current value of each row
// at construction, then every change. "yaw" follows the head-tracking yaw, "itd_scale_factor" and
// "lfe_level" the preferences, every other row its host parameter. Synchronizers are destroyed in
// table order.
class StateSynchronizer final : public ISynchronizer {
public:
    StateSynchronizer(const IFactory& factory, IState& state, const IParameterSpecSet& specs, IParameterUpdater& updater,
                      IIntValue& yaw, IIntValue& itdScaleFactor, IBoolValue& lfeLevelEnabled);
    ~StateSynchronizer() override;
    StateSynchronizer(const StateSynchronizer&) = delete;
    StateSynchronizer& operator=(const StateSynchronizer&) = delete;

private:
    std::vector<std::unique_ptr<ISynchronizer>> synchronizers;
};

} // namespace voskar::halvix::core
