/*
 * Checks how the manager builds, exchanges and feeds the audio engine, with a rig that plays the
 * host and a factory that records builds, threads and live engines. A change of "setup" or
 * "hpc_model" leads to a new engine: at once when made on the message thread, but only after the
 * message loop has run when made on another thread. Other values reach the existing engine with
 * the next block, so tests render before they look at its calls. Preparing builds on the calling
 * thread, which lets a build overlap with changes made elsewhere.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plugin/EngineRig.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

using test::EngineCall;

TEST(EngineManager, RendersNothingAndHasNoMetersBeforeAnEngineExists)
{
    test::EngineRig rig;
    // A value other than zero tells an untouched buffer from one that was filled with silence.
    rig.fillBuffer(0.25f);
    rig.setHostValue("hpc_model", 1.0f); // no engine yet: nothing to rebuild
    rig.render();
    EXPECT_EQ(rig.factory.enginesBuilt(), 0u);
    EXPECT_FALSE(rig.manager.isReady());
    EXPECT_EQ(rig.manager.getAnalyzer(), nullptr);
    EXPECT_EQ(rig.manager.getCurrentSetup(), nullptr);
    // ASSERT ends the test at the first wrong sample instead of reporting each one in the buffer.
    for (const auto& channel : rig.samples)
        for (const float sample : channel)
            ASSERT_EQ(sample, 0.25f);
}

TEST(EngineManager, ANewEngineFirstReceivesTheCurrentValueOfEveryRow)
{
    test::EngineRig rig;
    rig.setHostValue("channel_5_state", 2.0f);
    rig.setHostValue("hpc_filter", 0.0f);
    rig.setHostValue("hpc_ls", 1.5f);
    rig.setHostValue("hpc_hs", -2.0f);
    rig.setHostValue("ambience", 30.0f);
    rig.setHostValue("master_gain", -6.0f);
    // Both host values contradict the real sources on purpose, 90 against 25 and on against off,
    // so a wrong source would show up in the calls below.
    rig.setHostValue("yaw", 90.0f);      // the engine follows the head-tracking yaw instead
    rig.setHostValue("lfe_level", 1.0f); // the engine follows the preference instead
    rig.yaw.set(25);
    rig.itdScaleFactor.set(110);
    rig.lfeLevelEnabled.set(false);

    rig.prepare();
    ASSERT_TRUE(rig.manager.isReady());
    EXPECT_EQ(rig.manager.getCurrentSetup(), &rig.setups[0]);
    rig.render();

    const auto& engine = rig.factory.latestEngine();
    const auto channelStates = engine.callsOf("setChannelState");
    // All twelve states are sent although the Stereo setup has two loudspeakers. Parameter ids
    // count from 1 and engine channels from 0, so "channel_5_state" arrives at channel 4.
    ASSERT_EQ(channelStates.size(), 12u);
    for (std::size_t channel = 0; channel < 12; ++channel)
        EXPECT_EQ(channelStates[channel], (EngineCall{"setChannelState", channel, channel == 4 ? 2.0f : 0.0f}));
    struct Case {
        const char* operation;
        float value;
    };
    const Case cases[] = {{"setHpcFilterEnabled", 0.0f},
                          {"setHpcLowShelfGain", 1.5f},
                          {"setHpcHighShelfGain", -2.0f},
                          {"setAmbience", 30.0f},
                          {"setItdScaleFactor", 110.0f},
                          {"setMasterGain", -6.0f},
                          {"setYaw", 25.0f},
                          {"setLfeLevelBoost", 0.0f}};
    // The whole list of calls is compared, so a value sent twice fails as well as a wrong one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(engine.callsOf(c.operation), (std::vector<EngineCall>{{c.operation, 0, c.value}}));
    }
    // Twelve channel states and the eight operations above make 20, so nothing else was sent.
    EXPECT_EQ(engine.calls.size(), 20u); // "setup" and "hpc_model" reach the engine by a rebuild only
}

TEST(EngineManager, EveryLaterChangeReachesTheEngineAtTheNextBlock)
{
    test::EngineRig rig;
    rig.prepare();
    // The first block delivers the starting values. Clearing the list after it leaves only the
    // later changes to compare.
    rig.render();
    auto& engine = rig.factory.latestEngine();
    engine.calls.clear();

    rig.setHostValue("master_gain", -12.0f);
    rig.setHostValue("channel_2_state", 1.0f);
    rig.itdScaleFactor.set(120);
    rig.lfeLevelEnabled.set(true);
    rig.yaw.set(-30);
    rig.render();

    // The calls are expected in the order in which the changes were made, whether they came from a
    // host value, a preference or the head tracking.
    EXPECT_EQ(engine.calls, (std::vector<EngineCall>{{"setMasterGain", 0, -12.0f},
                                                     {"setChannelState", 1, 1.0f},
                                                     {"setItdScaleFactor", 0, 120.0f},
                                                     {"setLfeLevelBoost", 0, 1.0f},
                                                     {"setYaw", 0, -30.0f}}));
    EXPECT_EQ(engine.blocks.load(), 2);
    EXPECT_EQ(rig.samples[0][0], 2.0f);
}

TEST(EngineManager, ASetupWithMoreLoudspeakersThanInputsKeepsTheEngineAndMakesTheSetupInvalid)
{
    test::EngineRig rig(2);
    rig.prepare();
    ASSERT_TRUE(rig.setupValid.load());

    // The setup needs eight channels and the input has two, so nothing is built. The old engine
    // and its setup stay current, and setupValid is the sign that the choice could not be
    // followed.
    rig.setHostValue("setup", 2.0f); // "7.1" on a stereo input
    EXPECT_EQ(rig.factory.enginesBuilt(), 1u);
    EXPECT_EQ(rig.manager.getCurrentSetup(), &rig.setups[0]);
    EXPECT_FALSE(rig.setupValid.load());

    rig.setHostValue("setup", 0.0f); // back to "Stereo"
    // Going back builds again although the kept engine already had this setup, so the count rises
    // from 1 to 2.
    EXPECT_EQ(rig.factory.enginesBuilt(), 2u);
    EXPECT_EQ(rig.factory.latestEngine().loudspeakerCount, 2u);
    EXPECT_EQ(rig.manager.getCurrentSetup(), &rig.setups[0]);
    EXPECT_TRUE(rig.setupValid.load());
}

TEST(EngineManager, ASetupOrModelChangeRebuildsTheEngineAndDropsTheOldOne)
{
    test::EngineRig rig(12);
    rig.prepare();
    rig.setHostValue("setup", 4.0f); // "7.1.4"
    EXPECT_EQ(rig.factory.latestEngine().loudspeakerCount, 12u);
    EXPECT_EQ(rig.manager.getCurrentSetup(), &rig.setups[4]);
    // Changing the model keeps the chosen setup, so the new engine still has 12 loudspeakers.
    rig.setHostValue("hpc_model", 1.0f);
    EXPECT_EQ(rig.factory.latestEngine().model, "Model B");
    EXPECT_EQ(rig.factory.latestEngine().loudspeakerCount, 12u);
    // One build each for the prepare, the setup and the model. A single live engine shows that
    // both earlier ones were destroyed.
    EXPECT_EQ(rig.factory.enginesBuilt(), 3u);
    EXPECT_EQ(rig.factory.liveEngines.load(), 1);

    // The new engine starts from the current values, not from the old engine's.
    rig.render();
    EXPECT_EQ(rig.factory.latestEngine().callsOf("setChannelState").size(), 12u);
}

TEST(EngineManager, AFailedReloadLeavesNoEngineSwitchesAudioOffAndThrowsNothing)
{
    struct Case {
        const char* what;
        bool missing;
    };
    // Missing and unreadable data have to end in the same state, so one body checks both.
    for (const auto& c : {Case{"a data file gone", true}, Case{"an unreadable data file", false}}) {
        SCOPED_TRACE(c.what);
        test::EngineRig rig;
        rig.prepare();
        rig.render();
        if (c.missing)
            rig.factory.markMissing("Model B");
        else
            rig.factory.markBroken("Model B");

        EXPECT_NO_THROW(rig.setHostValue("hpc_model", 1.0f));
        EXPECT_FALSE(rig.manager.isReady());
        EXPECT_FALSE(rig.audioEnabled.get());
        EXPECT_EQ(rig.manager.getAnalyzer(), nullptr);
        // The old engine is gone too: after a failed reload the manager does not fall back to the
        // previous model.
        EXPECT_EQ(rig.factory.liveEngines.load(), 0);

        // With no engine the block has to pass through unchanged, so the buffer gets a known value
        // first.
        rig.fillBuffer(0.5f);
        rig.render();
        EXPECT_EQ(rig.samples[0][0], 0.5f);
    }
}

TEST(EngineManager, AFailedPrepareLeavesNoEngineButTheChosenSetup)
{
    test::EngineRig rig;
    rig.factory.markBroken("Model A");
    EXPECT_NO_THROW(rig.prepare());
    EXPECT_FALSE(rig.manager.isReady());
    // The setup is kept although the build failed, so a current setup does not mean that there is
    // an engine; isReady tells that.
    EXPECT_EQ(rig.manager.getCurrentSetup(), &rig.setups[0]);
}

TEST(EngineManager, AReloadAskedForOnTheAudioThreadIsBuiltOnTheMessageThread)
{
    test::EngineRig rig;
    rig.prepare();
    rig.render();
    rig.audioThread.run([&] { rig.setHostValue("hpc_model", 1.0f); });
    // The change is complete by now, but the message loop has not run since, so the engine count
    // must still be 1.
    EXPECT_EQ(rig.factory.enginesBuilt(), 1u);
    rig.render();
    // The second block on the same engine: one from before the change and one from after it.
    EXPECT_EQ(rig.factory.latestEngine().blocks.load(), 2); // the old engine renders meanwhile

    ASSERT_TRUE(test::pumpUntil([&] { return rig.factory.enginesBuilt() == 2; }));
    EXPECT_EQ(rig.factory.latestEngine().model, "Model B");
    EXPECT_EQ(rig.factory.liveEngines.load(), 1);
    EXPECT_TRUE(rig.audioEnabled.get());
}

// A host that changes the model inside its very first process call, before any block has run, and
// one that changes it on a thread that has never rendered: either may be inside a process call.
TEST(EngineManager, AReloadAskedForOffTheMessageThreadIsBuiltOnTheMessageThread)
{
    test::EngineRig rig;
    rig.prepare();
    // No block has been rendered yet, so the manager cannot rely on an earlier block to recognise
    // the audio thread.
    rig.audioThread.run([&] { rig.setHostValue("hpc_model", 1.0f); });
    EXPECT_EQ(rig.factory.enginesBuilt(), 1u);
    ASSERT_TRUE(test::pumpUntil([&] { return rig.factory.enginesBuilt() == 2; }));
    EXPECT_EQ(rig.factory.latestEngine().model, "Model B");

    rig.render();
    // A plain thread that has not processed audio must be treated the same way: the request waits
    // for the message loop even though no process call is running.
    std::thread automation([&] { rig.setHostValue("hpc_model", 0.0f); });
    automation.join();
    EXPECT_EQ(rig.factory.enginesBuilt(), 2u);
    ASSERT_TRUE(test::pumpUntil([&] { return rig.factory.enginesBuilt() == 3; }));
    EXPECT_EQ(rig.factory.latestEngine().model, "Model A");
}

// A host that applies parameter changes at the start of its process call, before the block (as
// JUCE's VST3 wrapper does), and hands processing from one worker thread to another.
TEST(EngineManager, NoEngineIsBuiltInsideAProcessCallWhicheverThreadTheHostProcessesOn)
{
    // Twelve inputs, so that the larger setups in the table fit and lead to a build.
    test::EngineRig rig(12);
    rig.prepare();
    test::AudioThread otherWorker;
    struct Turn {
        bool onOtherWorker;
        const char* parameterId;
        float value;
        const char* model;
        std::size_t loudspeakers;
    };
    // Each turn starts from the state the one before it left, so the expected columns hold the
    // combined result: the third keeps "Model A" from the second while its setup raises the
    // loudspeakers to 12.
    const Turn turns[] = {{false, "hpc_model", 1.0f, "Model B", 2},
                          {true, "hpc_model", 0.0f, "Model A", 2},
                          {false, "setup", 4.0f, "Model A", 12},
                          {true, "setup", 1.0f, "Model A", 7}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(::testing::Message() << turn.parameterId << " " << turn.value << (turn.onOtherWorker ? " on the other" : ""));
        const auto built = rig.factory.enginesBuilt();
        auto& worker = turn.onOtherWorker ? otherWorker : rig.audioThread;
        // The change and the block run in one task on one worker, as they would within a single
        // process call of a host.
        worker.run([&] {
            rig.setHostValue(turn.parameterId, turn.value);
            rig.manager.process(rig.pointers.data(), rig.blockSize, false);
        });
        EXPECT_EQ(rig.factory.enginesBuilt(), built);
        // The count must become exactly one higher. It is compared with the value from the start
        // of the turn because engines add up over the loop.
        ASSERT_TRUE(test::pumpUntil([&] { return rig.factory.enginesBuilt() == built + 1; }));
        EXPECT_EQ(rig.factory.latestEngine().model, turn.model);
        EXPECT_EQ(rig.factory.latestEngine().loudspeakerCount, turn.loudspeakers);
    }
    // This includes the first build, since prepare was called on the test's thread, which is also
    // the message thread.
    for (const auto thread : rig.factory.engineBuildThreads())
        EXPECT_EQ(thread, std::this_thread::get_id()); // the message thread
}

// A host that prepares on a thread of its own: the message thread keeps running meanwhile, instead
// of waiting for the build to finish.
TEST(EngineManager, ABuildOnAHostThreadNeverHoldsUpTheMessageThread)
{
    test::EngineRig rig;
    rig.factory.holdBuilds();
    std::thread host([&] { rig.prepare(); });
    // Waits until the host thread is inside the held build, so that the pumping below really
    // overlaps with it.
    while (rig.factory.startedBuilds() == 0)
        std::this_thread::yield();
    test::pumpMessages(100); // many ticks of the manager's timer
    rig.factory.releaseBuilds();
    host.join();
    // If the message thread had waited for the build, releaseBuilds could not have been reached
    // until the held build gave up, and this count would show it.
    EXPECT_EQ(rig.factory.buildsThatGaveUpWaiting(), 0u);
    EXPECT_TRUE(rig.manager.isReady());
}

// A host that prepares on a thread of its own while the choice changes, on the message thread or on
// another: the engine prepared with the old choice is rebuilt with the new one.
TEST(EngineManager, AChoiceChangedWhileAnEngineIsPreparedReachesTheEngine)
{
    for (const bool onMessageThread : {true, false}) {
        SCOPED_TRACE(onMessageThread ? "changed on the message thread" : "changed on another thread");
        test::EngineRig rig;
        rig.factory.holdBuilds();
        std::thread host([&] { rig.prepare(); });
        while (rig.factory.startedBuilds() == 0)
            std::this_thread::yield();
        if (onMessageThread) {
            rig.setHostValue("hpc_model", 1.0f);
        } else {
            std::thread automation([&] { rig.setHostValue("hpc_model", 1.0f); });
            // The join puts the change before the release, so it falls within the build in this
            // branch as well.
            automation.join();
        }
        rig.factory.releaseBuilds();
        host.join();
        // The build already under way finishes with the model it started with. The new choice is
        // not lost but waits for the message loop, which has not run yet.
        EXPECT_EQ(rig.factory.latestEngine().model, "Model A");
        ASSERT_TRUE(test::pumpUntil([&] { return rig.factory.enginesBuilt() == 2; }));
        EXPECT_EQ(rig.factory.latestEngine().model, "Model B");
        EXPECT_EQ(rig.factory.buildsThatGaveUpWaiting(), 0u);
    }
}

TEST(EngineManager, MeterReadsFollowTheCurrentEngineAcrossExchanges)
{
    test::EngineRig rig(12);
    rig.prepare();
    rig.render();
    // The pointer is fetched once and used across the exchange and the release below, so it must
    // stay usable and must not be tied to one engine.
    auto* analyzer = rig.manager.getAnalyzer();
    ASSERT_NE(analyzer, nullptr);
    // The meters count the loudspeakers of the setup, here two for Stereo, and not the twelve
    // input channels.
    EXPECT_EQ(analyzer->getInputLevels().size(), 2u);
    EXPECT_EQ(analyzer->getOutputLevels().first.rms, 1.0f);

    rig.setHostValue("setup", 1.0f); // "7.0"
    EXPECT_EQ(analyzer->getInputLevels().size(), 7u);
    // The new engine has not rendered, so its output level is zero and nothing is carried over
    // from the old engine.
    EXPECT_EQ(analyzer->getOutputLevels().first.rms, 0.0f);

    rig.manager.release();
    EXPECT_EQ(rig.manager.getAnalyzer(), nullptr);
    // After the release a new request gives null, but a view that still holds the old pointer can
    // go on reading and gets an empty list.
    EXPECT_TRUE(analyzer->getInputLevels().empty());
    EXPECT_EQ(rig.manager.getCurrentSetup(), &rig.setups[1]);
}

} // namespace
} // namespace voskar::halvix
