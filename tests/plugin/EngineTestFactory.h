/*
 * Lets tests run the plug-in core against an engine that computes no audio and can be questioned
 * afterwards. The factory puts fake engines behind the core's handlers, so a changed parameter or
 * value cell ends as an entry in an engine's call record. Build bookkeeping and the failure and
 * hold switches share one mutex; the call record has no lock and belongs to the thread that drives
 * the engine. Engines refer to a counter inside the factory, so the factory has to outlive them.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Exceptions.h"
#include "plugin/EngineHandler.h"
#include "plugin/ReloadSynchronizer.h"
#include "plugin/SpeakerSetupValidationSynchronizer.h"
#include "plugin/State.h"
#include "plugin/StateSynchronizer.h"
#include "tests/plugin/CellFactory.h"

namespace voskar::halvix::test {

// One manipulator call as the engine received it.
struct EngineCall {
    std::string operation;
    // Stays 0 for operations without a channel; only setChannelState gives it a meaning.
    std::size_t channel = 0;
    // Flags are stored as 1 or 0, integers and channel states as their number, so
    // setItdScaleFactor(125) becomes 125.0f.
    float value = 0.0f;

    bool operator==(const EngineCall&) const = default;
};

// An engine that records its manipulator calls (on the audio thread) and renders by writing its
// block count into the first two channels. Its levels are the block count, readable from any thread.
class FakeEngine final : public engine::IEngine {
public:
    FakeEngine(std::size_t loudspeakerCount, std::string model, std::atomic<int>& liveEngines)
        : loudspeakerCount(loudspeakerCount), model(std::move(model)), liveEngines(liveEngines)
    {
        liveEngines.fetch_add(1);
    }
    // The counter is builds minus destructions: once a reload has built a second engine and
    // dropped the first, it reads 1 again.
    ~FakeEngine() override { liveEngines.fetch_sub(1); }

    // Gives one entry per loudspeaker: after three blocks a 7-loudspeaker engine returns seven
    // entries of 3, so the size tells a reader which setup is current.
    std::vector<engine::Level> getInputLevels() const override
    {
        const auto level = static_cast<float>(blocks.load());
        return std::vector<engine::Level>(loudspeakerCount, {level, level});
    }
    std::pair<engine::Level, engine::Level> getOutputLevels() const override
    {
        const auto level = static_cast<float>(blocks.load());
        return {{level, level}, {level, level}};
    }

    void setChannelState(std::size_t channel, engine::ChannelState state) override
    {
        record("setChannelState", channel, static_cast<float>(state));
    }
    void setHpcFilterEnabled(bool enabled) override { record("setHpcFilterEnabled", 0, enabled ? 1.0f : 0.0f); }
    void setHpcLowShelfGain(float gainDb) override { record("setHpcLowShelfGain", 0, gainDb); }
    void setHpcHighShelfGain(float gainDb) override { record("setHpcHighShelfGain", 0, gainDb); }
    void setAmbience(int percent) override { record("setAmbience", 0, static_cast<float>(percent)); }
    void setItdScaleFactor(int percent) override { record("setItdScaleFactor", 0, static_cast<float>(percent)); }
    void setMasterGain(float gainDb) override
    {
        record("setMasterGain", 0, gainDb);
        // An atomic copy that another thread can read while calls is still growing.
        lastMasterGainDb.store(gainDb);
    }
    void setYaw(int degrees) override { record("setYaw", 0, static_cast<float>(degrees)); }
    void setLfeLevelBoost(bool enabled) override { record("setLfeLevelBoost", 0, enabled ? 1.0f : 0.0f); }

    void process(float* const* channels, std::size_t numSamples, bool) override
    {
        // fetch_add returns the count before this block, so the first block writes 1, not 0.
        const auto block = static_cast<float>(blocks.fetch_add(1) + 1);
        // Touch every loudspeaker channel, as the engine reads them all.
        for (std::size_t channel = 0; channel < loudspeakerCount; ++channel)
            for (std::size_t i = 0; i < numSamples; ++i)
                channels[channel][i] = channel < 2 ? block : channels[channel][i];
    }

    // The calls of one operation, in order.
    std::vector<EngineCall> callsOf(const std::string& operation) const
    {
        std::vector<EngineCall> found;
        for (const auto& call : calls)
            if (call.operation == operation)
                found.push_back(call);
        return found;
    }

    const std::size_t loudspeakerCount;
    const std::string model;
    // Not guarded: read it, also through callsOf, only while no thread drives the engine, for
    // example after the rig's render() has returned.
    std::vector<EngineCall> calls;
    std::atomic<int> blocks{0};
    std::atomic<float> lastMasterGainDb{-1000.0f};

private:
    void record(const char* operation, std::size_t channel, float value) { calls.push_back({operation, channel, value}); }

    std::atomic<int>& liveEngines;
};

// Pushes every change of a value cell into the queue, as the external parameter synchronizers do.
template <typename Value, typename T>
class ValueUpdateSynchronizer final : public core::ISynchronizer, private Value::Listener {
public:
    ValueUpdateSynchronizer(Value& value, core::IParameterUpdater& updater, std::uint64_t idHash)
        : value(value), updater(updater), idHash(idHash)
    {
        // Registers in the body, after the members are set, because a change on another thread may
        // call back at once.
        value.addListener(this);
    }
    ~ValueUpdateSynchronizer() override { value.removeListener(this); }

private:
    void onValueChange(T newValue) override { updater.update(idHash, static_cast<float>(newValue)); }

    Value& value;
    core::IParameterUpdater& updater;
    const std::uint64_t idHash;
};

// Builds engine handlers over fake engines, with the plug-in core's own synchronizers. Models can
// be marked as missing from the data files, or as failing in another way.
class EngineTestFactory : public CellFactory {
public:
    // Ignores sample rate and block size. A build is counted first, then waits if builds are held,
    // then fails if its model is marked, and only then makes an engine. A failed build therefore
    // counts in startedBuilds but not in enginesBuilt: one good and one missing model give 2 and
    // 1.
    std::unique_ptr<engine::IEngine> createEngine(double, int, const std::vector<engine::Loudspeaker>& loudspeakers,
                                                  const std::string& model) const override
    {
        {
            std::unique_lock lock(mutex);
            ++buildsStarted;
            // True at once when nothing is held. After holdLimit it is false, and the build is
            // counted and goes on instead of blocking for good. Waiting gives up the mutex, so
            // other threads can mark models or release builds meanwhile.
            if (!buildsReleased.wait_for(lock, holdLimit, [this] { return !buildsHeld; }))
                ++buildsHeldTooLong;
            // Checked after the wait, so a mark set while the build was held still applies. A
            // model marked both ways is reported as missing.
            if (missingModels.contains(model))
                throw engine::FlatbufferDatFileNotFoundException();
            if (brokenModels.contains(model))
                throw engine::FlatbufferDatFileNotReadableException();
        }
        auto engine = std::make_unique<FakeEngine>(loudspeakers.size(), model, liveEngines);
        // Both lists grow under one lock, so equal positions describe the same build even when
        // several threads build.
        const std::lock_guard lock(mutex);
        builtEngines.push_back(engine.get());
        buildThreads.push_back(std::this_thread::get_id());
        return engine;
    }
    std::shared_ptr<core::IEngineHandler> createEngineHandler(double sampleRate, int blockSize, core::IState& state,
                                                              const core::IParameterSpecSet& specs,
                                                              const std::vector<engine::Loudspeaker>& loudspeakers,
                                                              core::IIntValue& yaw, core::IIntValue& itdScaleFactor,
                                                              core::IBoolValue& lfeLevelEnabled,
                                                              const std::string& model) const override
    {
        // Passes itself on as the factory, so what the handler asks a factory for comes from this
        // class.
        return core::makeEngineHandler(*this, sampleRate, blockSize, state, specs, loudspeakers, yaw, itdScaleFactor,
                                       lfeLevelEnabled, model);
    }
    std::unique_ptr<core::IParameter> createParameter(core::IState& state, std::string parameterId) const override
    {
        return std::make_unique<core::Parameter>(state, std::move(parameterId));
    }
    std::unique_ptr<core::ISynchronizer> createParameterSynchronizer(std::unique_ptr<core::IParameter> parameter,
                                                                     std::uint64_t idHash,
                                                                     core::IParameterUpdater& updater) const override
    {
        return std::make_unique<core::ParameterSynchronizer>(std::move(parameter), idHash, updater);
    }
    std::unique_ptr<core::ISynchronizer> createExternalIntParameterSynchronizer(core::IIntValue& value,
                                                                                core::IParameterUpdater& updater,
                                                                                std::uint64_t idHash) const override
    {
        // The second template argument has to be the type the cell's listener callback takes, int
        // here and bool below, or onValueChange overrides nothing and does not compile.
        return std::make_unique<ValueUpdateSynchronizer<core::IIntValue, int>>(value, updater, idHash);
    }
    std::unique_ptr<core::ISynchronizer> createExternalBoolParameterSynchronizer(core::IBoolValue& value,
                                                                                 core::IParameterUpdater& updater,
                                                                                 std::uint64_t idHash) const override
    {
        return std::make_unique<ValueUpdateSynchronizer<core::IBoolValue, bool>>(value, updater, idHash);
    }
    std::unique_ptr<core::ISynchronizer>
    createReloadSynchronizer(std::unique_ptr<ChoiceIndex> setupChoice, std::unique_ptr<ChoiceIndex> headphoneModelChoice,
                             core::IEngineManager& engineManager, core::IIntValue& inputChannelCount, const Setups& setups,
                             const std::vector<std::string>& headphoneModelNames) const override
    {
        return std::make_unique<core::ReloadSynchronizer>(std::move(setupChoice), std::move(headphoneModelChoice), engineManager,
                                                          inputChannelCount, setups, headphoneModelNames);
    }
    std::unique_ptr<core::ISynchronizer> createSpeakerSetupValidationSynchronizer(std::unique_ptr<ChoiceIndex> setupChoice,
                                                                                  const Setups& setups,
                                                                                  core::IIntValue& inputChannelCount,
                                                                                  std::atomic<bool>& setupValid) const override
    {
        return std::make_unique<core::SpeakerSetupValidationSynchronizer>(std::move(setupChoice), setups, inputChannelCount,
                                                                          setupValid);
    }

    // Affects only builds that have yet to reach the check; engines already built stay, and a mark
    // is never taken back.
    void markMissing(const std::string& model)
    {
        const std::lock_guard lock(mutex);
        missingModels.insert(model);
    }
    void markBroken(const std::string& model)
    {
        const std::lock_guard lock(mutex);
        brokenModels.insert(model);
    }
    // Makes every build from now on wait in the factory until releaseBuilds, for a few seconds at
    // most; a build that gave up waiting is counted.
    void holdBuilds()
    {
        const std::lock_guard lock(mutex);
        buildsHeld = true;
    }
    void releaseBuilds()
    {
        {
            // Changed under the mutex so that a build between testing the flag and going to sleep
            // cannot miss the notification.
            const std::lock_guard lock(mutex);
            buildsHeld = false;
        }
        buildsReleased.notify_all();
    }
    std::size_t startedBuilds() const
    {
        // While builds are held, a raised count means that build is already waiting or has timed
        // out, because it keeps the mutex from counting itself until it sleeps.
        const std::lock_guard lock(mutex);
        return buildsStarted;
    }
    std::size_t buildsThatGaveUpWaiting() const
    {
        const std::lock_guard lock(mutex);
        return buildsHeldTooLong;
    }
    // The newest engine built; valid while it is alive.
    FakeEngine& latestEngine() const
    {
        // Needs an earlier successful build, as back() on an empty vector is undefined. The lock
        // covers the lookup only, not the use of the engine.
        const std::lock_guard lock(mutex);
        return *builtEngines.back();
    }
    std::size_t enginesBuilt() const
    {
        const std::lock_guard lock(mutex);
        return builtEngines.size();
    }
    // The thread each engine was built on, in the order of building.
    std::vector<std::thread::id> engineBuildThreads() const
    {
        const std::lock_guard lock(mutex);
        return buildThreads;
    }

    // Mutable because createEngine is const yet hands engines a reference they modify.
    mutable std::atomic<int> liveEngines{0};

private:
    static constexpr std::chrono::seconds holdLimit{3};

    mutable std::mutex mutex;
    mutable std::condition_variable buildsReleased;
    bool buildsHeld = false;
    mutable std::size_t buildsStarted = 0;
    mutable std::size_t buildsHeldTooLong = 0;
    std::set<std::string> missingModels;
    std::set<std::string> brokenModels;
    // Non-owning, and entries are never removed, so enginesBuilt is a total that includes
    // destroyed engines.
    mutable std::vector<FakeEngine*> builtEngines;
    mutable std::vector<std::thread::id> buildThreads;
};

} // namespace voskar::halvix::test
