/*
 * Builds what the engine's tests share: synthetic data folders, loudspeaker setups, test signals,
 * render loops and the reference chain that engine output can be compared with. The data files and
 * the reference chain come from the same datgen functions and DataFolderSpec, so both describe the
 * same responses. Labels select loudspeakers in both loudspeakersOf and referenceChain, and their
 * order becomes the order of the entries. renderThrough is renderRange over the whole input,
 * starting from an empty output.
 */
#include "tests/engine/EngineFixtures.h"

#include "dsp/Units.h"
#include "engine/HeadphoneFilter.h"
#include "engine/ItdStage.h"
#include "engine/StripPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace voskar::halvix::engine::testing {

namespace {

const datgen::SynthLoudspeaker& synthLoudspeaker(const std::string& label)
{
    const auto& all = datgen::setupLoudspeakers();
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto& l) { return l.label == label; });
    // A mistyped label stops the test with its name in the message instead of reading past the end
    // of the list.
    if (it == all.end())
        throw std::invalid_argument("no fixture loudspeaker " + label);
    return *it;
}

// Keeps at most maxLength samples, so the reference is cut where the engine's response length
// ends; a shorter response stays as it is, without padding.
std::vector<double> toDouble(const std::vector<float>& samples, std::size_t maxLength)
{
    return {samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(std::min(maxLength, samples.size()))};
}

} // namespace

std::filesystem::path makeTempFolder(const std::string& name)
{
    // There is a current test only while one is running, so this must be called from within a
    // test. Suite and test name in the path keep tests from sharing a folder.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto folder = std::filesystem::path(::testing::TempDir()) / "ovra_engine_tests" /
                  (std::string(test->test_suite_name()) + "." + test->name()) / name;
    // Clears what an earlier run or an earlier call with the same name left behind. A second call
    // in one test therefore deletes the first folder's files.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void writeTestDataFolder(const std::filesystem::path& folder, const datgen::DataFolderSpec& spec,
                         const std::function<void(datgen::schema::PbrirFileT&)>& edit)
{
    datgen::writeFile(folder / "hpc.dat", datgen::serialize(datgen::synthesizeHpcFile(spec)));
    for (const auto rate : spec.sampleRates) {
        auto file = datgen::synthesizePbrirFile(spec, rate);
        // An empty std::function counts as false and would throw if called. The edit runs once per
        // rate, each time on a newly synthesized file.
        if (edit)
            edit(file);
        datgen::writeFile(folder / (std::to_string(rate) + "_pbrir.dat"), datgen::serialize(file));
    }
}

datgen::DataFolderSpec referenceDataFolder()
{
    return {{48000}, 30, 90, 200, 1500, 100, 300};
}

std::vector<Loudspeaker> loudspeakersOf(const std::vector<std::string>& labels)
{
    std::vector<Loudspeaker> loudspeakers;
    for (const auto& label : labels) {
        const auto& synth = synthLoudspeaker(label);
        loudspeakers.push_back(
            {synth.lfe ? Loudspeaker::lfeType : Loudspeaker::ordinaryType, synth.azimuth, synth.elevation, label});
    }
    return loudspeakers;
}

std::vector<std::string> stereoLabels()
{
    return {"L", "R"};
}

// The LFE sits at index 3, and tests that address channels by number depend on this order.
std::vector<std::string> labels714()
{
    return {"L", "R", "C", "LFE", "LS", "RS", "LTF", "RTF", "LTR", "RTR", "LRS", "RRS"};
}

ReferenceChain referenceChain(const datgen::DataFolderSpec& spec, std::int32_t sampleRate, std::uint64_t blockSize,
                              const std::vector<std::string>& labels, std::int32_t directOrientation,
                              std::int32_t lateOrientation, const std::string& hpcModel, int itdPercent)
{
    ReferenceChain chain;
    chain.baseDelay = static_cast<std::size_t>(itdBaseDelay(sampleRate));
    // The engine's output comes one block late, and the reference has to allow for that.
    chain.latency = blockSize;
    // A fixed output gain of 4 dB, a factor of about 1.585.
    chain.outputGain = std::pow(10.0, 4.0 / 20.0);

    const auto& models = datgen::headphoneModels();
    const auto model = std::find_if(models.begin(), models.end(), [&](const auto& m) { return m.name == hpcModel; });
    chain.headphoneResponse =
        toDouble(datgen::synthesizeHpcChannel(*model, false, sampleRate, datgen::scaledLength(spec.hpcSamplesAt48k, sampleRate)),
                 headphoneResponseLength(sampleRate));

    const auto directLength = datgen::scaledLength(spec.directSamplesAt48k, sampleRate);
    const auto lateLength = datgen::scaledLength(spec.lateSamplesAt48k, sampleRate);
    for (const auto& label : labels) {
        const auto& synth = synthLoudspeaker(label);
        ReferenceLoudspeaker speaker;
        speaker.lateDelay = datgen::scaledLength(spec.lateDelaySamplesAt48k, sampleRate);
        // The leading ear (the left one for a positive ITD) moves by (scale - 100 %) of the ITD,
        // within the delay line's 0 to 120 samples; the LFE has no interaural delay.
        const double itd = synth.lfe ? 0.0 : datgen::synthesizeItd(synth, directOrientation, sampleRate);
        // At 100 % the leading ear stays at the base delay. With a base delay of 40, an ITD of 20
        // samples and 150 % it becomes 40 - 0.5 * 20 = 30; at 50 % it becomes 50. The clamp below
        // also keeps a negative value from being cast to an unsigned type.
        const double leading = std::trunc(static_cast<double>(chain.baseDelay) - (itdPercent - 100) / 100.0 * std::abs(itd));
        const auto leadingDelay = static_cast<std::size_t>(std::clamp(leading, 0.0, 120.0));
        // Both ears start at the base delay; the sign of the ITD then picks the one to move, and
        // an ITD of zero moves neither.
        speaker.directDelay = {chain.baseDelay, chain.baseDelay};
        if (itd > 0)
            speaker.directDelay[0] = leadingDelay;
        else if (itd < 0)
            speaker.directDelay[1] = leadingDelay;
        for (std::int32_t ear = 0; ear < 2; ++ear) {
            // The LFE strip feeds its one direct path (the left channel) to both ears.
            const auto directChannel = synth.lfe ? 0 : ear;
            speaker.direct[static_cast<std::size_t>(ear)] =
                toDouble(datgen::synthesizeChannel(synth, 0, directOrientation, directChannel, sampleRate, directLength),
                         directResponseLength(sampleRate));
            // Unlike the direct part, the late part takes each ear's own channel for the LFE too.
            speaker.late[static_cast<std::size_t>(ear)] =
                toDouble(datgen::synthesizeChannel(synth, 1, lateOrientation, ear, sampleRate, lateLength),
                         lateResponseLength(sampleRate));
        }
        // The LFE is raised by 5 dB, a factor of about 1.778.
        speaker.gain = synth.lfe ? std::pow(10.0, 5.0 / 20.0) : 1.0;
        chain.loudspeakers.push_back(std::move(speaker));
    }
    return chain;
}

std::vector<std::vector<float>> noiseChannels(std::size_t numChannels, std::size_t numFrames, std::uint32_t seed)
{
    // One generator runs on through all channels, so they differ from each other while the same
    // seed and sizes repeat the same signal. A deviation of 0.03 is about -30.5 dBFS.
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, 0.03f);
    std::vector<std::vector<float>> channels(numChannels, std::vector<float>(numFrames));
    for (auto& channel : channels)
        for (auto& sample : channel)
            sample = noise(random);
    return channels;
}

std::size_t onset(const std::vector<float>& samples)
{
    // If no sample exceeds the threshold, the result is samples.size(), so silence reads as an
    // onset just past the end.
    return static_cast<std::size_t>(std::find_if(samples.begin(), samples.end(), [](float s) { return std::abs(s) > 1e-6f; }) -
                                    samples.begin());
}

void renderRange(IEngine& engine, const std::vector<std::vector<float>>& input, std::size_t begin, std::size_t end,
                 std::size_t callSize, std::vector<std::vector<float>>& output, bool bypass)
{
    // Existing samples are kept, so successive calls on one engine build up one continuous output.
    output.resize(input.size());
    std::vector<std::vector<float>> block(input.size(), std::vector<float>(callSize));
    // These pointers stay valid for all calls because the block buffers are never resized.
    std::vector<float*> pointers;
    for (auto& channel : block)
        pointers.push_back(channel.data());
    for (std::size_t start = begin; start < end; start += callSize) {
        // 600 frames in calls of 256 are processed as 256, 256 and 88. callSize must be above
        // zero, as it is also the loop's step.
        const auto count = std::min(callSize, end - start);
        for (std::size_t c = 0; c < input.size(); ++c)
            std::copy_n(input[c].begin() + static_cast<std::ptrdiff_t>(start), count, block[c].begin());
        engine.process(pointers.data(), count, bypass);
        // Only count samples are taken; after a short last call the rest of the buffer still holds
        // the previous call's output.
        for (std::size_t c = 0; c < input.size(); ++c)
            output[c].insert(output[c].end(), block[c].begin(), block[c].begin() + static_cast<std::ptrdiff_t>(count));
    }
}

std::vector<std::vector<float>> renderThrough(IEngine& engine, const std::vector<std::vector<float>>& input, std::size_t callSize,
                                              bool bypass)
{
    std::vector<std::vector<float>> output;
    // The length is read from the first channel, so the input needs at least one channel and the
    // others must be no shorter.
    renderRange(engine, input, 0, input.front().size(), callSize, output, bypass);
    return output;
}

} // namespace voskar::halvix::engine::testing
