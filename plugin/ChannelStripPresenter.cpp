/*
 * Lays out the channel strips for the chosen loudspeaker setup and the available input channels.
 * The constructor records where the strips stand, registers for both values and applies the
 * current setup once. Later changes arrive in the two onValueChange overloads, which hand the new
 * value to a delivery, whose function then calls applySetup. That method combines the new value
 * with the other one, maps loudspeakers to places and rewrites the strips' positions, focus
 * orders, titles and labels.
 */
#include "plugin/ChannelStripPresenter.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "plugin/Constants.h"

namespace voskar::halvix::core {

namespace {

std::string toggleId(std::size_t stripNumber, std::string_view kind)
{
    return "ch" + std::to_string(stripNumber) + std::string(kind) + "TextToggle";
}

// The canonical index of every loudspeaker: its label's position in the label list with "LFE"
// when the setup has an LFE loudspeaker, in the list without it otherwise.
std::vector<std::size_t> canonicalIndices(const std::vector<engine::Loudspeaker>& loudspeakers)
{
    const bool hasLfe = std::any_of(loudspeakers.begin(), loudspeakers.end(),
                                    [](const engine::Loudspeaker& loudspeaker) { return loudspeaker.label == "LFE"; });
    const auto labelList = hasLfe ? std::span<const std::string_view>(loudspeakerLabelsWithLfe)
                                  : std::span<const std::string_view>(loudspeakerLabels);
    std::vector<std::size_t> indices;
    indices.reserve(loudspeakers.size());
    for (const auto& loudspeaker : loudspeakers) {
        const auto found = std::find(labelList.begin(), labelList.end(), loudspeaker.label);
        if (found == labelList.end())
            throw std::out_of_range("Unknown speaker label: " + loudspeaker.label);
        indices.push_back(static_cast<std::size_t>(found - labelList.begin()));
    }
    return indices;
}

} // namespace

ChannelStripPresenter::ChannelStripPresenter(std::vector<std::unique_ptr<IComponent>> channelStrips,
                                             std::vector<std::unique_ptr<ILabel>> channelLabels,
                                             std::unique_ptr<IChoiceValue<std::uint64_t>> setupChoice,
                                             const std::vector<engine::LoudspeakerSetup>& setups, IIntValue& inputChannelCount)
    : strips(std::move(channelStrips)), labels(std::move(channelLabels)), setupChoice(std::move(setupChoice)), setups(setups),
      inputChannelCount(inputChannelCount), shownChannelCount(inputChannelCount.get()),
      setupDelivery([this](std::uint64_t setupIndex) { applySetup(setupIndex, shownChannelCount); }),
      channelCountDelivery([this](int channelCount) { applySetup(this->setupChoice->get(), channelCount); })
{
    // Recorded before applySetup first moves a strip; afterwards the strips' own positions would
    // no longer tell the original places.
    places.reserve(strips.size());
    for (std::size_t k = 1; k <= strips.size(); ++k) {
        const auto& strip = *strips[k - 1];
        places.push_back({strip.getY(), strip.getFocusOrder(toggleId(k, "Solo")), strip.getFocusOrder(toggleId(k, "Mute"))});
    }
    // The parameter of the same name was moved from in the initialiser list, so this-> is needed
    // to reach the member.
    this->setupChoice->addListener(this);
    inputChannelCount.addListener(this);
    applySetup(this->setupChoice->get(), shownChannelCount);
}

ChannelStripPresenter::~ChannelStripPresenter()
{
    // onValueChange uses the deliveries, so both registrations end before the members are
    // destroyed.
    inputChannelCount.removeListener(this);
    setupChoice->removeListener(this);
}

void ChannelStripPresenter::onValueChange(std::uint64_t setupIndex)
{
    setupDelivery.deliver(setupIndex);
}

void ChannelStripPresenter::onValueChange(int channelCount)
{
    channelCountDelivery.deliver(channelCount);
}

void ChannelStripPresenter::applySetup(std::uint64_t setupIndex, int channelCount)
{
    // Kept for the setup delivery, which receives a setup index but no channel count.
    shownChannelCount = channelCount;
    const auto& loudspeakers = setups.at(setupIndex).loudspeakers;
    // Worked out before the loop, so an unknown label throws before a strip has been changed.
    const auto canonical = canonicalIndices(loudspeakers);
    // All or nothing: 12 loudspeakers give 0 with 8 channels and 12 with 12 or 16. The sign is
    // tested first because -1 cast to std::size_t would become huge and pass as enough.
    const auto shown =
        channelCount >= 0 && static_cast<std::size_t>(channelCount) >= loudspeakers.size() ? loudspeakers.size() : std::size_t{0};
    for (std::size_t p = 0; p < strips.size(); ++p) {
        const bool isShown = p < shown;
        // A strip that is not shown goes back to its own recorded place.
        const auto place = isShown ? canonical[p] : p;
        const auto label = isShown ? loudspeakers[p].label : std::to_string(p + 1);
        auto& strip = *strips[p];
        strip.setEnabled(isShown);
        // A canonical position beyond the recorded places leaves the strip where it is, though its
        // titles still use that position's number.
        if (place < places.size()) {
            strip.setY(places[place].y);
            strip.setFocusOrder(toggleId(p + 1, "Solo"), places[place].soloFocusOrder);
            strip.setFocusOrder(toggleId(p + 1, "Mute"), places[place].muteFocusOrder);
        }
        // The number follows the place and counts from 1, while the toggle's id follows the strip:
        // p = 2 at place 4 gives "channel 5" on "ch3SoloTextToggle".
        const auto title = "channel " + std::to_string(place + 1) + " " + label;
        strip.setTitle(toggleId(p + 1, "Solo"), title + " solo button");
        strip.setTitle(toggleId(p + 1, "Mute"), title + " mute button");
        if (p < labels.size())
            labels[p]->setText(label);
    }
}

} // namespace voskar::halvix::core
