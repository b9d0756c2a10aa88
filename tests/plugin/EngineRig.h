#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "plugin/EngineManager.h"
#include "plugin/HeadTracking.h"
#include "plugin/ParameterAdapters.h"
#include "plugin/PersistentPropertySet.h"
#include "plugin/State.h"
#include "plugin/ConcurrentValueCells.h"
#include "plugin/ValueCells.h"
#include "tests/plugin/EngineTestFactory.h"
#include "tests/plugin/HostParameters.h"

namespace voskar::halvix::test {

// A thread that stands for the host's audio thread: run() executes a task on it and returns when
// the task is done.
class AudioThread final {
public:
    AudioThread() : thread([this] { loop(); }) {}
    ~AudioThread()
    {
        run({});
        thread.join();
    }
    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    void run(std::function<void()> newTask)
    {
        std::unique_lock lock(mutex);
        const bool stop = !newTask;
        task = newTask ? std::move(newTask) : [] {};
        stopping = stop;
        pending = true;
        changed.notify_all();
        changed.wait(lock, [this] { return !pending; });
    }

private:
    void loop()
    {
        for (;;) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return pending; });
            task();
            pending = false;
            changed.notify_all();
            if (stopping)
                return;
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> task;
    bool pending = false;
    bool stopping = false;
    std::thread thread;
};

// Five setups of 2, 7, 8, 11 and 12 loudspeakers, in the order of the setup choice names.
inline std::vector<engine::LoudspeakerSetup> makeTestSetups()
{
    std::vector<engine::LoudspeakerSetup> setups;
    const std::array<std::size_t, 5> counts{2, 7, 8, 11, 12};
    for (std::size_t i = 0; i < counts.size(); ++i)
        setups.push_back({testSetupNames[i], std::vector<engine::Loudspeaker>(counts[i])});
    return setups;
}

// The engine manager with everything the processor gives it, its reload and setup-validation
// synchronizers, and a buffer of twelve channels rendered on a separate audio thread.
template <typename Factory>
struct BasicEngineRig {
    static constexpr int blockSize = 64;
    static constexpr std::size_t bufferChannels = 12;

    explicit BasicEngineRig(int inputChannels = 2, std::vector<engine::LoudspeakerSetup> setupList = makeTestSetups(),
                            std::vector<std::string> models = {"Model A", "Model B"})
        : setups(std::move(setupList)), modelNames(std::move(models)), inputChannelCount(inputChannels)
    {
        synchronizers.push_back(factory.createReloadSynchronizer(std::make_unique<ChoiceParameter>(host.tree, "setup"),
                                                                 std::make_unique<ChoiceParameter>(host.tree, "hpc_model"),
                                                                 manager, inputChannelCount, setups, modelNames));
        synchronizers.push_back(factory.createSpeakerSetupValidationSynchronizer(
            std::make_unique<ChoiceParameter>(host.tree, "setup"), setups, inputChannelCount, setupValid));
        for (std::size_t channel = 0; channel < bufferChannels; ++channel)
            pointers[channel] = samples[channel].data();
    }

    // As the processor prepares: the current "setup" and "hpc_model" choices.
    void prepare()
    {
        const auto setupIndex = static_cast<std::uint64_t>(host.tree.getRawParameterValue("setup")->load());
        const auto modelIndex = static_cast<std::size_t>(host.tree.getRawParameterValue("hpc_model")->load());
        manager.prepare(48000.0, blockSize, setupIndex, modelNames.at(modelIndex));
    }

    // One block through the manager on the audio thread.
    void render()
    {
        audioThread.run([this] { manager.process(pointers.data(), blockSize, false); });
    }

    // A host change of a parameter, in its raw units, on the calling thread.
    void setHostValue(const char* id, float rawValue)
    {
        auto& parameter = host.parameter(id);
        parameter.setValueNotifyingHost(parameter.convertTo0to1(rawValue));
    }

    void fillBuffer(float value)
    {
        for (auto& channel : samples)
            channel.fill(value);
    }

    test::HostParameters host;
    const std::vector<engine::LoudspeakerSetup> setups;
    const std::vector<std::string> modelNames;
    Factory factory;
    ConcurrentIntValue yaw{0};
    // The engine's two preferences are the processor's own cells, at their defaults (100 %, off).
    core::PersistentPropertySet preferences{factory};
    core::IIntValue& itdScaleFactor = preferences.getItdScaleFactor();
    core::IBoolValue& lfeLevelEnabled = preferences.getLfeLevelEnabled();
    ConcurrentBoolValue audioEnabled{true};
    ConcurrentIntValue inputChannelCount;
    std::atomic<bool> setupValid{false};
    core::EngineManager manager{std::make_unique<State>(host.tree, host.specs),
                                host.specs,
                                setups,
                                yaw,
                                itdScaleFactor,
                                lfeLevelEnabled,
                                factory,
                                audioEnabled};
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
    std::array<std::array<float, blockSize>, bufferChannels> samples{};
    std::array<float*, bufferChannels> pointers{};
    AudioThread audioThread;
};

using EngineRig = BasicEngineRig<EngineTestFactory>;

} // namespace voskar::halvix::test
