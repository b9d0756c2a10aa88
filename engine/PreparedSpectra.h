#pragma once

#include "engine/EngineInterfaces.h"
#include "engine/StripPaths.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace voskar::halvix::engine {

class YawResponseTable;

// The spectra of every response a head turn can hand to the strips, transformed once when the
// engine is built: per part (0 direct, 1 late), listener orientation and loudspeaker, the left
// and the right channel (the LFE's direct part only its left one, the only one it uses).
class PreparedSpectra final {
public:
    using Pair = std::pair<const PreparedResponse*, const PreparedResponse*>;

    // Transforms the responses of every complete row of the table (allocates).
    PreparedSpectra(const YawResponseTable& table, const std::vector<Loudspeaker>& loudspeakers, std::int32_t sampleRate,
                    std::uint64_t blockSize);

    // The set for the table's responses (by their samples), rate, block size and loudspeakers: the
    // one another engine alive already uses, else a new one. Engines are built off the audio
    // thread; the set lives as long as the last engine that holds it.
    static std::shared_ptr<const PreparedSpectra> obtain(const YawResponseTable& table,
                                                         const std::vector<Loudspeaker>& loudspeakers, std::int32_t sampleRate,
                                                         std::uint64_t blockSize);

    // Left and right spectra, null where none were prepared.
    Pair find(int part, std::int32_t orientation, std::size_t loudspeaker) const;
    std::size_t getBytes() const;

private:
    std::deque<PreparedResponse> responses_;
    std::map<std::tuple<int, std::int32_t, std::size_t>, Pair> index_;
};

} // namespace voskar::halvix::engine
