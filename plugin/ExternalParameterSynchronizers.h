#pragma once

#include <cstdint>

#include "plugin/IEngineManager.h"
#include "plugin/IPresenter.h"
#include "plugin/Values.h"

// Feed value cells outside the host parameter tree (the head-tracking yaw, the interaural-delay
// scale and the LFE boost preferences) into an engine's parameter queue, under the id hash of
// their row of the parameter table. Each pushes every change, on the thread that made it, and
// nothing at construction: whoever needs the current value in the queue pushes it.
namespace voskar::halvix::core {

// Pushes 1.0 for true and 0.0 for false.
class ExternalBoolParameterSynchronizer final : public ISynchronizer, private IBoolValue::Listener {
public:
    ExternalBoolParameterSynchronizer(IBoolValue& value, IParameterUpdater& updater, std::uint64_t idHash);
    ~ExternalBoolParameterSynchronizer() override;
    ExternalBoolParameterSynchronizer(const ExternalBoolParameterSynchronizer&) = delete;
    ExternalBoolParameterSynchronizer& operator=(const ExternalBoolParameterSynchronizer&) = delete;

private:
    void onValueChange(bool newValue) override;

    IBoolValue& value;
    IParameterUpdater& updater;
    const std::uint64_t idHash;
};

// Pushes the int as a float.
class ExternalIntParameterSynchronizer final : public ISynchronizer, private IIntValue::Listener {
public:
    ExternalIntParameterSynchronizer(IIntValue& value, IParameterUpdater& updater, std::uint64_t idHash);
    ~ExternalIntParameterSynchronizer() override;
    ExternalIntParameterSynchronizer(const ExternalIntParameterSynchronizer&) = delete;
    ExternalIntParameterSynchronizer& operator=(const ExternalIntParameterSynchronizer&) = delete;

private:
    void onValueChange(int newValue) override;

    IIntValue& value;
    IParameterUpdater& updater;
    const std::uint64_t idHash;
};

class ExternalFloatParameterSynchronizer final : public ISynchronizer, private IFloatValue::Listener {
public:
    ExternalFloatParameterSynchronizer(IFloatValue& value, IParameterUpdater& updater, std::uint64_t idHash);
    ~ExternalFloatParameterSynchronizer() override;
    ExternalFloatParameterSynchronizer(const ExternalFloatParameterSynchronizer&) = delete;
    ExternalFloatParameterSynchronizer& operator=(const ExternalFloatParameterSynchronizer&) = delete;

private:
    void onValueChange(float newValue) override;

    IFloatValue& value;
    IParameterUpdater& updater;
    const std::uint64_t idHash;
};

} // namespace voskar::halvix::core
