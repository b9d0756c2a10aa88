#include "plugin/SpeakerSetupValidationSynchronizer.h"

#include <stdexcept>
#include <utility>

namespace voskar::halvix::core {

SpeakerSetupValidationSynchronizer::SpeakerSetupValidationSynchronizer(std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice,
                                                                       const std::vector<engine::LoudspeakerSetup>& setups,
                                                                       IIntValue& inputChannelCount,
                                                                       std::atomic<bool>& setupValid)
    : setupChoice(std::move(setupChoice)), setups(setups), inputChannelCount(inputChannelCount), setupValid(setupValid)
{
    this->setupChoice->addListener(this);
    inputChannelCount.addListener(this);
    try {
        validate(inputChannelCount.get(), this->setupChoice->get());
    } catch (...) {
        inputChannelCount.removeListener(this);
        this->setupChoice->removeListener(this);
        throw;
    }
}

SpeakerSetupValidationSynchronizer::~SpeakerSetupValidationSynchronizer()
{
    inputChannelCount.removeListener(this);
    setupChoice->removeListener(this);
}

// A parameter callback must not throw into the host: an index of no setup makes the setup invalid.
void SpeakerSetupValidationSynchronizer::onValueChange(std::uint64_t setupIndex)
{
    try {
        validate(inputChannelCount.get(), setupIndex);
    } catch (const std::out_of_range&) {
        setupValid.store(false);
    }
}

void SpeakerSetupValidationSynchronizer::onValueChange(int channelCount)
{
    try {
        validate(channelCount, setupChoice->get());
    } catch (const std::out_of_range&) {
        setupValid.store(false);
    }
}

void SpeakerSetupValidationSynchronizer::validate(int channelCount, std::uint64_t setupIndex)
{
    if (setupIndex >= setups.size())
        throw std::out_of_range("speaker setup index out of bounds for available speaker setups.");
    setupValid.store(channelCount >= 0 && static_cast<std::size_t>(channelCount) >= setups[setupIndex].loudspeakers.size());
}

} // namespace voskar::halvix::core
