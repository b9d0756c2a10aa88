/*
 * Builds one synchronizer per parameter row and routes each value, as a float under the row's
 * idHash, to a single IParameterUpdater. Three ids are tied to shared value cells, the others to a
 * parameter created from the state. After construction, changes arrive through listener callbacks,
 * so the updater and the cells must outlive these objects.
 */
#include "plugin/StateSynchronizer.h"

#include <string>
#include <utility>

namespace voskar::halvix::core {

ParameterSynchronizer::ParameterSynchronizer(std::unique_ptr<IParameter> parameter, std::uint64_t idHash,
                                             IParameterUpdater& updater)
    : parameter(std::move(parameter)), idHash(idHash), updater(updater)
{
    // The member is meant here: the constructor argument of the same name has been moved from and
    // is null.
    this->parameter->addListener(this);
    updater.update(idHash, this->parameter->getValue());
}

ParameterSynchronizer::~ParameterSynchronizer()
{
    // The parameter is a member, so it still exists while this body runs and is destroyed only
    // afterwards.
    parameter->removeListener(this);
}

void ParameterSynchronizer::onValueChange(float newValue)
{
    updater.update(idHash, newValue);
}

StateSynchronizer::StateSynchronizer(const IFactory& factory, IState& state, const IParameterSpecSet& specs,
                                     IParameterUpdater& updater, IIntValue& yaw, IIntValue& itdScaleFactor,
                                     IBoolValue& lfeLevelEnabled)
{
    // The value rows register first and push second, like ParameterSynchronizer.
    specs.forEach([&](const ParameterSpec& spec) {
        if (spec.id == "yaw") {
            synchronizers.push_back(factory.createExternalIntParameterSynchronizer(yaw, updater, spec.idHash));
            updater.update(spec.idHash, static_cast<float>(yaw.get()));
        } else if (spec.id == "itd_scale_factor") {
            synchronizers.push_back(factory.createExternalIntParameterSynchronizer(itdScaleFactor, updater, spec.idHash));
            updater.update(spec.idHash, static_cast<float>(itdScaleFactor.get()));
        } else if (spec.id == "lfe_level") {
            synchronizers.push_back(factory.createExternalBoolParameterSynchronizer(lfeLevelEnabled, updater, spec.idHash));
            // The updater takes only floats, so true goes out as 1.0 and false as 0.0.
            updater.update(spec.idHash, lfeLevelEnabled.get() ? 1.0f : 0.0f);
        } else {
            // No push follows, unlike in the branches above: ParameterSynchronizer sends the first
            // value from its own constructor.
            synchronizers.push_back(
                factory.createParameterSynchronizer(factory.createParameter(state, std::string(spec.id)), spec.idHash, updater));
        }
    });
}

// The standard does not fix the order in which a vector destroys its elements, so each one is
// reset explicitly.
StateSynchronizer::~StateSynchronizer()
{
    // From the first row to the last, as the rows registered.
    for (auto& synchronizer : synchronizers)
        synchronizer.reset();
}

} // namespace voskar::halvix::core
