#pragma once

#include <cstdint>
#include <vector>

namespace voskar::halvix::engine {

// Which loudspeaker channels sound: a soloed channel always sounds; while any channel is
// soloed the others are silent; otherwise a channel sounds unless it is muted.
// Every operation is real-time safe; indices not below the channel count are ignored.
class SoloMuteTable final {
public:
    explicit SoloMuteTable(std::uint64_t count);

    void setMute(std::uint64_t index, bool mute);
    void setSolo(std::uint64_t index, bool solo);
    bool isActive(std::uint64_t index) const;

private:
    struct Flags {
        bool mute = false;
        bool solo = false;
    };

    std::vector<Flags> flags_;
    std::uint64_t soloCount_ = 0;
};

} // namespace voskar::halvix::engine
