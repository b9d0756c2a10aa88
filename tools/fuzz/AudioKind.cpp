#include "tools/datgen/DataFolder.h"
#include "tools/fuzz/EngineRuns.h"
#include "tools/fuzz/Kind.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

// Hostile input signals through the engine: NaN, infinities, denormals, full-scale squares and
// very hot samples on random channels during the first part of a render, then plain noise. No
// output sample may be non-finite, and once the input is finite again the headphone pair must
// sound again.
namespace voskar::fuzz {

namespace {

constexpr std::size_t blocks[] = {32, 100, 128, 480, 512, 1024};
constexpr std::size_t frames = engineRate;
constexpr std::size_t hostileFrames = frames / 2;
// The engine's latency and its convolution tails are far shorter than the clean part; its last
// quarter must carry sound.
constexpr std::size_t listenFrom = frames * 3 / 4;

float hostileSample(Random& random, std::size_t frame)
{
    switch (pick(random, 0, 5)) {
    case 0:
        return std::numeric_limits<float>::quiet_NaN();
    case 1:
        return std::numeric_limits<float>::infinity();
    case 2:
        return -std::numeric_limits<float>::infinity();
    case 3:
        return std::numeric_limits<float>::denorm_min() * static_cast<float>(pick(random, 1, 1000));
    case 4:
        // A full-scale square of 100 Hz.
        return (frame / (engineRate / 200)) % 2 == 0 ? 1.0f : -1.0f;
    default:
        return pick(random, 0, 1) == 0 ? 1e6f : -1e6f;
    }
}

class AudioKind final : public IKind {
public:
    void prepare(const std::filesystem::path& workFolder) override
    {
        folder_ = workFolder / "data";
        datgen::writeDataFolder(folder_, datgen::tinyDataFolder());
    }

    // inputs: the seed of the signal, whose samples the run draws again.
    Case makeCase(Random& random) const override
    {
        const auto seed = static_cast<std::uint32_t>(random());
        Bytes bytes(4);
        for (std::size_t k = 0; k < 4; ++k)
            bytes[k] = static_cast<std::uint8_t>(seed >> (8 * k));
        return {"signal " + std::to_string(seed), {bytes}};
    }

    RunResult run(const Case& fuzzCase, const std::filesystem::path&) const override
    {
        const auto& bytes = fuzzCase.inputs.front();
        Random random(std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
                      (std::uint32_t{bytes[3]} << 24));
        const auto block = blocks[pick(random, 0, std::size(blocks) - 1)];
        const auto engine = engineOver(folder_, block);
        if (engine == nullptr)
            return RunResult::failed;

        std::normal_distribution<float> gaussian(0.0f, 0.03f);
        std::vector<std::vector<float>> channels(loudspeakers714().size(), std::vector<float>(frames));
        for (auto& channel : channels)
            for (auto& sample : channel)
                sample = gaussian(random);
        // Bursts of hostile samples, each on one channel.
        for (auto bursts = pick(random, 1, 20); bursts > 0; --bursts) {
            auto& channel = channels[pick(random, 0, channels.size() - 1)];
            const auto start = pick(random, 0, hostileFrames - 1);
            const auto end = std::min(hostileFrames, start + pick(random, 1, 4800));
            for (auto frame = start; frame < end; ++frame)
                channel[frame] = hostileSample(random, frame);
        }

        if (!renderFinite(*engine, channels, block))
            return RunResult::nonFinite;
        const auto sounds = [&](const std::vector<float>& ear) {
            return std::any_of(ear.begin() + listenFrom, ear.end(), [](float s) { return std::abs(s) > 1e-6f; });
        };
        if (!sounds(channels[0]) || !sounds(channels[1]))
            return RunResult::stuck;
        return RunResult::rejected;
    }

private:
    std::filesystem::path folder_;
};

} // namespace

std::unique_ptr<IKind> makeAudioKind()
{
    return std::make_unique<AudioKind>();
}

} // namespace voskar::fuzz
