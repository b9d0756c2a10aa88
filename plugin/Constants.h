#pragma once

#include <array>
#include <string_view>

// Constant tables shared by the plug-in core and the editor.
namespace voskar::halvix::core {

// Canonical loudspeaker order, without and with the LFE channel.
inline constexpr std::array<std::string_view, 11> loudspeakerLabels{"L",   "R",   "C",   "LS",  "RS", "LRS",
                                                                    "RRS", "LTF", "RTF", "LTR", "RTR"};
inline constexpr std::array<std::string_view, 12> loudspeakerLabelsWithLfe{"L",   "R",   "C",   "LFE", "LS",  "RS",
                                                                           "LRS", "RRS", "LTF", "RTF", "LTR", "RTR"};

// The channel-state parameters, one per loudspeaker channel in canonical order.
inline constexpr std::array<std::string_view, 12> channelStateIds{
    "channel_1_state", "channel_2_state", "channel_3_state", "channel_4_state",  "channel_5_state",  "channel_6_state",
    "channel_7_state", "channel_8_state", "channel_9_state", "channel_10_state", "channel_11_state", "channel_12_state"};

// Choices of the channel-state parameters, in the order of engine::ChannelState.
inline constexpr std::array<std::string_view, 3> channelStateNames{"Active", "Solo", "Mute"};

inline constexpr std::string_view centimetreSuffix = " cm";
inline constexpr std::string_view inchSuffix = " in";

// The characters the OSC port field accepts.
inline constexpr std::string_view decimalDigits = "0123456789";

} // namespace voskar::halvix::core
