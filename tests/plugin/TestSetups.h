/*
 * Builds loudspeaker setups from bare labels, for tests that depend on names, types and order but
 * not on positions.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/EngineInterfaces.h"

namespace voskar::halvix::test {

inline engine::LoudspeakerSetup makeSetup(std::string name, const std::vector<std::string>& labels)
{
    engine::LoudspeakerSetup setup{std::move(name), {}};
    // Only the exact label LFE gives the low-frequency type; both angles stay 0.
    for (const auto& label : labels)
        setup.loudspeakers.push_back(
            {label == "LFE" ? engine::Loudspeaker::lfeType : engine::Loudspeaker::ordinaryType, 0, 0, label});
    return setup;
}

// The setups of the default setup document, in its loudspeaker order.
inline std::vector<engine::LoudspeakerSetup> documentSetups()
{
    // The height loudspeakers stand before LRS and RRS, so in 7_1_4 LTF has index 6 and LRS index
    // 10.
    return {makeSetup("Stereo", {"L", "R"}), makeSetup("7_0", {"L", "R", "C", "LS", "RS", "LRS", "RRS"}),
            makeSetup("7_1", {"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS"}),
            makeSetup("7_0_4", {"L", "R", "C", "LS", "RS", "LTF", "RTF", "LTR", "RTR", "LRS", "RRS"}),
            makeSetup("7_1_4", {"L", "R", "C", "LFE", "LS", "RS", "LTF", "RTF", "LTR", "RTR", "LRS", "RRS"})};
}

} // namespace voskar::halvix::test
