// Renders a multichannel loudspeaker mix (one channel per loudspeaker of a setup) through the
// binaural engine and writes the headphone pair, aligned with the input (the engine's one block
// of latency is removed). Prints the latency and the final meter levels.
#include "dsp/Units.h"
#include "engine/EngineInterfaces.h"
#include "tools/render/FolderPath.h"
#include "tools/render/Options.h"
#include "tools/render/SetupChoice.h"
#include "tools/render/WavFile.h"

#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>

namespace {

using namespace voskar;

constexpr const char* usage =
    "usage: ovra_render --data FOLDER --in MIX.wav --out BINAURAL.wav [options]\n"
    "  --setup NAME             loudspeaker setup (Stereo, 7_0, 7_1, 7_0_4, 7_1_4); default: by channel count\n"
    "  --block N                maximum block size handed to the engine (default 512)\n"
    "  --yaw DEG                constant head yaw in degrees (default 0)\n"
    "  --yaw-sweep DEG_PER_S    turn the head at this rate, starting at --yaw\n"
    "  --ambience PCT           -100 .. 100 (default 0)\n"
    "  --itd-scale PCT          interaural-delay scale (default 100)\n"
    "  --master-gain DB         (default 0)\n"
    "  --hpc-model NAME         headphone model (default: the first in hpc.dat)\n"
    "  --hpc-filter-off         switch the compensation's shelving filters out\n"
    "  --hpc-low-shelf DB       (default 0)\n"
    "  --hpc-high-shelf DB      (default 0)\n"
    "  --lfe-boost              LFE at +15 dB instead of +5 dB\n"
    "  --tail SECONDS           render this much after the mix ends (default 0)\n";

void printLevel(const char* name, const halvix::engine::Level& level)
{
    std::printf("  %-4s rms %7.1f dB  peak %7.1f dB\n", name, level.rms, level.peak);
}

// Returns 0 after a render or --help and 2 when a required option is missing; other failures leave
// as exceptions, which main turns into 1.
int run(int argc, char** argv)
{
    // Names listed here stand alone; a new option without a value must be added to this list.
    tools::Options options(argc, argv, {"hpc-filter-off", "lfe-boost", "help"});
    if (options.hasFlag("help")) {
        std::cout << usage;
        return 0;
    }
    const auto dataFolder = options.get("data");
    const auto inputPath = options.get("in");
    const auto outputPath = options.get("out");
    if (!dataFolder || !inputPath || !outputPath) {
        std::cerr << usage;
        return 2;
    }

    const auto mix = tools::readAudioFile(*inputPath);
    const auto setup = tools::chooseSetup(options.get("setup"), mix.channels.size());
    const auto numLoudspeakers = setup.loudspeakers.size();
    // Can fail only with --setup, since the default choice matches the channel count exactly.
    // Surplus mix channels are accepted and ignored: the render loop reads just the first
    // numLoudspeakers.
    if (mix.channels.size() < numLoudspeakers)
        throw std::runtime_error("the mix has " + std::to_string(mix.channels.size()) + " channels, setup " + setup.name +
                                 " needs " + std::to_string(numLoudspeakers));

    const tools::FolderPath path(*dataFolder);
    const auto modelNames = halvix::engine::readHeadphoneModelNames(path);
    // With no models listed and no --hpc-model, the engine is handed an empty name.
    const auto model = options.get("hpc-model", modelNames.empty() ? std::string() : modelNames.front());
    const double blockOption = options.getNumber("block", 512);
    const double yawStart = options.getNumber("yaw", 0);
    const double yawRate = options.getNumber("yaw-sweep", 0);
    const double tailSeconds = options.getNumber("tail", 0);
    // The casts to int drop the fraction, so 12.9 becomes 12, whereas the yaw is rounded to the
    // nearest degree.
    const auto ambience = static_cast<int>(options.getNumber("ambience", 0));
    const auto itdScale = static_cast<int>(options.getNumber("itd-scale", 100));
    const auto masterGainDb = static_cast<float>(options.getNumber("master-gain", 0));
    const auto lowShelfDb = static_cast<float>(options.getNumber("hpc-low-shelf", 0));
    const auto highShelfDb = static_cast<float>(options.getNumber("hpc-high-shelf", 0));
    const bool filterEnabled = !options.hasFlag("hpc-filter-off");
    const bool lfeBoost = options.hasFlag("lfe-boost");
    // Must follow the last read of an option: a name not asked for by now counts as unknown. Read
    // new options above this line.
    if (const auto unused = options.unusedNames(); !unused.empty())
        throw std::invalid_argument("unknown option --" + unused.front());
    // Checked before the conversion: a negative block would wrap to an enormous size.
    if (!(blockOption >= 1))
        throw std::invalid_argument("--block must be at least 1");
    // A fraction is dropped, so 512.7 gives 512. The check above is written as a negated >= so
    // that it also rejects NaN, which a plain "< 1" would let through.
    const auto maximumBlock = static_cast<std::size_t>(blockOption);

    auto engine = halvix::engine::createEngine(mix.sampleRate, maximumBlock, path, setup.loudspeakers, model);
    engine->setHpcFilterEnabled(filterEnabled);
    engine->setHpcLowShelfGain(lowShelfDb);
    engine->setHpcHighShelfGain(highShelfDb);
    engine->setAmbience(ambience);
    engine->setItdScaleFactor(itdScale);
    engine->setMasterGain(masterGainDb);
    engine->setLfeLevelBoost(lfeBoost);
    engine->setYaw(static_cast<int>(std::lround(yawStart)));

    // The engine's block: the maximum block when it is a power of two, else the next one.
    const auto latency =
        static_cast<std::size_t>(vkcl::isPowerOfTwo(maximumBlock) ? maximumBlock : vkcl::nextPowerOfTwo(maximumBlock));
    const auto tail = static_cast<std::size_t>(tailSeconds * mix.sampleRate);
    // The output is the mix plus the tail. The engine has to run for a further latency's worth of
    // frames, because its output lags the input by that much and the last wanted frames would
    // otherwise never come out.
    const auto outputFrames = mix.numFrames() + tail;
    const auto renderFrames = outputFrames + latency;

    tools::MultichannelAudio output;
    output.sampleRate = mix.sampleRate;
    output.channels.assign(2, std::vector<float>(outputFrames, 0.0f));

    // The loudest reading of every meter over the whole render.
    std::vector<halvix::engine::Level> loudestInput(numLoudspeakers);
    std::array<halvix::engine::Level, 2> loudestOutput{};
    // RMS and peak are kept separately, so the two figures printed for one meter may come from
    // different blocks.
    const auto keepLoudest = [](halvix::engine::Level& loudest, const halvix::engine::Level& level) {
        loudest.rms = std::max(loudest.rms, level.rms);
        loudest.peak = std::max(loudest.peak, level.peak);
    };
    // Rounded exactly as in the setYaw call above, so the sweep starts from the degree the engine
    // already has.
    int currentYaw = static_cast<int>(std::lround(yawStart));

    // Allocated once at the maximum size. The engine gets raw pointers into these vectors, so they
    // must not be resized during the render.
    std::vector<std::vector<float>> block(numLoudspeakers, std::vector<float>(maximumBlock, 0.0f));
    std::vector<float*> pointers;
    for (auto& channel : block)
        pointers.push_back(channel.data());

    // For 1000 mix frames, no tail and a block of 512, renderFrames is 1512 and the calls carry
    // 512, 512 and 488 frames. The first 512 output frames are dropped and the remaining 1000 fill
    // the output from index 0.
    for (std::size_t start = 0; start < renderFrames; start += maximumBlock) {
        const auto count = std::min(maximumBlock, renderFrames - start);
        // Refilled in full each time, because process leaves its output in the same buffers. Past
        // the end of the mix the input is silence, which lets the tail and the delayed frames come
        // out.
        for (std::size_t c = 0; c < numLoudspeakers; ++c)
            for (std::size_t k = 0; k < count; ++k)
                block[c][k] = start + k < mix.numFrames() ? mix.channels[c][start + k] : 0.0f;
        if (yawRate != 0) {
            // Like the plug-in, the engine hears of the yaw only when the whole degree changes.
            const double seconds = static_cast<double>(start) / mix.sampleRate;
            // Computed from the block's start time, not accumulated, so rounding errors do not
            // build up. At 90 degrees per second, 48000 Hz and blocks of 512, the second block
            // starts at 0.96 degrees and is sent as 1.
            const auto yaw = static_cast<int>(std::lround(yawStart + yawRate * seconds));
            if (yaw != currentYaw)
                engine->setYaw(currentYaw = yaw);
        }
        // Works in place: afterwards the first two buffers hold the left and right headphone
        // signals. The meters are read after every call so that a short peak in one block is not
        // missed.
        engine->process(pointers.data(), count, false);
        const auto inputLevels = engine->getInputLevels();
        for (std::size_t c = 0; c < numLoudspeakers; ++c)
            keepLoudest(loudestInput[c], inputLevels[c]);
        const auto [left, right] = engine->getOutputLevels();
        keepLoudest(loudestOutput[0], left);
        keepLoudest(loudestOutput[1], right);
        for (std::size_t k = 0; k < count; ++k) {
            // Skipping the frames before the latency also keeps the unsigned index below from
            // wrapping around.
            if (start + k < latency)
                continue;
            output.channels[0][start + k - latency] = block[0][k];
            output.channels[1][start + k - latency] = block[1][k];
        }
    }
    // The output file is opened only here, so a failure during the render leaves an existing file
    // untouched.
    tools::writeWavFile(*outputPath, output);

    std::printf("rendered %zu frames at %d Hz, setup %s, headphone model \"%s\"\n", outputFrames, mix.sampleRate,
                setup.name.c_str(), model.c_str());
    // 512 samples at 48000 Hz print as 10.67 ms.
    std::printf("latency: %zu samples (%.2f ms)\n", latency, 1000.0 * static_cast<double>(latency) / mix.sampleRate);
    std::printf("input meters (loudest reading):\n");
    for (std::size_t c = 0; c < numLoudspeakers; ++c)
        printLevel(setup.loudspeakers[c].label.c_str(), loudestInput[c]);
    std::printf("output meters (loudest reading):\n");
    printLevel("L", loudestOutput[0]);
    printLevel("R", loudestOutput[1]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Denormals flushed to zero, as on a host's audio thread: decaying tails stay cheap.
    _mm_setcsr(_mm_getcsr() | 0x8040);
    // Catches what run throws, from bad options to unreadable files, and prints it as one line on
    // stderr.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "ovra_render: " << error.what() << "\n";
        return 1;
    }
}
