/*
 * Keeps mute and solo flags per channel plus a running count of soloed channels, so that asking
 * about one channel needs no scan of the others.
 */
#include "engine/SoloMuteTable.h"

namespace voskar::halvix::engine {

SoloMuteTable::SoloMuteTable(std::uint64_t count) : flags_(count) {}

void SoloMuteTable::setMute(std::uint64_t index, bool mute)
{
    if (index < flags_.size())
        flags_[index].mute = mute;
}

void SoloMuteTable::setSolo(std::uint64_t index, bool solo)
{
    // Repeating a solo value must not move the count: soloCount_ has to equal the number of set
    // solo flags, or isActive would silence the wrong channels.
    if (index >= flags_.size() || flags_[index].solo == solo)
        return;
    flags_[index].solo = solo;
    if (solo)
        ++soloCount_;
    else
        --soloCount_;
}

bool SoloMuteTable::isActive(std::uint64_t index) const
{
    if (index >= flags_.size())
        return false;
    if (flags_[index].solo)
        return true;
    return soloCount_ == 0 && !flags_[index].mute;
}

} // namespace voskar::halvix::engine
