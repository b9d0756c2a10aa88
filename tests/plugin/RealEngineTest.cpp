#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "tests/plugin/EngineRig.h"
#include "tests/plugin/MessageLoop.h"
#include "tools/datgen/DataFolder.h"

namespace voskar::halvix {
namespace {

// The data files of one test: a tiny synthetic data folder of its own.
class TestDataFolder final : public engine::IPath {
public:
    // The folder name comes from the running test, and current_test_info returns null outside one,
    // so this object must be built while a test is running.
    TestDataFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Unique per run: test runs of other build folders on the machine share the temporary folder.
        folder = std::filesystem::path(::testing::TempDir()) / "ovra_plugin_tests" /
                 (std::string(test->test_suite_name()) + "." + test->name() + "." + juce::Uuid().toString().toStdString());
        // Removing a folder that does not exist is not an error, so this works for a fresh name
        // too.
        std::filesystem::remove_all(folder);
        datgen::writeDataFolder(folder, datgen::tinyDataFolder());
    }
    ~TestDataFolder() override { std::filesystem::remove_all(folder); }

    std::filesystem::path getHpcDatPath() const override { return folder / "hpc.dat"; }
    std::filesystem::path getPbrirDatPath(int sampleRate) const override
    {
        // A rate of 48000 gives 48000_pbrir.dat, so each sample rate has a file of its own.
        return folder / (std::to_string(sampleRate) + "_pbrir.dat");
    }
    std::filesystem::path getHeadMeasurementPdfPath() const override { return folder / "missing.pdf"; }

    std::filesystem::path folder;
};

// Engine handlers over the engine itself, reading the test's data folder.
class RealEngineFactory final : public test::EngineTestFactory {
public:
    std::unique_ptr<engine::IEngine> createEngine(double sampleRate, int blockSize,
                                                  const std::vector<engine::Loudspeaker>& loudspeakers,
                                                  const std::string& model) const override
    {
        // The namespace qualifier is needed: an unqualified createEngine would find this member
        // function and hide the free function that builds the engine.
        return engine::createEngine(sampleRate, static_cast<std::size_t>(blockSize), data, loudspeakers, model);
    }

    // The files exist from the construction of the factory until its destruction, and tests reach
    // them through the rig to take one away.
    TestDataFolder data;
};

// The five setups over the fixture loudspeakers, in the order of the setup choice names.
std::vector<engine::LoudspeakerSetup> fixtureSetups()
{
    const auto loudspeakers = [](const std::vector<std::string>& labels) {
        std::vector<engine::Loudspeaker> result;
        for (const auto& label : labels) {
            // Each label must be in this table, because the search result is dereferenced
            // directly. The element found supplies the type and the angles.
            const auto& all = datgen::setupLoudspeakers();
            const auto& synth = *std::find_if(all.begin(), all.end(), [&](const auto& l) { return l.label == label; });
            result.push_back({synth.lfe ? engine::Loudspeaker::lfeType : engine::Loudspeaker::ordinaryType, synth.azimuth,
                              synth.elevation, label});
        }
        return result;
    };
    const std::vector<std::string> base{"L", "R", "C", "LS", "RS", "LRS", "RRS"};
    const std::vector<std::string> withLfe{"L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS"};
    const std::vector<std::string> heights{"LTF", "RTF", "LTR", "RTR"};
    // The first list is taken by value, so base and withLfe stay unchanged and can serve both with
    // and without heights.
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The position in this list is the value of the setup parameter: 4 selects 7_1_4, which has 8
    // + 4 = 12 loudspeakers.
    return {{"Stereo", loudspeakers({"L", "R"})},
            {"7_0", loudspeakers(base)},
            {"7_1", loudspeakers(withLfe)},
            {"7_0_4", loudspeakers(join(base, heights))},
            {"7_1_4", loudspeakers(join(withLfe, heights))}};
}

using RealEngineRig = test::BasicEngineRig<RealEngineFactory>;

// Twelve equals the loudspeaker count of the largest fixture setup. Two model names are needed
// because the tests switch hpc_model between 0 and 1.
struct RealRig : RealEngineRig {
    RealRig() : RealEngineRig(12, fixtureSetups(), {"Flat Reference", "Closed Back Studio"}) {}
};

bool anyNonZero(const std::array<float, RealEngineRig::blockSize>& channel)
{
    // One sample that differs from zero is enough. The comparison is exact, so even a very quiet
    // signal counts.
    return std::any_of(channel.begin(), channel.end(), [](float sample) { return sample != 0.0f; });
}

TEST(EngineManagerWithTheEngine, RendersTheHeadphonePairAndRebuildsForAnotherModelOrSetup)
{
    RealRig rig;
    rig.prepare();
    ASSERT_TRUE(rig.manager.isReady());
    for (int block = 0; block < 3; ++block) {
        // The buffer is filled again before each block because rendering leaves its output in the
        // same samples.
        rig.fillBuffer(0.25f);
        rig.render();
    }
    EXPECT_TRUE(anyNonZero(rig.samples[0]));
    EXPECT_TRUE(anyNonZero(rig.samples[1]));

    rig.setHostValue("hpc_model", 1.0f);
    ASSERT_TRUE(rig.manager.isReady());
    rig.setHostValue("setup", 4.0f);
    ASSERT_TRUE(rig.manager.isReady());
    // Comparing addresses shows that the manager points into the rig's own list of setups and does
    // not hand out a copy.
    EXPECT_EQ(rig.manager.getCurrentSetup(), &rig.setups[4]);
    rig.render();
    // The new analyzer has one input level per loudspeaker of 7_1_4, so twelve.
    EXPECT_EQ(rig.manager.getAnalyzer()->getInputLevels().size(), 12u);
}

TEST(EngineManagerWithTheEngine, AReloadWhoseDataFileIsGoneLeavesNoEngineAndSwitchesAudioOff)
{
    RealRig rig;
    rig.prepare();
    ASSERT_TRUE(rig.manager.isReady());
    // The file goes only after the first engine was built from it, so the first preparation
    // succeeds and the next reload is the one that fails.
    std::filesystem::remove(rig.factory.data.getPbrirDatPath(48000));

    // The failure must stay inside the manager: the host's parameter call returns normally, and
    // the missing engine shows only in the state checked below.
    EXPECT_NO_THROW(rig.setHostValue("hpc_model", 1.0f));
    EXPECT_FALSE(rig.manager.isReady());
    EXPECT_FALSE(rig.audioEnabled.get());
    rig.fillBuffer(0.5f);
    rig.render();
    // Without an engine the block passes through untouched, so the sample must be exactly the
    // value it was filled with.
    EXPECT_EQ(rig.samples[0][0], 0.5f);

    // The file is still gone, so preparing again fails as well, and again without an exception.
    EXPECT_NO_THROW(rig.prepare());
    EXPECT_FALSE(rig.manager.isReady());
}

// The stress run of EngineStressTest over the engine itself.
TEST(EngineManagerWithTheEngine, RendersWhileOtherThreadsChangeParametersReloadAndReadMeters)
{
    // The rig is declared before the threads, which all capture it by reference, so they must be
    // joined before it leaves scope.
    RealRig rig;
    rig.prepare();
    ASSERT_TRUE(rig.manager.isReady());
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        for (int block = 1; !stop.load(); ++block) {
            rig.manager.process(rig.pointers.data(), RealEngineRig::blockSize, false);
            // The audio thread itself switches the model between blocks: block 300 sets 1, block
            // 600 sets 0, and so on.
            if (block % 300 == 0)
                rig.setHostValue("hpc_model", static_cast<float>((block / 300) % 2));
        }
    });
    std::thread automation([&] {
        for (int step = 0; !stop.load(); ++step) {
            rig.setHostValue("master_gain", static_cast<float>(-(step % 40)));
            rig.setHostValue("ambience", static_cast<float>(step % 100));
            // Yaw sweeps from -180 to 179 and then starts over.
            rig.yaw.set(step % 360 - 180);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::thread reloads([&] {
        for (int step = 0; !stop.load(); ++step) {
            // Only setups 0 to 2 are used, that is Stereo, 7_0 and 7_1, so an analyzer has at most
            // eight input levels. The check in the loop below relies on this.
            rig.setHostValue("setup", static_cast<float>(step % 3));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end) {
        // The analyzer is fetched anew in every round, since reloads go on meanwhile, and it may
        // be null.
        if (auto* analyzer = rig.manager.getAnalyzer()) {
            const auto levels = analyzer->getInputLevels();
            const auto outputs = analyzer->getOutputLevels();
            // This bound is loose, but an infinite or NaN peak fails it. The loop uses EXPECT
            // because a failing ASSERT would return from the test with the threads still joinable,
            // which ends the process.
            EXPECT_LE(outputs.first.peak, 200.0f);
            EXPECT_LE(levels.size(), 8u);
        }
        test::pumpMessages(1);
    }
    stop.store(true);
    audio.join();
    automation.join();
    reloads.join();
    // Messages still queued by the threads are handled before the final state is checked.
    test::pumpMessages(50);
    EXPECT_TRUE(rig.manager.isReady());
}

} // namespace
} // namespace voskar::halvix
