#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EngineInterfaces.h"
#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/MessageThreadDelivery.h"
#include "plugin/Values.h"

namespace voskar::halvix::core {

// Shows one channel strip per loudspeaker of the chosen setup. Input channel p keeps its own strip
// (and so its own channel-state parameter) but takes the screen place and focus place of its
// loudspeaker's canonical position, so setups whose channel order differs from the canonical one
// show their strips in canonical order. With fewer input channels than loudspeakers every strip
// is disabled and the labels show the numbers 1 to N. Strip k's toggles are the children
// "ch<k>SoloTextToggle" and "ch<k>MuteTextToggle". The setup and the channel count may change
// on any thread; the views change on the message thread.
class ChannelStripPresenter final : public IPresenter,
                                    private IChoiceValue<std::uint64_t>::Listener,
                                    private IIntValue::Listener {
public:
    // The recorded y positions and focus orders of the strips in the order given are the places
    // of the canonical positions. Throws std::out_of_range for a setup index outside the setups
    // or a loudspeaker label that is not a canonical one.
    ChannelStripPresenter(std::vector<std::unique_ptr<IComponent>> channelStrips,
                          std::vector<std::unique_ptr<ILabel>> channelLabels,
                          std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice,
                          const std::vector<engine::LoudspeakerSetup>& setups, IIntValue& inputChannelCount);
    ~ChannelStripPresenter() override;

private:
    struct Place {
        int y = 0;
        int soloFocusOrder = 0;
        int muteFocusOrder = 0;
    };

    void onValueChange(std::uint64_t setupIndex) override;
    void onValueChange(int channelCount) override;
    void applySetup(std::uint64_t setupIndex, int channelCount);

    std::vector<std::unique_ptr<IComponent>> strips;
    std::vector<std::unique_ptr<ILabel>> labels;
    std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice;
    const std::vector<engine::LoudspeakerSetup>& setups;
    IIntValue& inputChannelCount;
    std::vector<Place> places;
    // The channel count as last delivered to the message thread, where the count itself, which the
    // host's threads set, is not read.
    int shownChannelCount;
    MessageThreadDelivery<std::uint64_t> setupDelivery;
    MessageThreadDelivery<int> channelCountDelivery;
};

} // namespace voskar::halvix::core
