/*
 * Ties a value cell to an engine's parameter queue for as long as the object lives: the
 * constructor registers it as a listener and the destructor takes it off again. A change arrives
 * in onValueChange, is turned into a float and leaves at once through the updater under the fixed
 * idHash. The three classes share no state and differ only in the value type and its conversion.
 */
#include "plugin/ExternalParameterSynchronizers.h"

namespace voskar::halvix::core {

ExternalBoolParameterSynchronizer::ExternalBoolParameterSynchronizer(IBoolValue& value, IParameterUpdater& updater,
                                                                     std::uint64_t idHash)
    : value(value), updater(updater), idHash(idHash)
{
    value.addListener(this);
}

ExternalBoolParameterSynchronizer::~ExternalBoolParameterSynchronizer()
{
    // The cell is called here once more, so it has to outlive this object.
    value.removeListener(this);
}

void ExternalBoolParameterSynchronizer::onValueChange(bool newValue)
{
    updater.update(idHash, newValue ? 1.0f : 0.0f);
}

ExternalIntParameterSynchronizer::ExternalIntParameterSynchronizer(IIntValue& value, IParameterUpdater& updater,
                                                                   std::uint64_t idHash)
    : value(value), updater(updater), idHash(idHash)
{
    value.addListener(this);
}

ExternalIntParameterSynchronizer::~ExternalIntParameterSynchronizer()
{
    value.removeListener(this);
}

void ExternalIntParameterSynchronizer::onValueChange(int newValue)
{
    // A float holds whole numbers exactly up to 16777216; 16777217 would arrive as 16777216.
    updater.update(idHash, static_cast<float>(newValue));
}

ExternalFloatParameterSynchronizer::ExternalFloatParameterSynchronizer(IFloatValue& value, IParameterUpdater& updater,
                                                                       std::uint64_t idHash)
    : value(value), updater(updater), idHash(idHash)
{
    value.addListener(this);
}

ExternalFloatParameterSynchronizer::~ExternalFloatParameterSynchronizer()
{
    value.removeListener(this);
}

void ExternalFloatParameterSynchronizer::onValueChange(float newValue)
{
    updater.update(idHash, newValue);
}

} // namespace voskar::halvix::core
