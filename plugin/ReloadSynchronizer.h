#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plugin/ChoiceListener.h"
#include "plugin/IEngineManager.h"
#include "plugin/IPresenter.h"
#include "plugin/Values.h"

namespace voskar::halvix::core {

// Rebuilds the engine when the loudspeaker setup or the headphone model changes while an engine
// exists or is being prepared. A setup with more loudspeakers than the input has channels is refused: the old engine
// and setup stay. Does nothing at construction. Runs on the thread that changed the choice; the
// engine manager defers the build to the message thread when it is another.
class ReloadSynchronizer final : public ISynchronizer {
public:
    ReloadSynchronizer(std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice,
                       std::unique_ptr<IChoiceValue<std::uint64_t>> headphoneModelChoice, IEngineManager& engineManager,
                       IIntValue& inputChannelCount, const std::vector<engine::LoudspeakerSetup>& setups,
                       const std::vector<std::string>& headphoneModelNames);
    ~ReloadSynchronizer() override;
    ReloadSynchronizer(const ReloadSynchronizer&) = delete;
    ReloadSynchronizer& operator=(const ReloadSynchronizer&) = delete;

private:
    void onSetupChange(std::uint64_t setupIndex);
    void onModelChange(std::uint64_t modelIndex);
    void reload(std::uint64_t setupIndex, std::uint64_t modelIndex);

    std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice;
    std::unique_ptr<IChoiceValue<std::uint64_t>> headphoneModelChoice;
    IEngineManager& engineManager;
    IIntValue& inputChannelCount;
    const std::vector<engine::LoudspeakerSetup>& setups;
    const std::vector<std::string>& headphoneModelNames;
    ChoiceListener setupListener;
    ChoiceListener modelListener;
};

} // namespace voskar::halvix::core
