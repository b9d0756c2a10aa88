// Writes a test mix for one loudspeaker setup: each loudspeaker in turn plays a one-second
// burst of softened noise (the LFE channel a 50 Hz tone), so a render lets one hear every
// direction in setup order.
#include "tools/render/Options.h"
#include "tools/render/SetupChoice.h"
#include "tools/render/WavFile.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <numbers>
#include <random>

namespace {

using namespace voskar;

constexpr const char* usage = "usage: ovra_make_test_mix --setup NAME --out MIX.wav [--rate 48000] [--burst-seconds 1]\n";

// Returns 2 when --setup or --out is missing; main maps exceptions to 1.
int run(int argc, char** argv)
{
    tools::Options options(argc, argv, {});
    const auto setupName = options.get("setup");
    const auto outputPath = options.get("out");
    if (!setupName || !outputPath) {
        std::cerr << usage;
        return 2;
    }
    const auto sampleRate = static_cast<int>(options.getNumber("rate", 48000));
    const double burstSeconds = options.getNumber("burst-seconds", 1.0);
    if (const auto unused = options.unusedNames(); !unused.empty())
        throw std::invalid_argument("unknown option --" + unused.front());

    // The name is always present here, so the channel count of 0 is never compared.
    const auto setup = tools::chooseSetup(setupName, 0);
    const auto burst = static_cast<std::size_t>(burstSeconds * sampleRate);
    tools::MultichannelAudio mix;
    mix.sampleRate = sampleRate;
    // Every channel spans all the bursts. With three loudspeakers and bursts of 48000 frames, each
    // holds 144000 frames, and channel 1 sounds only in frames 48000 to 95999.
    mix.channels.assign(setup.loudspeakers.size(), std::vector<float>(burst * setup.loudspeakers.size(), 0.0f));

    // The fixed seed repeats the same noise on each run of the same build. The generator is
    // shared, so each loudspeaker continues the sequence and gets different noise.
    std::mt19937 random(1);
    std::normal_distribution<float> noise(0.0f, 0.05f);
    for (std::size_t c = 0; c < setup.loudspeakers.size(); ++c) {
        const bool isLfe = setup.loudspeakers[c].type == halvix::engine::Loudspeaker::lfeType;
        float lowpassed = 0.0f;
        for (std::size_t k = 0; k < burst; ++k) {
            // 10 ms fades at both ends keep the bursts click-free.
            const double fade = std::min({1.0, k / (0.01 * sampleRate), (burst - k) / (0.01 * sampleRate)});
            float sample = 0.0f;
            if (isLfe) {
                sample = 0.3f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 50.0 * k / sampleRate));
            } else {
                // A one-pole low-pass: each step covers 30% of the distance to the new noise
                // value, so from 0 a value of 0.1 gives 0.03. The state restarts at 0 for each
                // loudspeaker.
                lowpassed += 0.3f * (noise(random) - lowpassed);
                sample = lowpassed;
            }
            // The offset c * burst puts the bursts end to end in setup order, without overlap.
            mix.channels[c][c * burst + k] = static_cast<float>(fade) * sample;
        }
    }
    tools::writeWavFile(*outputPath, mix);
    std::cout << "wrote " << setup.loudspeakers.size() << " channels of " << mix.numFrames() << " frames (setup " << setup.name
              << ") to " << *outputPath << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "ovra_make_test_mix: " << error.what() << "\n";
        return 1;
    }
}
