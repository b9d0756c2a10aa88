#include "tools/datgen/DataFolder.h"
#include "tools/fuzz/EngineRuns.h"
#include "tools/fuzz/Kind.h"

#include <random>
#include <vector>

// Data files as a damaged disk leaves them: the headphone file or the impulse-response file of
// the engine's rate damaged, the other intact, opened by the engine through the readers and
// rendered with when the engine takes them.
namespace voskar::fuzz {

namespace {

constexpr const char* hpcName = "hpc.dat";
constexpr const char* pbrirName = "48000_pbrir.dat";

class DatfileKind final : public IKind {
public:
    void prepare(const std::filesystem::path& workFolder) override
    {
        const auto folder = workFolder / "data";
        datgen::writeDataFolder(folder, datgen::tinyDataFolder());
        hpc_ = readBytes(folder / hpcName);
        pbrir_ = readBytes(folder / pbrirName);
    }

    // inputs: the headphone file and the impulse-response file, one of them damaged.
    Case makeCase(Random& random) const override
    {
        const bool hpc = pick(random, 0, 2) == 0;
        const auto& valid = hpc ? hpc_ : pbrir_;
        const std::string file = hpc ? hpcName : pbrirName;
        const auto with = [&](const char* what, Bytes damagedFile) {
            return Case{file + ": " + what, {hpc ? damagedFile : hpc_, hpc ? pbrir_ : damagedFile}};
        };
        switch (pick(random, 0, 4)) {
        case 0:
            return with("truncated", truncated(valid, random));
        case 1:
            return with("bit flips", withFlippedBits(valid, random));
        case 2:
            return with("zeroed range", withZeroedRange(valid, random));
        case 3:
            return with("huge field", withHugeWord(valid, random));
        default:
            return with("extreme float", withExtremeFloat(valid, random));
        }
    }

    RunResult run(const Case& fuzzCase, const std::filesystem::path& runFolder) const override
    {
        writeBytes(runFolder / hpcName, fuzzCase.inputs[0]);
        writeBytes(runFolder / pbrirName, fuzzCase.inputs[1]);
        const auto engine = engineOver(runFolder, 128);
        if (engine == nullptr)
            return RunResult::rejected;
        std::mt19937 noise(7);
        std::normal_distribution<float> gaussian(0.0f, 0.03f);
        std::vector<std::vector<float>> channels(loudspeakers714().size(), std::vector<float>(engineRate / 4));
        for (auto& channel : channels)
            for (auto& sample : channel)
                sample = gaussian(noise);
        return renderFinite(*engine, channels, 128) ? RunResult::accepted : RunResult::nonFinite;
    }

private:
    Bytes hpc_;
    Bytes pbrir_;
};

} // namespace

std::unique_ptr<IKind> makeDatfileKind()
{
    return std::make_unique<DatfileKind>();
}

} // namespace voskar::fuzz
