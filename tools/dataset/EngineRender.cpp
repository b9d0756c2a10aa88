/*
 * Looks up loudspeaker setups by name and plays a test signal through the engine block by block.
 * renderChannel reuses one set of channel buffers as both input and output: the engine overwrites
 * them in place, and the first two then hold the headphone pair.
 */
#include "tools/dataset/EngineRender.h"

#include "dsp/EmbeddedSetupDocuments.h"

#include <algorithm>
#include <stdexcept>

namespace voskar::dataset {

const std::vector<halvix::engine::LoudspeakerSetup>& engineSetups()
{
    // Loaded on the first call and kept until the program ends, so the references handed out by
    // engineSetup stay valid.
    static const auto setups =
        halvix::engine::loadLoudspeakerSetups(std::string(vkcl::getEmbeddedSetupDocument("speaker_setups.yml")));
    return setups;
}

const halvix::engine::LoudspeakerSetup& engineSetup(const std::string& name)
{
    const auto& setups = engineSetups();
    const auto found = std::find_if(setups.begin(), setups.end(), [&](const auto& setup) { return setup.name == name; });
    if (found == setups.end()) {
        throw std::invalid_argument("no setup " + name);
    }
    return *found;
}

// Needs at least two channels, a channel index below numChannels and a block size above zero.
EarPair renderChannel(halvix::engine::IEngine& engine, std::size_t numChannels, std::size_t channel,
                      const std::vector<float>& signal, std::size_t totalSamples, std::size_t blockSize)
{
    std::vector<std::vector<float>> buffers(numChannels, std::vector<float>(blockSize));
    std::vector<float*> pointers;
    for (auto& buffer : buffers) {
        pointers.push_back(buffer.data());
    }
    EarPair output{std::vector<float>(totalSamples), std::vector<float>(totalSamples)};
    for (std::size_t start = 0; start < totalSamples; start += blockSize) {
        // The last block may be shorter: 1200 samples in blocks of 512 run as 512, 512 and 176.
        const std::size_t count = std::min(blockSize, totalSamples - start);
        // The buffers still hold the previous block's output, which would otherwise be fed back
        // in.
        for (auto& buffer : buffers) {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
        }
        // Past the end of the signal the input stays silent, which lets the engine's tail ring
        // out.
        for (std::size_t n = 0; n < count && start + n < signal.size(); ++n) {
            buffers[channel][n] = signal[start + n];
        }
        engine.process(pointers.data(), count, false);
        std::copy_n(buffers[0].begin(), count, output[0].begin() + static_cast<std::ptrdiff_t>(start));
        std::copy_n(buffers[1].begin(), count, output[1].begin() + static_cast<std::ptrdiff_t>(start));
    }
    return output;
}

} // namespace voskar::dataset
