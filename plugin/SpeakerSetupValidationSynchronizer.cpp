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
    // The index is checked before anything registers, so that the throw leaves no listener behind.
    if (this->setupChoice->get() >= setups.size())
        throw std::out_of_range("speaker setup index out of bounds for available speaker setups.");
    // Registered first, then validated: a change made meanwhile on another thread is either heard
    // or already read here, never lost.
    this->setupChoice->addListener(this);
    inputChannelCount.addListener(this);
    setupValid.store(fits(inputChannelCount.get(), this->setupChoice->get()));
}

SpeakerSetupValidationSynchronizer::~SpeakerSetupValidationSynchronizer()
{
    inputChannelCount.removeListener(this);
    setupChoice->removeListener(this);
}

void SpeakerSetupValidationSynchronizer::onValueChange(std::uint64_t setupIndex)
{
    setupValid.store(fits(inputChannelCount.get(), setupIndex));
}

void SpeakerSetupValidationSynchronizer::onValueChange(int channelCount)
{
    setupValid.store(fits(channelCount, setupChoice->get()));
}

bool SpeakerSetupValidationSynchronizer::fits(int channelCount, std::uint64_t setupIndex) const noexcept
{
    return setupIndex < setups.size() && channelCount >= 0 &&
           static_cast<std::size_t>(channelCount) >= setups[setupIndex].loudspeakers.size();
}

} // namespace voskar::halvix::core
