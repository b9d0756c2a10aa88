#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EngineInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/Values.h"

namespace voskar::halvix::core {

// Keeps the processor's setup-valid flag: true while the input has at least as many channels as
// the chosen setup has loudspeakers. Runs on the thread that changed the setup or the channel
// count; the flag is read by the audio thread.
class SpeakerSetupValidationSynchronizer final : public ISynchronizer,
                                                 private IChoiceValue<std::uint64_t>::Listener,
                                                 private IIntValue::Listener {
public:
    // Registers, then validates; throws std::out_of_range (and registers nothing) when the current
    // setup index is not below the number of setups.
    SpeakerSetupValidationSynchronizer(std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice,
                                       const std::vector<engine::LoudspeakerSetup>& setups, IIntValue& inputChannelCount,
                                       std::atomic<bool>& setupValid);
    ~SpeakerSetupValidationSynchronizer() override;
    SpeakerSetupValidationSynchronizer(const SpeakerSetupValidationSynchronizer&) = delete;
    SpeakerSetupValidationSynchronizer& operator=(const SpeakerSetupValidationSynchronizer&) = delete;

private:
    void onValueChange(std::uint64_t setupIndex) override;
    void onValueChange(int channelCount) override;
    // Whether the channels suffice for the setup; an index of no setup never fits. Real-time safe,
    // since a host may change "setup" on its audio thread.
    bool fits(int channelCount, std::uint64_t setupIndex) const noexcept;

    std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice;
    const std::vector<engine::LoudspeakerSetup>& setups;
    IIntValue& inputChannelCount;
    std::atomic<bool>& setupValid;
};

} // namespace voskar::halvix::core
