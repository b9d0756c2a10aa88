#pragma once

#include <array>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::halvix {

// The container of one channel's solo toggle, mute toggle, label and meter, named and identified
// "channelstrip_" followed by the channel number. It covers the union of their bounds, takes them
// as children at the same places on the page and lets every click through to them. The widgets
// stay owned by their view; the container must go first.
std::unique_ptr<juce::Component> makeChannelStrip(int channel, const std::array<juce::Component*, 4>& widgets);

} // namespace voskar::halvix
