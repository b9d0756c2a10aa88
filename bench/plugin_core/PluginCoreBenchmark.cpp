// What the plug-in core costs the audio thread: draining a block's parameter updates into the
// engine, and the longest block while another thread rebuilds the engine. Run by hand:
//   build/bench/plugin_core/plugin_core_bench
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include "plugin/ParameterQueue.h"
#include "tests/plugin/EngineRig.h"

namespace voskar::halvix {
namespace {

using Clock = std::chrono::steady_clock;

// An engine that does nothing, and takes a while to build like one that reads its data files.
class IdleEngine final : public engine::IEngine {
public:
    explicit IdleEngine(std::size_t loudspeakerCount) : levels(loudspeakerCount)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<engine::Level> getInputLevels() const override { return levels; }
    std::pair<engine::Level, engine::Level> getOutputLevels() const override { return {}; }
    void setChannelState(std::size_t, engine::ChannelState) override {}
    void setHpcFilterEnabled(bool) override {}
    void setHpcLowShelfGain(float) override {}
    void setHpcHighShelfGain(float) override {}
    void setAmbience(int) override {}
    void setItdScaleFactor(int) override {}
    void setMasterGain(float gainDb) override { benchmark::DoNotOptimize(gainDb); }
    void setYaw(int) override {}
    void setLfeLevelBoost(bool) override {}
    void process(float* const* channels, std::size_t numSamples, bool) override
    {
        std::fill_n(channels[0], numSamples, 0.0f);
        std::fill_n(channels[1], numSamples, 0.0f);
    }

private:
    std::vector<engine::Level> levels;
};

class IdleEngineFactory final : public test::EngineTestFactory {
public:
    std::unique_ptr<engine::IEngine> createEngine(double, int, const std::vector<engine::Loudspeaker>& loudspeakers,
                                                  const std::string&) const override
    {
        return std::make_unique<IdleEngine>(loudspeakers.size());
    }
};

// A rig whose engines are idle engines: the same manager, handlers and synchronizers.
struct IdleRig {
    test::HostParameters host;
    const std::vector<engine::LoudspeakerSetup> setups = test::makeTestSetups();
    const std::vector<std::string> modelNames{"Model A", "Model B"};
    ConcurrentIntValue yaw{0};
    IntValue itdScaleFactor{100};
    BoolValue lfeLevelEnabled{false};
    ConcurrentBoolValue audioEnabled{true};
    IntValue inputChannelCount{12};
    IdleEngineFactory factory;
    core::EngineManager manager{std::make_unique<State>(host.tree, host.specs),
                                host.specs,
                                setups,
                                yaw,
                                itdScaleFactor,
                                lfeLevelEnabled,
                                factory,
                                audioEnabled};
    std::unique_ptr<core::ISynchronizer> reloads = factory.createReloadSynchronizer(
        std::make_unique<ChoiceParameter>(host.tree, "setup"), std::make_unique<ChoiceParameter>(host.tree, "hpc_model"), manager,
        inputChannelCount, setups, modelNames);
};

// One block's worth of updates: every row of the table once, then one drain.
void BM_DrainOf22Updates(benchmark::State& state)
{
    const ParameterSpecSet specs(test::testSetupNames, {"Model A", "Model B"});
    core::ParameterQueue queue(specs);
    std::vector<std::uint64_t> hashes;
    specs.forEach([&hashes](const core::ParameterSpec& spec) { hashes.push_back(spec.idHash); });
    IdleEngine engine(2);
    for (auto _ : state) {
        for (std::size_t row = 0; row < hashes.size(); ++row)
            queue.push({hashes[row], static_cast<float>(row % 3)});
        const auto start = Clock::now();
        queue.drain(engine);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["updates"] = static_cast<double>(hashes.size());
}
BENCHMARK(BM_DrainOf22Updates)->UseManualTime();

// Blocks of 64 samples at 48 kHz on a real-time cadence while another thread changes the
// headphone model, which rebuilds the engine on that thread each time (one iteration per reload).
// Counters: the longest block before the reloads and while they run, in microseconds.
void BM_LongestBlockDuringReloads(benchmark::State& state)
{
    constexpr int blockSize = 64;
    const auto period = std::chrono::microseconds(1333);
    IdleRig rig;
    rig.manager.prepare(48000.0, blockSize, 0, rig.modelNames[0]);
    std::array<std::array<float, blockSize>, 12> samples{};
    std::array<float*, 12> pointers{};
    for (std::size_t channel = 0; channel < samples.size(); ++channel)
        pointers[channel] = samples[channel].data();

    std::atomic<bool> reloading{false};
    std::atomic<bool> stop{false};
    std::atomic<double> quietMaxUs{0.0};
    std::atomic<double> reloadMaxUs{0.0};
    std::thread audio([&] {
        auto next = Clock::now();
        while (!stop.load()) {
            const auto start = Clock::now();
            rig.manager.process(pointers.data(), blockSize, false);
            const auto us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            auto& longest = reloading.load() ? reloadMaxUs : quietMaxUs;
            if (us > longest.load())
                longest.store(us);
            next += period;
            std::this_thread::sleep_until(next);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    reloading.store(true);

    auto& model = *rig.host.tree.getParameter("hpc_model");
    int step = 0;
    for (auto _ : state)
        model.setValueNotifyingHost(model.convertTo0to1(static_cast<float>(++step % 2)));

    stop.store(true);
    audio.join();
    state.counters["quiet_max_block_us"] = quietMaxUs.load();
    state.counters["reload_max_block_us"] = reloadMaxUs.load();
}
BENCHMARK(BM_LongestBlockDuringReloads)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace voskar::halvix

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
