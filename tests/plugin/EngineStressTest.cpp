#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plugin/EngineRig.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

using test::EngineCall;

// One thread renders without pause and now and then changes "hpc_model" itself, as a host does
// inside its process call; a host thread automates parameters and the yaw; another host thread
// switches the setup, which rebuilds the engine at once; the message thread reads the meters and
// runs the reloads deferred from the audio thread. Meant to run clean under ThreadSanitizer.
TEST(EngineStress, RendersWhileOtherThreadsChangeParametersReloadAndReadMeters)
{
    test::EngineRig rig(12);
    rig.prepare();
    std::atomic<bool> stop{false};

    std::thread audio([&] {
        for (int block = 1; !stop.load(); ++block) {
            rig.manager.process(rig.pointers.data(), test::EngineRig::blockSize, false);
            if (block % 200 == 0)
                rig.setHostValue("hpc_model", static_cast<float>((block / 200) % 2));
        }
    });
    std::thread automation([&] {
        for (int step = 0; !stop.load(); ++step) {
            rig.setHostValue("master_gain", static_cast<float>(-(step % 90)));
            rig.setHostValue("channel_3_state", static_cast<float>(step % 3));
            rig.yaw.set(step % 360 - 180);
        }
    });
    std::thread reloads([&] {
        for (int step = 0; !stop.load(); ++step) {
            rig.setHostValue("setup", static_cast<float>(step % 2));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    std::size_t meterReads = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (auto* analyzer = rig.manager.getAnalyzer()) {
            const auto levels = analyzer->getInputLevels();
            EXPECT_TRUE(levels.empty() || levels.size() == 2 || levels.size() == 7);
            ++meterReads;
        }
        EXPECT_NE(rig.manager.getCurrentSetup(), nullptr);
        test::pumpMessages(1);
    }
    stop.store(true);
    audio.join();
    automation.join();
    reloads.join();
    test::pumpMessages(50); // a reload the audio thread asked for last

    EXPECT_GT(meterReads, 0u);
    EXPECT_GT(rig.factory.enginesBuilt(), 2u);
    EXPECT_EQ(rig.factory.liveEngines.load(), 1);
    ASSERT_TRUE(rig.manager.isReady());

    // The current engine ends at the latest value of a parameter changed after the storm.
    rig.setHostValue("master_gain", -42.0f);
    rig.render();
    EXPECT_EQ(rig.factory.latestEngine().lastMasterGainDb.load(), -42.0f);
}

// A host thread prepares and releases over and over, as hosts do around playback, so that engine
// handlers register with the two preferences and leave them again, while the message thread
// changes both preferences. Meant to run clean under ThreadSanitizer.
TEST(EngineStress, HandlersComeAndGoOnAHostThreadWhileTheMessageThreadChangesThePreferences)
{
    test::EngineRig rig;
    constexpr int cycles = 200;
    std::atomic<int> cyclesDone{0};
    std::thread host([&] {
        for (int cycle = 0; cycle < cycles; ++cycle) {
            rig.prepare();
            rig.manager.release();
            cyclesDone.store(cycle + 1);
        }
    });
    for (int step = 0; cyclesDone.load() < cycles; ++step) {
        rig.itdScaleFactor.set(70 + step % 50); // within the row's range of 70 to 130 %
        rig.lfeLevelEnabled.toggle();
    }
    host.join();

    // The cells still serve a handler: it receives the current values first, then every change.
    rig.prepare();
    const int itdBefore = rig.itdScaleFactor.get();
    const bool lfeBefore = rig.lfeLevelEnabled.get();
    rig.itdScaleFactor.set(125); // a value the loop above never set
    rig.lfeLevelEnabled.toggle();
    rig.render();
    const auto& engine = rig.factory.latestEngine();
    EXPECT_EQ(
        engine.callsOf("setItdScaleFactor"),
        (std::vector<EngineCall>{{"setItdScaleFactor", 0, static_cast<float>(itdBefore)}, {"setItdScaleFactor", 0, 125.0f}}));
    EXPECT_EQ(engine.callsOf("setLfeLevelBoost"), (std::vector<EngineCall>{{"setLfeLevelBoost", 0, lfeBefore ? 1.0f : 0.0f},
                                                                           {"setLfeLevelBoost", 0, lfeBefore ? 0.0f : 1.0f}}));
    EXPECT_EQ(rig.factory.liveEngines.load(), 1);
}

} // namespace
} // namespace voskar::halvix
