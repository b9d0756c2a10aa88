/*
 * Builds an engine over a data folder and drives it block by block for the fuzz kinds. The
 * loudspeaker list fixes the channel order, so callers size their channel buffers from it before
 * rendering. Rendering works in place: the first two channels start as loudspeaker input and end
 * as the headphone pair.
 */
#include "tools/fuzz/EngineRuns.h"

#include "engine/Exceptions.h"
#include "tools/datgen/DataFolder.h"
#include "tools/render/FolderPath.h"

#include <algorithm>
#include <cmath>

namespace voskar::fuzz {

std::vector<halvix::engine::Loudspeaker> loudspeakers714()
{
    std::vector<halvix::engine::Loudspeaker> loudspeakers;
    for (const auto& synth : datgen::setupLoudspeakers())
        loudspeakers.push_back({synth.lfe ? halvix::engine::Loudspeaker::lfeType : halvix::engine::Loudspeaker::ordinaryType,
                                synth.azimuth, synth.elevation, synth.label});
    return loudspeakers;
}

std::unique_ptr<halvix::engine::IEngine> engineOver(const std::filesystem::path& folder, std::size_t maximumBlock)
{
    namespace engine = halvix::engine;
    // Only these file exceptions count as a rejection. Others pass through to the caller, and in a
    // forked run they end as a crash.
    try {
        return engine::createEngine(engineRate, maximumBlock, tools::FolderPath(folder), loudspeakers714(), "Closed Back Studio");
    } catch (const engine::FlatbufferDatFileNotFoundException&) {
    } catch (const engine::FlatbufferDatFileNotReadableException&) {
    } catch (const engine::FlatbufferDatFileIrNotFoundException&) {
    } catch (const engine::FlatbufferDatFileSampleRateNotFoundException&) {
    }
    return nullptr;
}

// Needs at least one channel, channels of equal length and a block above zero, since a zero block
// would never advance.
bool renderFinite(halvix::engine::IEngine& engine, std::vector<std::vector<float>>& channels, std::size_t block)
{
    const auto frames = channels.front().size();
    std::vector<float*> pointers(channels.size());
    bool finite = true;
    for (std::size_t start = 0; start < frames; start += block) {
        // The last call may be shorter: 48000 frames in blocks of 512 leave 384.
        const auto length = std::min(block, frames - start);
        for (std::size_t c = 0; c < channels.size(); ++c)
            pointers[c] = channels[c].data() + start;
        engine.process(pointers.data(), length, false);
        // Once a bad sample is found the checks stop, but rendering goes on to the end.
        for (std::size_t ear = 0; ear < 2; ++ear)
            finite = finite && std::all_of(pointers[ear], pointers[ear] + length, [](float s) { return std::isfinite(s); });
    }
    return finite;
}

} // namespace voskar::fuzz
