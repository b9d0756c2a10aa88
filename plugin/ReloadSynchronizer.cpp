/*
 * Turns a change of either choice into a reload request to the engine manager. Each listener takes
 * the changed index from its notification and reads the other choice's current value; both paths
 * meet in reload(), which turns the model index into a name. The input channel count is read when
 * the setup changes but not listened to, so a new count alone asks for no reload.
 */
#include "plugin/ReloadSynchronizer.h"

#include <algorithm>
#include <utility>

namespace voskar::halvix::core {

ReloadSynchronizer::ReloadSynchronizer(std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice,
                                       std::unique_ptr<IChoiceValue<std::uint64_t>> headphoneModelChoice,
                                       IEngineManager& engineManager, IIntValue& inputChannelCount,
                                       const std::vector<engine::LoudspeakerSetup>& setups,
                                       const std::vector<std::string>& headphoneModelNames)
    : setupChoice(std::move(setupChoice)), headphoneModelChoice(std::move(headphoneModelChoice)), engineManager(engineManager),
      inputChannelCount(inputChannelCount), setups(setups), headphoneModelNames(headphoneModelNames),
      setupListener([this](std::uint64_t index) { onSetupChange(index); }),
      modelListener([this](std::uint64_t index) { onModelChange(index); })
{
    // Reached through this, because the constructor parameter of the same name has been moved from
    // and is null by now.
    this->setupChoice->addListener(&setupListener);
    this->headphoneModelChoice->addListener(&modelListener);
}

ReloadSynchronizer::~ReloadSynchronizer()
{
    // Members are destroyed in reverse order of declaration, so both listeners go before the
    // choices that point to them and must be taken off here.
    setupChoice->removeListener(&setupListener);
    headphoneModelChoice->removeListener(&modelListener);
}

void ReloadSynchronizer::onSetupChange(std::uint64_t setupIndex)
{
    if (setupIndex >= setups.size())
        return;
    const auto loudspeakerCount = setups[setupIndex].loudspeakers.size();
    // A negative count is raised to 0 before the cast, which would otherwise make it a huge
    // unsigned number that passes for any setup. With 12 loudspeakers, 10 channels return here and
    // 12 go on.
    if (static_cast<std::size_t>(std::max(inputChannelCount.get(), 0)) < loudspeakerCount)
        return;
    reload(setupIndex, headphoneModelChoice->get());
}

void ReloadSynchronizer::onModelChange(std::uint64_t modelIndex)
{
    reload(setupChoice->get(), modelIndex);
}

void ReloadSynchronizer::reload(std::uint64_t setupIndex, std::uint64_t modelIndex)
{
    // Asked even while no engine exists: one may be being prepared with the choices before this one.
    if (modelIndex >= headphoneModelNames.size())
        return;
    engineManager.reload(setupIndex, headphoneModelNames[modelIndex]);
}

} // namespace voskar::halvix::core
