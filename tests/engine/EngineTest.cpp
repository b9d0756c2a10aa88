/*
 * Drives the rendering engine from outside: most tests write a data folder, build an engine at 48
 * kHz, feed it noise and compare what comes out. The yardstick is a reference chain with an error
 * bound in decibels, a second engine whose output must match sample for sample, or values worked
 * out by hand. Settings are changed only between render calls on the same thread, and consecutive
 * renderRange calls on one engine continue the same stream and append to the same output.
 * Comparisons with the reference chain therefore use a late window, after fades and filter tails
 * have settled. Construction failures are provoked by damaging one part of an otherwise complete
 * folder.
 */
#include "engine/Engine.h"
#include "engine/EngineInterfaces.h"
#include "engine/Exceptions.h"
#include "engine/ItdStage.h"
#include "tests/engine/EngineFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <thread>

namespace voskar::halvix::engine {
namespace {

using namespace testing;

// Sample counts written out in the tests depend on this rate: 200 ms is 9600 samples at 48000. It
// also decides which impulse-response file is loaded, 48000_pbrir.dat, so changing it means
// changing both.
constexpr std::int32_t rate = 48000;

// Copies the half-open range from begin to end, so slice(x, 128, 256) holds 128 samples. Both
// bounds must lie within the vector, because nothing checks them here.
std::vector<float> slice(const std::vector<float>& samples, std::size_t begin, std::size_t end)
{
    return {samples.begin() + static_cast<std::ptrdiff_t>(begin), samples.begin() + static_cast<std::ptrdiff_t>(end)};
}

// The order of the labels is the order of the input channels: label i is fed by input[i]. The
// default model has to be present in the folder's headphone file, otherwise createEngine throws.
std::unique_ptr<IEngine> makeEngine(const std::filesystem::path& folder, std::size_t maximumBlock,
                                    const std::vector<std::string>& labels, const std::string& model = "Closed Back Studio")
{
    return createEngine(rate, maximumBlock, tools::FolderPath(folder), loudspeakersOf(labels), model);
}

TEST(Engine, MatchesTheDoublePrecisionReferenceBeforeAndAfterAYawChange)
{
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        std::size_t maximumBlock;
    };
    // The second case uses 100 because it is no power of two: the engine then works in blocks of
    // 128 while the calls bring 100 samples, so call and block boundaries drift apart during the
    // render.
    const Case cases[] = {{"Stereo", stereoLabels(), 64}, {"7.1.4", labels714(), 100}};
    const auto spec = referenceDataFolder();
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, spec);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = makeEngine(folder, c.maximumBlock, c.labels);
        // The reference needs the block size the engine really uses, which can exceed the
        // requested maximum: 64 stays 64, but 100 becomes 128.
        const auto blockSize = static_cast<Engine&>(*engine).getBlockSize();
        constexpr std::size_t yawAt = 16384;
        constexpr std::size_t total = 32768;
        constexpr std::size_t window = 4096;
        const auto input = noiseChannels(c.labels.size(), total, 11);

        std::vector<std::vector<float>> output;
        // Settling at yaw 0 comes first, so the yaw change hits an engine with full filter
        // histories. The second call appends to the same output, which lets window positions count
        // from the very first sample.
        renderRange(*engine, input, 0, yawAt, c.maximumBlock, output);
        // Yaw 60 looks at orientation 60 on the direct grid (30 degrees) and 90 on the late one.
        engine->setYaw(60);
        renderRange(*engine, input, yawAt, total, c.maximumBlock, output);

        struct Window {
            const char* name;
            std::size_t begin;
            std::int32_t directOrientation;
            std::int32_t lateOrientation;
        };
        // Each window starts well after the gates, delay ramps and crossfades have settled and
        // after the longest response has seen only settled input.
        const Window windows[] = {{"before the yaw change", 8192, 0, 0}, {"after the yaw change", yawAt + 8192, 60, 90}};
        for (const auto& w : windows) {
            SCOPED_TRACE(w.name);
            // The chain describes one fixed orientation pair and no transition, so each window
            // needs its own. That is also why the crossfade itself is not compared.
            const auto chain =
                referenceChain(spec, rate, blockSize, c.labels, w.directOrientation, w.lateOrientation, "Closed Back Studio");
            const auto reference = renderReference(chain, input, w.begin, w.begin + window);
            for (std::size_t ear = 0; ear < 2; ++ear)
                EXPECT_LT(errorEnergyDb(slice(output[ear], w.begin, w.begin + window), reference[ear]), -80.0) << "ear " << ear;
        }
    }
}

// Covers stretching and shrinking of the interaural delay, with 100 percent left to the other
// tests. The engine and the reference chain receive the same percentage, so agreement means that
// both derive the same delays for all labels of the setup.
TEST(Engine, ScalingTheInterauralDelayMovesTheLeadingEarOfEveryLoudspeaker)
{
    const auto spec = referenceDataFolder();
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, spec);
    const auto labels = labels714();
    constexpr std::size_t windowAt = 8192;
    constexpr std::size_t window = 2048;
    const auto input = noiseChannels(labels.size(), windowAt + window, 17);
    for (const int percent : {150, 60, 300}) {
        SCOPED_TRACE(percent);
        auto engine = makeEngine(folder, 128, labels);
        // Set before the first sample is rendered, so any movement towards the scaled delays has
        // 8192 samples to finish before the compared window opens.
        engine->setItdScaleFactor(percent);
        const auto output = renderThrough(*engine, input, 128);
        const auto chain = referenceChain(spec, rate, 128, labels, 0, 0, "Closed Back Studio", percent);
        const auto reference = renderReference(chain, input, windowAt, windowAt + window);
        for (std::size_t ear = 0; ear < 2; ++ear)
            EXPECT_LT(errorEnergyDb(slice(output[ear], windowAt, windowAt + window), reference[ear]), -80.0) << "ear " << ear;
    }
}

// Checks how mute and solo combine. While at least one channel is soloed, only soloed channels
// sound; once no solo is left, every channel sounds except the muted ones. Only the state after
// the fade is compared, not the shape of the fade.
TEST(Engine, ChannelStatesFadeTheSilencedChannelsOut)
{
    struct Change {
        std::size_t channel;
        ChannelState state;
    };
    // The sounding list has one flag per label, in label order, and describes the expected result
    // after all changes of the case have been applied in sequence.
    struct Case {
        const char* name;
        std::vector<Change> changes;
        std::vector<bool> sounding;
    };
    const std::vector<std::string> labels{"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS"};
    // Second case traced: R and C are soloed, then R returns to active, so C is the only solo left
    // and the only channel heard. Third case: L is muted, and the LFE is soloed and released; with
    // no solo left everything returns except L, whose mute survived the solo. In the last case
    // index 8 is one past the eight channels and 3 is no known state, so both calls must be
    // ignored.
    const Case cases[] = {
        {"solo one", {{2, ChannelState::Solo}}, {false, false, true, false, false, false, false, false}},
        {"two solos, one back to active",
         {{1, ChannelState::Solo}, {2, ChannelState::Solo}, {1, ChannelState::Active}},
         {false, false, true, false, false, false, false, false}},
        {"muted while another is soloed stays muted",
         {{0, ChannelState::Mute}, {3, ChannelState::Solo}, {3, ChannelState::Active}},
         {false, true, true, true, true, true, true, true}},
        {"mute the LFE", {{3, ChannelState::Mute}}, {true, true, true, false, true, true, true, true}},
        {"a channel beyond the setup and an unknown state change nothing",
         {{8, ChannelState::Solo}, {1, static_cast<ChannelState>(3)}},
         {true, true, true, true, true, true, true, true}},
    };
    const auto spec = referenceDataFolder();
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, spec);
    constexpr std::size_t changeAt = 8192;
    // 200 ms of fade, then the longest response and the headphone filter settle.
    constexpr std::size_t windowAt = changeAt + 9600 + 4096;
    constexpr std::size_t window = 2048;
    const auto input = noiseChannels(labels.size(), windowAt + window, 21);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = makeEngine(folder, 128, labels);
        std::vector<std::vector<float>> output;
        // Rendering with all channels sounding first makes the later calls act on a running
        // signal, so channels really have to fade from full level instead of starting silent.
        renderRange(*engine, input, 0, changeAt, 128, output);
        // No audio is rendered between these calls, so a case tests the combined outcome of its
        // changes and not the stages in between.
        for (const auto& change : c.changes)
            engine->setChannelState(change.channel, change.state);
        renderRange(*engine, input, changeAt, windowAt + window, 128, output);

        auto chain = referenceChain(spec, rate, 128, labels, 0, 0, "Closed Back Studio");
        // Multiplying keeps whatever gain the chain already assigned to the loudspeaker, and a
        // factor of 0 removes a silenced channel completely. A fade that stopped short of zero
        // would show up as error energy.
        for (std::size_t i = 0; i < labels.size(); ++i)
            chain.loudspeakers[i].gain *= c.sounding[i] ? 1.0 : 0.0;
        const auto reference = renderReference(chain, input, windowAt, windowAt + window);
        for (std::size_t ear = 0; ear < 2; ++ear)
            EXPECT_LT(errorEnergyDb(slice(output[ear], windowAt, windowAt + window), reference[ear]), -80.0) << "ear " << ear;
    }
}

TEST(Engine, LfeBoostRaisesTheLfeChannelTo15DecibelsAndLeavesASetupWithoutLfeAlone)
{
    const auto spec = referenceDataFolder();
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, spec);
    const std::vector<std::string> labels{"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS"};
    // The first 9600 samples are 200 ms for the level change, and the following 8192 let the
    // filters forget the signal from before it was complete.
    constexpr std::size_t windowAt = 9600 + 8192;
    constexpr std::size_t window = 2048;
    const auto input = noiseChannels(labels.size(), windowAt + window, 23);

    auto engine = makeEngine(folder, 128, labels);
    engine->setLfeLevelBoost(true);
    const auto output = renderThrough(*engine, input, 128);
    auto chain = referenceChain(spec, rate, 128, labels, 0, 0, "Closed Back Studio");
    // Assigned and not multiplied: 15 dB is the final level of the LFE at index 3, not an amount
    // added to its usual gain. The factor is 10^(15/20), about 5.62.
    chain.loudspeakers[3].gain = std::pow(10.0, 15.0 / 20.0);
    const auto reference = renderReference(chain, input, windowAt, windowAt + window);
    for (std::size_t ear = 0; ear < 2; ++ear)
        EXPECT_LT(errorEnergyDb(slice(output[ear], windowAt, windowAt + window), reference[ear]), -80.0) << "ear " << ear;

    // The first two noise channels serve as L and R. With no LFE in the setup the boost has
    // nothing to act on, so the two engines must agree in every bit and no tolerance is allowed.
    const std::vector<std::vector<float>> stereoInput(input.begin(), input.begin() + 2);
    auto plain = makeEngine(folder, 128, stereoLabels());
    auto boosted = makeEngine(folder, 128, stereoLabels());
    boosted->setLfeLevelBoost(true);
    EXPECT_EQ(renderThrough(*boosted, stereoInput, 128), renderThrough(*plain, stereoInput, 128));
}

TEST(Engine, LatencyIsOneEngineBlockOfThePowerOfTwoAtOrAboveTheMaximumBlock)
{
    struct Case {
        std::size_t maximumBlock;
        std::size_t latency;
    };
    // The engine block is the smallest power of two that holds the maximum block, but not below 2:
    // 500 gives 512, 512 stays as it is, and 1 gives 2.
    const Case cases[] = {{512, 512}, {500, 512}, {1024, 1024}, {1, 2}};
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    constexpr std::size_t impulseAt = 4800;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximumBlock);
        auto engine = makeEngine(folder, c.maximumBlock, stereoLabels(), "Flat Reference");
        // The 2048 samples from the impulse onwards leave room for the longest latency in the
        // table, 1024, plus the base delay. A shorter input would end before the response appears.
        std::vector<std::vector<float>> input(2, std::vector<float>(impulseAt + 2048, 0.0f));
        input[0][impulseAt] = 1.0f;
        const auto output = renderThrough(*engine, input, c.maximumBlock);
        // Three parts add up here: the position of the impulse, the base delay and one engine
        // block. For a maximum block of 500 that is 4800 plus the base delay plus 512. The impulse
        // is on L only, and the left ear is measured.
        EXPECT_EQ(onset(output[0]), impulseAt + static_cast<std::size_t>(itdBaseDelay(rate)) + c.latency);
        EXPECT_EQ(static_cast<Engine&>(*engine).getBlockSize(), c.latency);
    }
}

// Hosts may deliver fewer samples than announced, or change the count from call to call. Neither
// may alter a single output bit, so the comparisons are exact, against an engine fed with full
// blocks of 256.
TEST(Engine, AnyCallSizeGivesTheSameOutputAsWholeBlocks)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    const std::vector<std::string> labels{"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS"};
    const auto input = noiseChannels(labels.size(), 256 * 64, 3);

    auto whole = makeEngine(folder, 256, labels);
    const auto expected = renderThrough(*whole, input, 256);

    // The fixed seed repeats the same sequence of call sizes on each run with a given standard
    // library, so a failure can be reproduced.
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> size(1, 256);
    auto randomCalls = makeEngine(folder, 256, labels);
    std::vector<std::vector<float>> output;
    for (std::size_t start = 0; start < input.front().size();) {
        // The last draw is cut to what remains: with 100 samples left and a draw of 200, the call
        // gets 100. This keeps the total equal to that of the reference and prevents reading past
        // the input.
        const auto count = std::min(size(random), input.front().size() - start);
        renderRange(*randomCalls, input, start, start + count, count, output);
        start += count;
    }
    EXPECT_EQ(output, expected);

    // A host block longer than the engine block is rendered in chunks instead of overrunning.
    auto longCalls = makeEngine(folder, 256, labels);
    // The calls bring 773 samples, three blocks and 5 more, so the position within the engine
    // block shifts from one call to the next.
    EXPECT_EQ(renderThrough(*longCalls, input, 3 * 256 + 5), expected);
}

// Bypass must keep the latency of normal rendering, so that switching it does not shift the signal
// in time. Here the output carries all eight input channels, not two ears.
TEST(Engine, BypassDelaysEveryChannelByOneBlockAndFreezesTheMeters)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    const std::vector<std::string> labels{"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS"};
    const auto input = noiseChannels(labels.size(), 8192, 9);

    auto bypassed = makeEngine(folder, 128, labels);
    const auto output = renderThrough(*bypassed, input, 128, true);
    for (std::size_t c = 0; c < labels.size(); ++c) {
        SCOPED_TRACE(c);
        // The first block has nothing delayed to give out yet and is exactly zero. After that,
        // output sample n is input sample n - 128, bit for bit, with no gain or filter applied.
        EXPECT_EQ(slice(output[c], 0, 128), std::vector<float>(128, 0.0f));
        EXPECT_EQ(slice(output[c], 128, 8192), slice(input[c], 0, 8192 - 128));
        // This engine has never rendered outside bypass, so its meters still hold their initial
        // floor of -150 dB although noise passed through.
        EXPECT_EQ(bypassed->getInputLevels()[c].peak, -150.0f);
    }
    EXPECT_EQ(bypassed->getOutputLevels().first.rms, -150.0f);

    // The second half checks that frozen means keeping the last values and not falling back to the
    // floor. The levels are read before the bypassed render, which uses a different noise seed, so
    // meters that kept running would very likely show other values.
    auto engine = makeEngine(folder, 128, labels);
    renderThrough(*engine, input, 128);
    const auto inputLevels = engine->getInputLevels();
    const auto outputLevels = engine->getOutputLevels();
    renderThrough(*engine, noiseChannels(labels.size(), 8192, 10), 128, true);
    for (std::size_t c = 0; c < labels.size(); ++c) {
        EXPECT_EQ(engine->getInputLevels()[c].rms, inputLevels[c].rms);
        EXPECT_EQ(engine->getInputLevels()[c].peak, inputLevels[c].peak);
    }
    EXPECT_EQ(engine->getOutputLevels().first.peak, outputLevels.first.peak);
    EXPECT_EQ(engine->getOutputLevels().second.rms, outputLevels.second.rms);
}

// Divides the output of an engine with changed gain by that of an untouched one. Everything else
// is identical in the two, so the quotient is the gain at that sample.
TEST(Engine, MasterGainRampsLinearlyOver200MillisecondsWithTheSameGainOnBothEars)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    const auto input = noiseChannels(2, 16384, 4);
    auto reference = makeEngine(folder, 256, stereoLabels());
    auto ramped = makeEngine(folder, 256, stereoLabels());
    // Requested before any audio, so the ramp begins with the first block that is processed. That
    // block reaches the output 256 samples later, which is the offset used in the loop.
    ramped->setMasterGain(-6.0f);
    const auto plain = renderThrough(*reference, input, 256);
    const auto output = renderThrough(*ramped, input, 256);

    const double target = std::pow(10.0, -6.0 / 20.0);
    constexpr std::size_t rampSamples = 9600;
    for (std::size_t n = 256; n < input.front().size(); ++n) {
        // Quotients of very small samples would mostly show float rounding, and a zero would
        // divide by zero. Skipping when either ear is small also keeps the comparison between the
        // ears meaningful.
        if (std::abs(plain[0][n]) < 1e-3f || std::abs(plain[1][n]) < 1e-3f)
            continue;
        // The ramp has taken its first step at n = 256, where progress is 1/9600, and is complete
        // from n = 9855 on. Halfway, at n = 5055, progress is 0.5 and the expected gain is 1 +
        // (0.5012 - 1) * 0.5, about 0.751.
        const double progress = std::min(1.0, static_cast<double>(n - 256 + 1) / rampSamples);
        const double expected = 1.0 + (target - 1.0) * progress;
        const double left = output[0][n] / plain[0][n];
        const double right = output[1][n] / plain[1][n];
        ASSERT_NEAR(left, expected, 1e-4) << "sample " << n;
        // The tolerance between the ears is ten times tighter than the one against the ideal ramp,
        // because a gain that differed between the ears would shift the stereo image.
        ASSERT_NEAR(right, left, 1e-5) << "sample " << n;
    }
}

// One thread polls the meters while the other renders 400 blocks. The check is on the values seen;
// running it under a thread checker would also cover the accesses themselves.
TEST(Engine, LevelsCanBeReadWhileTheAudioThreadRenders)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    auto engine = makeEngine(folder, 64, stereoLabels());
    const auto input = noiseChannels(2, 64 * 400, 8);
    std::atomic<bool> rendering{true};
    // A failing ASSERT returns from this lambda only. The reader then ends early while the main
    // thread still finishes rendering and joins it, and the failure is recorded all the same.
    std::thread reader([&] {
        // Every reading is the level of one whole block: never a torn pair below the floor.
        while (rendering.load()) {
            for (const auto& level : engine->getInputLevels())
                ASSERT_GE(level.rms, -150.0f);
            const auto [left, right] = engine->getOutputLevels();
            ASSERT_GE(left.peak, -150.0f);
            ASSERT_GE(right.peak, -150.0f);
        }
    });
    renderThrough(*engine, input, 64);
    // The flag has to be cleared before join, since the reader loops until it sees false. The join
    // in turn has to come before the engine and the flag go out of scope, because the lambda holds
    // references to both.
    rendering.store(false);
    reader.join();
    EXPECT_GT(engine->getInputLevels()[0].peak, -40.0f);
}

TEST(Engine, MetersReadTheFloorForSilenceAndTheLevelsOfASine)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());

    auto silent = makeEngine(folder, 256, stereoLabels());
    // Read before anything is rendered: the floor is also the starting value, so a caller may
    // query the levels at any time.
    EXPECT_EQ(silent->getInputLevels()[0].rms, -150.0f);
    renderThrough(*silent, std::vector<std::vector<float>>(2, std::vector<float>(rate, 0.0f)), 256);
    for (const auto& level : silent->getInputLevels()) {
        EXPECT_EQ(level.rms, -150.0f);
        EXPECT_EQ(level.peak, -150.0f);
    }
    EXPECT_EQ(silent->getOutputLevels().first.peak, -150.0f);
    EXPECT_EQ(silent->getOutputLevels().second.rms, -150.0f);

    auto engine = makeEngine(folder, 256, stereoLabels());
    std::vector<std::vector<float>> sine(2, std::vector<float>(rate, 0.0f));
    // At 48 samples per cycle the crest falls exactly on a sample, the first at n = 12, so the
    // peak can be checked to 0.01 dB.
    for (std::size_t n = 0; n < sine[0].size(); ++n)
        sine[0][n] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * n / rate));
    renderThrough(*engine, sine, 256);
    const auto levels = engine->getInputLevels();
    // Amplitude 0.5 gives a peak of about -6.02 dB, and the RMS lies a factor of the square root
    // of 2 lower, at about -9.03 dB. The RMS gets the wider tolerance because a block need not
    // hold whole cycles.
    EXPECT_NEAR(levels[0].peak, 20.0 * std::log10(0.5), 0.01);
    EXPECT_NEAR(levels[0].rms, 20.0 * std::log10(0.5 / std::sqrt(2.0)), 0.05);
    // Input meters are kept per channel, so the silent R stays at the floor, while both output
    // meters rise because the L loudspeaker reaches both ears.
    EXPECT_EQ(levels[1].peak, -150.0f);
    const auto [left, right] = engine->getOutputLevels();
    EXPECT_GT(left.peak, -40.0f);
    EXPECT_GT(right.rms, -60.0f);
    EXPECT_GE(left.peak, left.rms);
}

// True only if the action throws an E or a type derived from it. Any other exception and a normal
// return both give false, so a check cannot pass because nothing happened.
template <typename E>
bool throwsExactly(const std::function<void()>& action)
{
    try {
        action();
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

// Removes the loudspeaker entry together with all its responses. An id that does not occur leaves
// the file unchanged.
void removeEntry(datgen::schema::PbrirFileT& file, std::int32_t id)
{
    std::erase_if(file.entries, [id](const auto& entry) { return entry->id == id; });
}

// Neither has an integer value the engine could size its buffers by.
TEST(Engine, RefusesASampleRateOrBlockSizeWithoutAnIntegerValue)
{
    // The folder is complete and the model exists, so the exception can only come from the rate or
    // the block size.
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    struct Case {
        const char* name;
        double sampleRate;
        std::size_t maximumBlock;
    };
    // NaN and infinity have no integer value, 4.0e9 exceeds the int32 maximum of 2147483647, and
    // the last block size is 2^40 samples. All of them must be refused as invalid arguments.
    const Case cases[] = {{"NaN rate", std::nan(""), 256},
                          {"infinite rate", std::numeric_limits<double>::infinity(), 256},
                          {"negative rate", -48000.0, 256},
                          {"rate beyond int32", 4.0e9, 256},
                          {"block beyond any host's", 48000.0, std::size_t{1} << 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(createEngine(c.sampleRate, c.maximumBlock, tools::FolderPath(folder), loudspeakersOf(stereoLabels()),
                                  "Flat Reference"),
                     std::invalid_argument);
    }
}

// Hosts tell the failures apart by exception type, so each case damages one thing, or two where
// precedence matters, and names the type that must arrive.
TEST(Engine, EveryConstructionFailureRaisesItsOwnException)
{
    using Edit = std::function<void(const std::filesystem::path&)>;
    using Check = bool (*)(const std::function<void()>&);
    const auto spec = datgen::tinyDataFolder();
    const auto pbrirPath = [](const std::filesystem::path& folder) { return folder / "48000_pbrir.dat"; };
    // Returns an edit that writes the folder again with the change applied while the
    // impulse-response file is built. The inner function is captured by value because the
    // temporary passed in is gone by the time the case runs; spec is captured by reference and
    // outlives the table.
    const auto rewritePbrir = [&](const std::function<void(datgen::schema::PbrirFileT&)>& edit) {
        return [&, edit](const std::filesystem::path& folder) { writeTestDataFolder(folder, spec, edit); };
    };
    // Changes only the identifier and leaves the remaining contents as they were, so the file
    // exists and has data but is not recognised. The input stream is closed first because the same
    // path is then written.
    const auto withBrokenIdentifier = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        datgen::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        in.close();
        datgen::writeFile(file, datgen::withIdentifier(bytes, "XXXX"));
    };
    const std::vector<std::string> labels71{"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS"};

    struct Case {
        const char* name;
        Edit edit;
        std::vector<Loudspeaker> loudspeakers;
        std::string model;
        Check check;
    };
    // On the impulse-response side a missing, unrecognised or inconsistent file counts as not
    // found, while a usable file that lacks a needed direction, LFE entry or orientation 0 raises
    // the response exception. The headphone side separates a missing file, an unreadable one and a
    // missing sample rate. An unknown model raises the response exception too, and names are
    // case-sensitive: "flat reference" does not match "Flat Reference".
    const Case cases[] = {
        {"no impulse-response file", [&](const auto& f) { std::filesystem::remove(pbrirPath(f)); },
         loudspeakersOf(stereoLabels()), "Flat Reference", &throwsExactly<FlatbufferDatFileNotFoundException>},
        {"no headphone file", [](const auto& f) { std::filesystem::remove(f / "hpc.dat"); }, loudspeakersOf(stereoLabels()),
         "Flat Reference", &throwsExactly<FlatbufferDatFileNotFoundException>},
        {"impulse-response file missing and headphone file unreadable: the impulse-response side comes first",
         [&](const auto& f) {
             std::filesystem::remove(pbrirPath(f));
             withBrokenIdentifier(f / "hpc.dat");
         },
         loudspeakersOf(stereoLabels()), "Flat Reference", &throwsExactly<FlatbufferDatFileNotFoundException>},
        {"impulse-response file without the sample rate",
         [&](const auto& f) {
             // The file now has the expected name but holds 44100 Hz data, so a check of the file
             // name alone would let it through.
             std::filesystem::copy_file(f / "44100_pbrir.dat", pbrirPath(f), std::filesystem::copy_options::overwrite_existing);
         },
         loudspeakersOf(stereoLabels()), "Flat Reference", &throwsExactly<FlatbufferDatFileNotFoundException>},
        {"unreadable impulse-response file", [&](const auto& f) { withBrokenIdentifier(pbrirPath(f)); },
         loudspeakersOf(stereoLabels()), "Flat Reference", &throwsExactly<FlatbufferDatFileNotFoundException>},
        {"inconsistent impulse-response file (a response without a served rate)",
         rewritePbrir([](auto& file) { file.entries[0]->direct[0]->rates[0]->sampleRate = 12345; }),
         loudspeakersOf(stereoLabels()), "Flat Reference", &throwsExactly<FlatbufferDatFileNotFoundException>},
        {"orientation step of 0", rewritePbrir([](auto& file) { file.orientationStep0 = 0; }), loudspeakersOf(stereoLabels()),
         "Flat Reference", &throwsExactly<FlatbufferDatFileNotFoundException>},
        {"loudspeaker direction not in the file",
         [](const auto&) {},
         {{Loudspeaker::ordinaryType, -30, 0, "L"}, {Loudspeaker::ordinaryType, 45, 0, "R"}},
         "Flat Reference",
         &throwsExactly<FlatbufferDatFileIrNotFoundException>},
        {"setup with LFE, file without an LFE entry", rewritePbrir([](auto& file) { removeEntry(file, 4); }),
         loudspeakersOf(labels71), "Flat Reference", &throwsExactly<FlatbufferDatFileIrNotFoundException>},
        {"entry without orientation 0",
         rewritePbrir([](auto& file) { file.entries[1]->direct.erase(file.entries[1]->direct.begin()); }),
         loudspeakersOf(stereoLabels()), "Flat Reference", &throwsExactly<FlatbufferDatFileIrNotFoundException>},
        {"unknown headphone model", [](const auto&) {}, loudspeakersOf(stereoLabels()), "flat reference",
         &throwsExactly<FlatbufferDatFileIrNotFoundException>},
        {"unreadable headphone file", [&](const auto& f) { withBrokenIdentifier(f / "hpc.dat"); }, loudspeakersOf(stereoLabels()),
         "Flat Reference", &throwsExactly<FlatbufferDatFileNotReadableException>},
        {"headphone model without the sample rate",
         [](const auto& f) {
             // Only the headphone file loses 48000. The impulse-response file still serves it, so
             // the failure has to come from the headphone side.
             auto hpcOnly44k = datgen::tinyDataFolder();
             hpcOnly44k.sampleRates = {44100};
             datgen::writeFile(f / "hpc.dat", datgen::serialize(datgen::synthesizeHpcFile(hpcOnly44k)));
         },
         loudspeakersOf(stereoLabels()), "Flat Reference", &throwsExactly<FlatbufferDatFileSampleRateNotFoundException>},
        {"a single loudspeaker", [](const auto&) {}, loudspeakersOf({"L"}), "Flat Reference",
         &throwsExactly<std::invalid_argument>},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a freshly written folder, and its edit runs after the write; in
        // the opposite order the write would undo the damage.
        const auto folder = makeTempFolder("data");
        writeTestDataFolder(folder, spec);
        c.edit(folder);
        EXPECT_TRUE(c.check([&] { createEngine(rate, 256, tools::FolderPath(folder), c.loudspeakers, c.model); }));
    }
}

TEST(Engine, AYawWhoseResponsesAreMissingKeepsTheCurrentOnesWithoutThrowing)
{
    const auto spec = datgen::tinyDataFolder();
    const auto folder = makeTempFolder("data");
    // The right loudspeaker has no direct response at orientation 60.
    writeTestDataFolder(folder, spec, [](auto& file) {
        // Only the R entry is thinned out, L still has its response at 60. The exact comparison
        // below therefore also shows that a yaw is taken for all loudspeakers or for none, never
        // for L alone.
        auto& direct = file.entries[1]->direct;
        std::erase_if(direct, [](const auto& responses) { return responses->orientation == 60; });
    });
    const auto input = noiseChannels(2, 8192, 2);

    auto steady = makeEngine(folder, 128, stereoLabels());
    const auto expected = renderThrough(*steady, input, 128);

    auto turned = makeEngine(folder, 128, stereoLabels());
    std::vector<std::vector<float>> output;
    renderRange(*turned, input, 0, 4096, 128, output);
    // The change comes in mid-stream at sample 4096. The output has to stay bit-identical to an
    // engine that was never turned, so not even a crossfade between equal responses may start.
    EXPECT_NO_THROW(turned->setYaw(60));
    renderRange(*turned, input, 4096, 8192, 128, output);
    EXPECT_EQ(output, expected);

    // A complete yaw still turns the head.
    EXPECT_NO_THROW(turned->setYaw(30));
    std::vector<std::vector<float>> after;
    renderRange(*turned, input, 0, 4096, 128, after);
    std::vector<std::vector<float>> unturned;
    renderRange(*steady, input, 0, 4096, 128, unturned);
    EXPECT_NE(after[0], unturned[0]);
}

TEST(Engine, AYawOnTheSameOrientationsLeavesTheResponsesAlone)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    const auto input = noiseChannels(2, 8192, 6);
    auto steady = makeEngine(folder, 128, stereoLabels());
    const auto expected = renderThrough(*steady, input, 128);

    // Yaws 0 to 14 all look at orientation 0 on the 30 and 90 degree grids.
    auto turning = makeEngine(folder, 128, stereoLabels());
    std::vector<std::vector<float>> output;
    // The yaw is set before each of the 64 blocks and runs through 0 to 14 before starting over.
    // Restarting a crossfade on every call, even towards the same responses, could disturb the
    // output and would fail the exact comparison.
    for (std::size_t start = 0, yaw = 0; start < input.front().size(); start += 128, yaw = (yaw + 1) % 15) {
        turning->setYaw(static_cast<int>(yaw));
        renderRange(*turning, input, start, start + 128, 128, output);
    }
    EXPECT_EQ(output, expected);
}

TEST(Engine, ReadsTheHeadphoneModelNamesInFileOrder)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    EXPECT_EQ(readHeadphoneModelNames(tools::FolderPath(folder)),
              (std::vector<std::string>{"Flat Reference", "Closed Back Studio", "Open Back Studio"}));
    // A folder without the headphone file raises the not-found exception here as well, so a caller
    // never mistakes it for an empty list of models.
    EXPECT_THROW(readHeadphoneModelNames(tools::FolderPath(folder / "missing")), FlatbufferDatFileNotFoundException);
}

} // namespace
} // namespace voskar::halvix::engine

namespace voskar::halvix::engine {
namespace {

using namespace testing;

// Looks at the first numChannels channels only and requires that many to exist. With a count of 0
// the result is true.
bool allSamplesFinite(const std::vector<std::vector<float>>& channels, std::size_t numChannels)
{
    return std::all_of(channels.begin(), channels.begin() + static_cast<std::ptrdiff_t>(numChannels),
                       [](const std::vector<float>& samples) { return std::all_of(samples.begin(), samples.end(), [](float s) {
                                                                  return std::isfinite(s);
                                                              }); });
}

// One NaN or infinity on one channel used to stay in the biquads' state and in the gate's envelope
// for the rest of the render. Counted as 0, it must leave exactly the output of a 0 there, rendered
// or bypassed, on a loudspeaker channel and on the LFE.
TEST(Engine, ANonFiniteInputSampleRendersAsZero)
{
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder());
    const std::vector<std::string> labels{"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS"};
    constexpr std::size_t frames = 8192;
    // Sample 1000 lies inside the eighth block of 128, not on a boundary, and more than 7000
    // samples follow in which a value stuck in some filter state would show.
    constexpr std::size_t poisonedAt = 1000;
    struct Case {
        const char* what;
        float sample;
        std::size_t channel;
        bool bypass;
    };
    const Case cases[] = {
        {"NaN on L", std::numeric_limits<float>::quiet_NaN(), 0, false},
        {"+Inf on C", std::numeric_limits<float>::infinity(), 2, false},
        {"-Inf on the LFE", -std::numeric_limits<float>::infinity(), 3, false},
        {"NaN on R, bypassed", std::numeric_limits<float>::quiet_NaN(), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The two inputs differ in this one sample, so any difference in the output comes from how
        // the non-finite value is treated.
        auto zeroed = noiseChannels(labels.size(), frames, 21);
        zeroed[c.channel][poisonedAt] = 0.0f;
        auto poisoned = zeroed;
        poisoned[c.channel][poisonedAt] = c.sample;

        auto reference = makeEngine(folder, 128, labels);
        auto engine = makeEngine(folder, 128, labels);
        const auto expected = renderThrough(*reference, zeroed, 128, c.bypass);
        const auto output = renderThrough(*engine, poisoned, 128, c.bypass);
        // Bypass passes all eight channels through, whereas normal rendering yields the two ears,
        // so only those are compared then.
        const std::size_t heard = c.bypass ? labels.size() : 2;
        for (std::size_t ear = 0; ear < heard; ++ear)
            EXPECT_EQ(output[ear], expected[ear]) << "channel " << ear;
        EXPECT_TRUE(std::isfinite(engine->getInputLevels()[c.channel].rms));
        // A count of zero shows that the sample was replaced on the way in. Muting whole output
        // blocks would also keep the output finite, but it would be counted here.
        EXPECT_EQ(static_cast<Engine&>(*engine).getSilencedBlockCount(), 0u);
    }
}

// Responses that are finite but absurdly loud overflow to infinity in the convolution: those
// blocks leave as silence and are counted, and nothing non-finite reaches the caller.
TEST(Engine, ABlockWhoseOutputIsNotFiniteLeavesAsSilenceAndIsCounted)
{
    // The value 3e38 is just below the float maximum of about 3.4e38, so the responses themselves
    // are finite and the file loads, but adding two such products of the same sign can already
    // overflow.
    const auto folder = makeTempFolder("data");
    writeTestDataFolder(folder, datgen::tinyDataFolder(), [](datgen::schema::PbrirFileT& file) {
        for (auto& entry : file.entries)
            for (auto& orientation : entry->direct)
                for (auto& response : orientation->rates)
                    for (auto& channel : response->channels)
                        std::fill(channel->samples.begin(), channel->samples.end(), 3e38f);
    });
    auto engine = makeEngine(folder, 128, stereoLabels());
    const auto output = renderThrough(*engine, noiseChannels(2, 4096, 22), 128);
    EXPECT_TRUE(allSamplesFinite(output, 2));
    // Only a lower bound is checked, since the number of blocks that overflow depends on the noise
    // and on the arithmetic of the convolution.
    EXPECT_GT(static_cast<Engine&>(*engine).getSilencedBlockCount(), 0u);
    // The meters must not take in the infinite block either, or the level shown to the user would
    // stop being a number.
    EXPECT_TRUE(std::isfinite(engine->getOutputLevels().first.rms));
}

} // namespace
} // namespace voskar::halvix::engine
