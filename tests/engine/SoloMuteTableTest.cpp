/*
 * Plays short sequences of solo and mute calls on a table of four channels and compares which
 * channels sound at the end. The sequences are data: each Step names an operation and a channel,
 * and the loop turns it into a setSolo or setMute call. activity then reads the outcome through
 * isActive.
 */
#include "engine/SoloMuteTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace voskar::halvix::engine {
namespace {

enum class Op { Solo, Unsolo, Mute, Unmute };

struct Step {
    Op op;
    std::uint64_t index;
};

// Asks only for indices below count; the first index past the end is checked on its own in the
// test.
std::vector<bool> activity(const SoloMuteTable& table, std::uint64_t count)
{
    std::vector<bool> active;
    for (std::uint64_t i = 0; i < count; ++i)
        active.push_back(table.isActive(i));
    return active;
}

TEST(SoloMuteTable, SequencesOfSoloAndMuteDecideWhichChannelsSound)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<bool> active;
    };
    const Case cases[] = {
        {"fresh table: all sound", {}, {true, true, true, true}},
        {"solo 2 silences the others", {{Op::Solo, 2}}, {false, false, true, false}},
        {"two solos, one released", {{Op::Solo, 1}, {Op::Solo, 2}, {Op::Unsolo, 1}}, {false, false, true, false}},
        {"mute while another is soloed stays silent after the solo ends",
         {{Op::Solo, 3}, {Op::Mute, 0}, {Op::Unsolo, 3}},
         {false, true, true, true}},
        {"a soloed channel sounds even when muted", {{Op::Mute, 1}, {Op::Solo, 1}}, {false, true, false, false}},
        {"solo twice counts once", {{Op::Solo, 0}, {Op::Solo, 0}, {Op::Unsolo, 0}}, {true, true, true, true}},
        {"unsolo of a channel never soloed changes nothing", {{Op::Unsolo, 2}, {Op::Solo, 1}}, {false, true, false, false}},
        {"mute and unmute", {{Op::Mute, 2}, {Op::Mute, 3}, {Op::Unmute, 2}}, {true, true, true, false}},
        {"indices at or above the count are ignored", {{Op::Solo, 4}, {Op::Mute, 9}}, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, so no solo or mute carries over from the one before.
        SoloMuteTable table(4);
        for (const auto& step : c.steps) {
            // In the case with two solos, channels 1 and 2 are soloed and 1 is released. The solo
            // on 2 remains, so channels 0, 1 and 3 stay silent though none of them was muted.
            switch (step.op) {
            case Op::Solo:
                table.setSolo(step.index, true);
                break;
            case Op::Unsolo:
                table.setSolo(step.index, false);
                break;
            case Op::Mute:
                table.setMute(step.index, true);
                break;
            case Op::Unmute:
                table.setMute(step.index, false);
                break;
            }
        }
        EXPECT_EQ(activity(table, 4), c.active);
        // Index 4 is one past the last channel and counts as inactive, even in the fresh table
        // where all four sound.
        EXPECT_FALSE(table.isActive(4));
    }
}

} // namespace
} // namespace voskar::halvix::engine
